/*
 * Keeps the process-wide format hook and workbook factory, and moves goods between task documents
 * and workbooks. An import goes through ReadGoodsFromXls, which opens a book from MakeExcelBook,
 * checks the used range, copies each cell's shared text and marks into a local CSheetTable, and
 * hands it to the caller only once every limit has held. An export goes through MakeExportSheet,
 * which gathers the totals and one goods list per container result, then SaveExportWorkbook, which
 * lays those blocks into a new book and saves it. The hook and factory are plain globals read by
 * every command through the getters.
 */
#include "tasks/ExcelExchange.h"

#include "platform/StringTable.h"
#include "presentation/ExcelBook.h"
#include "presentation/XlsxReader.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

namespace
{
// Null until SetExcelFormatHook installs one; the installer keeps ownership.
CExcelFormatHook* g_formatHook = nullptr;
// Empty until a factory is set; MakeExcelBook then falls back to a plain CExcelBook.
CExcelBookFactory g_bookFactory;

// The boxes of the blocks summed per goods, ordered by name.
CGoodsQtyArray GoodsOfBlocks(const CPlacedBlockArray& blocks)
{
    CGoodsQtyArray goods(blocks, 0);
    goods.SortByName();
    return goods;
}

// "集装箱 %d" with the container's number.
std::string ContainerTitle(int number)
{
    std::string title = LoadResString(ExcelMessage::kContainerTitle);
    // Only the first "%d" is replaced; a title without one is returned unchanged.
    const std::size_t at = title.find("%d");
    if (at != std::string::npos)
        title.replace(at, 2, std::to_string(number));
    return title;
}

// Writes a block's column titles and goods rows from row on.
bool WriteGoodsBlock(CExcelBook& book, const CXlsLayout& layout, const CGoodsQtyArray& goods, int row)
{
    // The && skips the goods rows once a title write fails, so the caller sees false at the first
    // failure.
    return WriteXlsColumnTitles(book, layout, row, 1) && ExportXlsRows(layout, goods, book, row + 1, 1);
}

bool WriteExportSheet(CExcelBook& book, const CExportSheet& sheet, const CXlsLayout& layout)
{
    int row = 1;
    if (sheet.hasTotals)
    {
        if (!book.SetCellText(1, 1, LoadResString(ExcelMessage::kTotalTitle)) ||
            !WriteGoodsBlock(book, layout, sheet.totals, 2))
            return false;
        // The totals take the title at row 1, column titles at row 2 and goods from row 3 to size
        // + 2, then one blank row. With 5 goods that is rows 3–7, row 8 blank and the first
        // container at 9 = 5 + 4.
        row = sheet.totals.GetSize() + 4;
    }
    for (std::size_t i = 0; i < sheet.containers.size(); ++i)
    {
        const CExportSheet::CContainerBlock& block = sheet.containers[i];
        // Containers are numbered from 1 in result order, with the container's name beside the
        // title in column 2.
        if (!book.SetCellText(row, 1, ContainerTitle(static_cast<int>(i) + 1)) ||
            !book.SetCellText(row, 2, block.name) || !WriteGoodsBlock(book, layout, block.goods, row + 1))
            return false;
        // Each container block is its title row, its column-title row, its goods rows and one
        // blank row. A block at row 9 with 2 goods uses rows 9–12, leaves 13 blank, and the next
        // starts at 14 = 9 + 2 + 3.
        row += block.goods.GetSize() + 3;
    }
    return true;
}
}  // namespace

CExcelFormatHook* SetExcelFormatHook(CExcelFormatHook* hook)
{
    CExcelFormatHook* previous = g_formatHook;
    g_formatHook = hook;
    return previous;
}

CExcelFormatHook* GetExcelFormatHook()
{
    return g_formatHook;
}

CExcelBookFactory SetExcelBookFactory(CExcelBookFactory factory)
{
    CExcelBookFactory previous = std::move(g_bookFactory);
    g_bookFactory = std::move(factory);
    return previous;
}

std::unique_ptr<CExcelBook> MakeExcelBook()
{
    return g_bookFactory ? g_bookFactory() : std::make_unique<CExcelBook>();
}

bool WriteXlsColumnTitles(CExcelBook& book, const CXlsLayout& layout, int row, int column)
{
    for (int i = 0; i < layout.GetSize(); ++i)
        if (!book.SetCellText(row, column + i, layout[i].GetTitle()))
            return false;
    return true;
}

bool ReadGoodsFromXls(const std::string& path, CSheetTable& table, std::size_t* tooLargeBytes,
                      std::size_t* limitBytes, bool* tooManyCells, bool* pastRowScan, bool* pastColumnScan)
{
    // Every out value is cleared first, so the caller only sees causes found by this call.
    if (tooManyCells != nullptr)
        *tooManyCells = false;
    if (pastRowScan != nullptr)
        *pastRowScan = false;
    if (pastColumnScan != nullptr)
        *pastColumnScan = false;
    if (tooLargeBytes != nullptr)
        *tooLargeBytes = 0;
    if (limitBytes != nullptr)
        *limitBytes = 0;
    const std::unique_ptr<CExcelBook> book = MakeExcelBook();
    // A book that cannot be created returns false with all causes cleared, which the import
    // reports as not a workbook.
    if (!book->Create())
        return false;
    if (!book->OpenWorkbook(path, false))
    {
        // A part of the file too large for the reader makes the workbook too large to import.
        if (book->GetTooLargeBytes() != 0)
        {
            if (tooLargeBytes != nullptr)
                *tooLargeBytes = book->GetTooLargeBytes();
            if (limitBytes != nullptr)
                *limitBytes = kXlsxMaxPartBytes;
        }
        if (tooManyCells != nullptr)
            *tooManyCells = book->HasTooManyCells();
        // tooManyCells is copied from the book on every open failure, independent of whether a
        // part was too large.
        book->CloseWorkbook();
        return false;
    }
    const int rows = book->GetUsedRowCount();
    const int columns = book->GetUsedColumnCount();
    // -1: the sheet is used as far as the scans look, so its end is unknown.
    if (rows < 0 || columns < 0)
    {
        if (pastRowScan != nullptr)
            *pastRowScan = rows < 0;
        if (pastColumnScan != nullptr)
            *pastColumnScan = columns < 0;
        book->CloseWorkbook();
        return false;
    }
    CSheetTable read;
    // The table is sized rows × columns at once; its cells are zero-based while the book's are
    // one-based, hence r + 1 and c + 1.
    read.rows.assign(static_cast<std::size_t>(rows), std::vector<CSharedText>(static_cast<std::size_t>(columns)));
    std::size_t textBytes = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            // The formula, error and date marks are independent, so one cell can land in several
            // sets and still keep its text.
            if (book->IsFormulaWithoutValue(r + 1, c + 1))
                read.formulaCells.insert({r, c});
            if (std::string code = book->GetErrorCode(r + 1, c + 1); !code.empty())
                read.errorCells.emplace(std::make_pair(r, c), std::move(code));
            if (book->IsDate(r + 1, c + 1))
                read.dateCells.insert({r, c});
            CSharedText text = book->GetSharedCellText(r + 1, c + 1);
            // A "NULL" cell keeps the default text and adds nothing to textBytes.
            if (text.Get() == "NULL")
                continue;
            // textBytes counts each cell's text size, so one shared string named by many cells
            // counts once per cell.
            textBytes += text.size();
            read.rows[r][c] = std::move(text);
        }
    // A last row past the used rows means the scan stopped at an empty row; the message names that
    // row. With 40 used rows and a last row of 55, emptyRowBeforeMore is 41.
    if (book->GetLastRow() > rows)
        read.emptyRowBeforeMore = rows + 1;
    if (book->GetLastColumn(rows) > columns)
        read.emptyColumnBeforeMore = columns + 1;
    read.sheetCount = book->GetSheetCount();
    book->Quit();
    // The limit is checked after the whole read; the cells sit in the local table until then, so a
    // false return leaves the caller's table unchanged.
    if (textBytes > kMaxSheetTableTextBytes)
    {
        if (tooLargeBytes != nullptr)
            *tooLargeBytes = textBytes;
        if (limitBytes != nullptr)
            *limitBytes = kMaxSheetTableTextBytes;
        return false;
    }
    table = std::move(read);
    return true;
}

std::optional<CExportSheet> MakeExportSheet(const CLoadTaskDoc& doc)
{
    CExportSheet sheet;
    const CResultArray& results = doc.GetResults();
    // Many-goods totals come from the goods lines themselves; open-quantity totals are summed from
    // every result's placed blocks. Other kinds have no totals and export nothing without results.
    if (const auto* manyGoods = dynamic_cast<const CMBMCDoc*>(&doc))
    {
        sheet.hasTotals = true;
        manyGoods->goodsLines.Expand(sheet.totals);
        sheet.totals.SortByName();
    }
    else if (dynamic_cast<const CMBLFDoc*>(&doc) != nullptr)
    {
        sheet.hasTotals = true;
        for (const CLoadResult& result : results)
            sheet.totals.AddBlocks(result.placedBlocks, 0);
        sheet.totals.SortByName();
    }
    else if (results.IsEmpty())
        return std::nullopt;

    // A many-goods or open-quantity task without results still exports, with its totals and no
    // container blocks.
    for (const CLoadResult& result : results)
        sheet.containers.push_back({result.container.NAME, GoodsOfBlocks(result.placedBlocks)});
    if (sheet.hasTotals)
        sheet.preview = sheet.totals;
    else
        sheet.preview = CGoodsQtyArray(results[0].placedBlocks, 0);
    return sheet;
}

bool SaveExportWorkbook(const CExportSheet& sheet, const CXlsLayout& layout, const std::string& path,
                        int* fileError)
{
    if (fileError != nullptr)
        *fileError = 0;
    const std::unique_ptr<CExcelBook> book = MakeExcelBook();
    // A failure here leaves fileError at 0, so the caller shows the general export failure.
    if (!book->Create() || !book->NewWorkbook())
        return false;
    // A failed column fit counts as a failed write, and SaveAs is then not attempted.
    const bool written = WriteExportSheet(*book, sheet, layout) && book->AutoFitColumns();
    const bool saved = written && book->SaveAs(path);
    // The save error is taken only when writing succeeded but saving failed, so fileError is
    // non-zero only for a file problem.
    if (written && !saved && fileError != nullptr)
        *fileError = book->GetSaveError();
    book->CloseWorkbook();
    book->Quit();
    return saved;
}
