#pragma once

#include <map>
#include <string>

#include "presentation/SheetCells.h"

// Writes the cells as the one worksheet of a new .xlsx file at path (replaced when it exists).
// Texts are always string cells, never formulas. widths gives a column's width in characters.
bool WriteXlsxFile(const std::string& path, const CSheetCells& cells, const std::map<int, double>& widths);
