#pragma once

#include <string>

#include <gtest/gtest.h>

#include "ScenarioSession.h"

// Answers the program's message box that the accessibility bus names windowName with Return: once
// its button has the keyboard (the window manager gives the box the focus a moment after it
// shows), and done once the bus no longer shows the box. Asked on the bus, where a window's name
// is read in every locale.
::testing::AssertionResult AnswerMessageWithReturn(CScenarioSession& session, const std::string& windowName);
