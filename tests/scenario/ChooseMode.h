#pragma once

#include <optional>

#include "ScenarioSession.h"

// The title of the dialog every new task starts with.
constexpr const char* kChooseModeTitle = "选择一种装柜方式";

// Answers the choose-mode dialog with keys: the rows down from the first, then Enter (or Esc
// with rows -1). A dialog without the focus is given it, as a user would with a click. True once
// the dialog is gone.
bool AnswerChooseMode(CScenarioSession& session, int rows);

// The window of the first task a fresh start opens.
constexpr const char* kFirstTaskTitle = "Merovane - 装柜方案1";

// Starts the program and answers the choose-mode dialog with the first way; the task window once
// it has the focus (none, with the step that failed reported, otherwise).
std::optional<WindowId> StartFirstTask(CScenarioSession& session);
