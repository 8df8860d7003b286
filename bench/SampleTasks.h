#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tasks/LoadTaskDoc.h"

// A sample task of the solve benchmark, made from a fixed seed, so every run sees the same one.
struct CSampleTask
{
    std::string name;
    std::unique_ptr<CLoadTaskDoc> document;
};

// The fixed set: at least one task of every kind, small enough to solve in seconds.
std::vector<CSampleTask> MakeSampleTasks();
