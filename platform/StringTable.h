#pragma once

#include <string>

// The text of a string-table entry (UTF-8); empty when there is none.
std::string LoadResString(int id);
