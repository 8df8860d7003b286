#pragma once

#include <string>

// A solved many-goods task of two loaded containers, each with goods of its own: a print of the
// first that shows the second's name or goods is a spoilt job.
constexpr const char* kFirstGoods = "红色纸箱";
constexpr const char* kSecondGoods = "蓝色木箱";
constexpr const char* kFirstContainer = "20GP-A";
constexpr const char* kSecondContainer = "40HQ-B";

// Saves the task at path, the first container loaded in steps of six cartons, rowLength steps to a
// row (more steps, more pages), the second in one; the first container's plan pages.
int WriteTwoContainerTask(const std::string& path, int steps, int rowLength);
