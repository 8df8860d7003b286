#pragma once

#include <optional>
#include <string>

#include "ScenarioSession.h"

// The window of the sample task (bench/tasks/sample-mbmc-one.pvf) started from its copy task.pvf.
constexpr const char* kSampleTaskTitle = "Merovane - task.pvf";

// Starts the program on a copy of the sample task in the session's home: the copy's path once
// the task window shows its tree (nothing, with the step that failed reported, otherwise).
std::optional<std::string> StartOnTheSampleTask(CScenarioSession& session);

// Starts as StartOnTheSampleTask does, solves the task from the menu bar and, once the report
// shows, shows the plan page. False, with the step that failed reported, otherwise.
bool StartOnTheSolvedSamplesPlanPage(CScenarioSession& session);
