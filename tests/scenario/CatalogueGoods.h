#pragma once

#include <string>

// How many goods of that name the catalogue file holds, read on a connection of the test's own.
int GoodsNamed(const std::string& catalogue, const std::string& name);
