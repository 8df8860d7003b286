#pragma once

#include <string>

// The sample task (bench/tasks/sample-mbmc-one.pvf) solved and saved at path with its results: a
// task that has a report and pages to print. False when it could not be solved or saved.
bool SaveSolvedSampleTask(const std::string& path);
