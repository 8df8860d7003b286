#pragma once

#include <string>

#include "ScenarioSession.h"

// The tool (a push button of the window titled windowTitle) shows its tool tip as the pointer
// rests on it; a click opens the window titled openedTitle, and no tool tip shows while the
// pointer moves on over the tool; Esc closes that window and the tool tip comes back.
void ExpectNoToolTipOverTheWindowItOpens(CScenarioSession& session, const std::string& windowTitle,
                                         const std::string& tool, const std::string& openedTitle);
