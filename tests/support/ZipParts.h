#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Zip files for workbook tests: written from literal parts, and parts read back.
using CZipPartList = std::vector<std::pair<std::string, std::string>>;

// Writes the parts (name, bytes) into a new zip file at path, deflated.
void WriteZipParts(const std::string& path, const CZipPartList& parts);
// The bytes of one part; nothing when the file or the part is missing.
std::optional<std::string> ReadZipPart(const std::string& path, const std::string& name);

// The parts of a minimal workbook whose first sheet is xl/worksheets/sheet1.xml holding the
// given <sheetData> content; sharedStrings and styles are added when not empty.
CZipPartList MinimalWorkbook(const std::string& sheetData, const std::string& sharedStrings = "",
                             const std::string& styles = "");

// The <sheetData> content of rows as other programs save them: an empty text leaves no cell, a
// text starting with "=" is a formula kept without its result, one made by the functions below
// the cell they say, any other an inline text.
std::string SheetRowsXml(const std::vector<std::vector<std::string>>& rows);

// Cells for SheetRowsXml: an error value ("#DIV/0!"); a number in the date format of
// kDateCellStyles (days since 1899-12-30); a formula saved with an empty result, as a program
// that writes formulas without calculating them does.
std::string ErrorValueCell(const std::string& code);
std::string DateCell(int serial);
std::string EmptyResultFormulaCell(const std::string& formula);
// The styles part (for MinimalWorkbook) that DateCell's cells need.
extern const char* const kDateCellStyles;
