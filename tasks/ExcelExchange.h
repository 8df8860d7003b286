#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Element/GoodsQty.h"
#include "presentation/XlsLayout.h"

class CExcelBook;
class CLoadTaskDoc;
class CMBLFDoc;
class CMBMCDoc;
class CSBMCDoc;
class CVolRatioDoc;

// The export (command 32843) and import (32846) of a task's goods through a workbook. The
// commands reach the user through hooks: the format dialogs through CExcelFormatHook, file
// names and messages through the platform's file question and message hooks.

// String-table ids of the Excel commands.
namespace ExcelMessage
{
constexpr int kFileFilter = 63260;
constexpr int kExportFailed = 63261;
constexpr int kContainerTitle = 63262;  // "集装箱 %d"
constexpr int kTotalTitle = 63263;
constexpr int kReplaceGoods = 63264;
constexpr int kNotAWorkbook = 63386;     // the file chosen for an import: "%1" the path
constexpr int kTooMuchText = 63393;      // "%1" the path, "%2" its cells' text and "%3" the limit, in MB
constexpr int kTooManyCells = 63460;     // "%1" the path, "%2" the most cells an import reads
constexpr int kPastRowScan = 63575;      // "%1" the path, "%2" the rows the scan looks at, "%3" the most it reads
constexpr int kPastColumnScan = 63572;   // the same for columns
constexpr int kCannotWrite = 63387;      // the export's file: "%1" the path, "%2" the system's reason
constexpr int kRowsLeftOut = 63381;      // "第 %1 行无法读取，没有导入。": no one column to name
constexpr int kRowCause = 63560;         // "%1" the row, "%2" the column's title, "%3" the cause
constexpr int kMoreRowsLeftOut = 63561;  // "%1" the rows left out beyond those named
// The causes a refused row names; "%1" the cell's text.
constexpr int kCauseNotANumber = 63562;
constexpr int kCauseNotFilled = 63563;
constexpr int kCauseOutOfRange = 63564;  // "%2" and "%3" the range in the column's unit
constexpr int kCauseNegative = 63565;
constexpr int kCauseErrorValue = 63566;  // "%1" the error's code ("#DIV/0!")
constexpr int kCauseDate = 63567;
constexpr int kCauseFormula = 63568;
constexpr int kCauseNotWhole = 63569;
constexpr int kCauseNotThreeSizes = 63570;
constexpr int kCauseNoSuchColumn = 63571;  // the layout has no column of a kind a goods needs
constexpr int kNothingImported = 63383;  // no row could be read: the goods lines stay
constexpr int kFormulaRows = 63550;      // "%1" the rows whose formulas have no stored result
constexpr int kStoppedAtEmptyRow = 63551;     // "%1" the empty row the read stopped at
constexpr int kStoppedAtEmptyColumn = 63552;  // "%1" the empty column's letters
constexpr int kOnlyFirstSheet = 63670;        // "%1" the workbook's sheets
}  // namespace ExcelMessage

// The page a view shows after an import: the goods page.
constexpr int kGoodsPageId = 1;

// Shows the format dialogs. The dialogs edit the layout in place, also when cancelled.
class CExcelFormatHook
{
public:
    virtual ~CExcelFormatHook() = default;
    // The export dialog over the goods of the preview; true when the user chose to export.
    virtual bool EditExportFormat(CXlsLayout& layout, const CGoodsQtyArray& preview) = 0;
    // The import dialog over the sheet; true when the user chose to import, with skipRows the
    // number of leading sheet rows to pass over (0 to 100).
    virtual bool EditImportFormat(CXlsLayout& layout, const CSheetTable& table, int& skipRows) = 0;
};

// Installs a hook (nullptr removes it) and returns the one it replaces; the caller keeps it.
// Without a hook every format dialog counts as cancelled.
CExcelFormatHook* SetExcelFormatHook(CExcelFormatHook* hook);
CExcelFormatHook* GetExcelFormatHook();

// Makes the workbooks the commands use; tests put a failing book in. An empty factory makes
// plain CExcelBook objects. Returns the factory it replaces.
using CExcelBookFactory = std::function<std::unique_ptr<CExcelBook>()>;
CExcelBookFactory SetExcelBookFactory(CExcelBookFactory factory);
std::unique_ptr<CExcelBook> MakeExcelBook();

// Writes the title of layout column i into (row, column + i); false at the first failed write.
bool WriteXlsColumnTitles(CExcelBook& book, const CXlsLayout& layout, int row, int column);
// The most text, counted cell by cell, an import takes from a sheet. The table shares the
// workbook's strings, but the format dialog's preview and the goods lines hold a copy of each
// cell's text (the preview four bytes a character): a small workbook whose cells name one long
// string thousands of times would make gigabytes of them. No goods list comes near it.
constexpr std::size_t kMaxSheetTableTextBytes = 32u << 20;

// Reads the used part of the workbook's first sheet, every "NULL" cell as an empty text, and
// notes in the table where the scans stopped short of more cells and which cells hold a formula
// without a stored result. False,
// and the table unchanged, when the file cannot be read, its used rows or columns reach past
// what the scans look at, a part of the file inflates past what the reader takes, or its cells'
// texts together pass kMaxSheetTableTextBytes. For a workbook too large in either way
// tooLargeBytes (when given) receives its size (the part's, or the texts' total) and limitBytes
// the limit it passed; otherwise both 0. For a sheet with more cells than the reader takes
// (kXlsxMaxCells) tooManyCells (when given) is set, otherwise cleared; likewise pastRowScan and
// pastColumnScan for a sheet whose used rows or columns reach past the scans. Memory running out
// throws std::bad_alloc.
bool ReadGoodsFromXls(const std::string& path, CSheetTable& table, std::size_t* tooLargeBytes = nullptr,
                      std::size_t* limitBytes = nullptr, bool* tooManyCells = nullptr, bool* pastRowScan = nullptr,
                      bool* pastColumnScan = nullptr);

// What an export writes: the totals block (many-goods and open-quantity kinds) and one block
// per loaded container.
struct CExportSheet
{
    struct CContainerBlock
    {
        std::string name;
        CGoodsQtyArray goods;  // ordered by name
    };
    bool hasTotals = false;
    CGoodsQtyArray totals;  // ordered by name
    std::vector<CContainerBlock> containers;
    CGoodsQtyArray preview;  // the goods the format dialog shows
};

// The export of a task; nothing for a volume-ratio or single-goods task without results.
std::optional<CExportSheet> MakeExportSheet(const CLoadTaskDoc& doc);
// Writes the sheet into a new workbook and saves it at path; false when any step fails (the
// file at path is then left as it was). When the file itself could not be written, fileError
// receives the system's error number, else 0.
bool SaveExportWorkbook(const CExportSheet& sheet, const CXlsLayout& layout, const std::string& path,
                        int* fileError = nullptr);

// The commands.
void ExportExcel(CLoadTaskDoc& doc);
// The many-goods and open-quantity kinds; other kinds ignore it.
void ImportExcel(CLoadTaskDoc& doc);
