#pragma once

#include <string>

// Fills the catalogue with count copies of its first goods under names of their own, in another
// order than they are made: a large catalogue for the program to read.
void FillGoods(const std::string& catalogue, int count);
