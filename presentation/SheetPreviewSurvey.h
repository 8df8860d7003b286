#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "presentation/XlsLayout.h"

// A rough width of a text in narrow characters: an ideograph or other character of three or
// more UTF-8 bytes counts as two.
std::size_t TextWidthInCharacters(const std::string& text);

// For each of the first `columns` columns of the sheet, the rows (from 0) whose texts look widest
// by TextWidthInCharacters, at most perColumn of them, widest first. A preview sizes its columns
// by measuring these few instead of every cell.
std::vector<std::vector<int>> WidestRowsPerColumn(const CSheetTable& table, int columns, std::size_t perColumn);
