#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Element/GoodsQty.h"
#include "platform/Array.h"
#include "presentation/SheetCells.h"

class CExcelBook;

// Column kinds of a spreadsheet column layout: which property of a goods a column holds.
namespace XlsKind
{
constexpr int kIgnore = 0;
constexpr int kName = 1;
constexpr int kDescription = 2;
constexpr int kLengthUnit = 3;
constexpr int kWeightUnit = 4;
constexpr int kNetWeight = 5;
constexpr int kGrossWeight = 6;
constexpr int kPrice = 7;
constexpr int kPieces = 8;
constexpr int kStackClass = 9;
constexpr int kLength = 10;
constexpr int kWidth = 11;
constexpr int kHeight = 12;
constexpr int kQuantity = 16;
constexpr int kSpaceOrder = 17;
constexpr int kSizeLWH = 18;  // three sizes in one cell, 18 to 23 in the orders LWH, LHW, WLH,
constexpr int kSizeHWL = 23;  // WHL, HLW, HWL
}  // namespace XlsKind

// The kinds in the order they are offered for picking.
const std::vector<int>& GetXlsColumnKinds();
// The kind's title from the string table; empty for a kind that is not offered.
std::string GetDefaultColumnTitle(int kind);
bool IsWeightColumnKind(int kind);
bool IsLengthColumnKind(int kind);

// One column of a layout: a kind, the header title and, for weight and length kinds, the unit
// its numbers are given in (weight or length codes). The reserved numbers are carried through
// templates unchanged.
class CXlsColumn
{
public:
    CXlsColumn() = default;
    // An empty title becomes the kind's title.
    CXlsColumn(int kind, const std::string& title, int unit, int reserved0 = 0, int reserved1 = 0,
               int reserved2 = 0);

    // The title, for weight and length kinds followed by the unit's name in brackets
    // ("净重(kg)", "(Invalid)" for a code outside the table).
    std::string GetTitle() const;
    // The cell text of the column for a goods.
    std::string GetExportText(const CGoodsQty& goods) const;
    // Stores a cell text into the goods according to the kind; never fails.
    void ParseCell(CGoodsQty& goods, const std::string& text) const;

    std::string title;
    std::int32_t kind = 0;
    std::int32_t unit = 0;
    std::int32_t reserved[3] = {0, 0, 0};
};

// A title typed for a column, made fit for a template, where a title is one word: blanks become
// "_"; an empty text gives the kind's title (or keeps the old one for a kind without a title).
std::string MakeTemplateTitle(const std::string& text, const std::string& oldTitle, int kind);

// A new column of the kind with its title and start unit.
CXlsColumn MakeXlsColumn(int kind);

// The text with every character removed but digits, "-" and ".".
std::string CleanNumberText(const std::string& text);
// Whether every comma in the text separates groups of three digits before any decimal point
// ("1,250", "12,500.5"): cleaning drops commas, so a decimal comma ("12,5", "1.250,00") would
// read as another number.
bool HasOnlyGroupingCommas(const std::string& text);
// Reads three sizes separated by the first character that is neither a digit nor "." (and the
// next occurrence of the same character) into the real and load sizes, in the order the kind
// (18 to 23) names, converted from unit to millimetres. Without two separators nothing changes.
void ParseSizeTriple(int kind, int unit, CGoodsQty& goods, const std::string& text);

// The columns of a layout, left to right.
class CXlsLayout : public CArray<CXlsColumn>
{
public:
    // A sheet has no more columns, so neither has a template.
    static constexpr int kMaxColumns = kSheetMaxColumns;

    // The built-in default layout: name, description, length, width, height, net and gross
    // weight, price, pieces, quantity.
    void SetBuiltIn();
    // The default template of the configuration, or the built-in layout when it cannot be read.
    void LoadDefault();
    // Reads a template file (code page 936): a column count, then per column its kind, title,
    // unit and three reserved numbers, separated by white space. False, and the layout
    // unchanged, only when the file cannot be read. Reading stops at the first item that is
    // missing or no number, keeping the whole columns before it, and after kMaxColumns columns;
    // titles longer than 127 bytes are cut at a character boundary.
    bool Load(const std::string& path);
    // Writes the layout as a template file (code page 936, CR LF), through a temporary file,
    // each title as Load reads it back (cut to 127 bytes). False, and nothing written, for a
    // layout of more than kMaxColumns columns, so every template written reads back whole.
    bool Save(const std::string& path) const;
};

// The path of the default template: [Template] EntryDefaultPath of the configuration, taken
// relative to the program folder; nothing when the key is missing or empty.
std::optional<std::string> GetDefaultTemplatePath();

// Writes one row per goods from (firstRow, firstColumn) on, one cell per layout column; false at
// the first cell that cannot be written.
bool ExportXlsRows(const CXlsLayout& layout, const CGoodsQtyArray& goods, CExcelBook& book, int firstRow,
                   int firstColumn);

// The texts of an imported sheet, row 0 being the sheet's first row. The cells share the
// workbook's strings: a table costs what the workbook's texts do, not each cell a copy.
class CSheetTable
{
public:
    int GetRowCount() const { return static_cast<int>(rows.size()); }
    // The number of cells of the first row; 0 without rows.
    int GetColCount() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }

    std::vector<std::vector<CSharedText>> rows;
    // The scans stop at the first empty row and column. When cells lie beyond them, the number
    // of that row and column (from 1), which the import names; else 0.
    int emptyRowBeforeMore = 0;
    int emptyColumnBeforeMore = 0;
    // The workbook's sheets: only the first is read.
    int sheetCount = 1;
    // The cells (row, column, from 0) whose text is not what they hold: a formula without a
    // stored result (an empty text), an error value with its code ("#DIV/0!"), a date (its text
    // in the locale's form).
    std::set<std::pair<int, int>> formulaCells;
    std::map<std::pair<int, int>, std::string> errorCells;
    std::set<std::pair<int, int>> dateCells;
};
