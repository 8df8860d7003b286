#pragma once

#include <optional>
#include <string>

#include "ScenarioSession.h"

// The window of the first task a fresh start opens, and the dialog an Excel import asks its format in.
constexpr const char* kFirstTaskTitle = "Merovane - 装柜方案1";
constexpr const char* kImportDialog = "指定导入格式";

// Starts the program and answers the choose-mode dialog with the first way; the task window once
// it has the focus (none, with the step that failed reported, otherwise).
std::optional<WindowId> StartFirstTask(CScenarioSession& session);

// Chooses Excel > 导入... in the task window and types path into the file dialog's location
// field, leaving it to be confirmed; the file dialog once it has the focus (none, with the step
// that failed reported, otherwise).
std::optional<WindowId> TypeInImportFileDialog(CScenarioSession& session, const std::string& path);
