#pragma once

#include <cstddef>
#include <string>

#include "presentation/SheetCells.h"

// Reads the first worksheet of an .xlsx file (workbook.xml's first sheet, found through its
// relationships) with its shared strings and date styles. A shared string is held once, however
// many cells name it, so the memory the sheet takes is bounded by the file's parts. The file
// comes from outside, so the reader refuses what it cannot read safely: no zip, a missing part,
// a part that inflates past kXlsxMaxPartBytes, more than kXlsxMaxCells cells, a DOCTYPE or
// entity declaration, bytes that are not UTF-8, a shared-string index out of range, a malformed
// or out-of-range cell reference. Memory running out throws std::bad_alloc.
constexpr std::size_t kXlsxMaxPartBytes = 32u << 20;
constexpr std::size_t kXlsxMaxCells = 300000;

struct CXlsxSheet
{
    CSheetCells cells;
    bool date1904 = false;  // the workbook counts dates from 1904-01-01
    int sheetCount = 1;     // the workbook's sheets, of which only the first is read
};

// False, and sheet untouched, when the file cannot be read as a workbook. When it failed because
// a part inflates past kXlsxMaxPartBytes, tooLargeBytes (when given) receives the inflated size
// of the largest such part, else 0. When it failed because the first sheet has more than
// kXlsxMaxCells cells or the workbook more shared strings, tooManyCells (when given) is set,
// else cleared.
bool ReadXlsxFirstSheet(const std::string& path, CXlsxSheet& sheet, std::size_t* tooLargeBytes = nullptr,
                        bool* tooManyCells = nullptr);
