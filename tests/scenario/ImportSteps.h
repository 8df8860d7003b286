#pragma once

#include <optional>
#include <string>

#include "ChooseMode.h"
#include "ScenarioSession.h"

// The dialog an Excel import asks its format in.
constexpr const char* kImportDialog = "指定导入格式";

// Chooses Excel > 导入... in the task window and types path into the file dialog's location
// field, leaving it to be confirmed; the file dialog once it has the focus (none, with the step
// that failed reported, otherwise).
std::optional<WindowId> TypeInImportFileDialog(CScenarioSession& session, const std::string& path);
