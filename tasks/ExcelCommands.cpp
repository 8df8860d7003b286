#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Element/GoodsRanges.h"
#include "Element/Helpers.h"
#include "Element/TaskGoods.h"
#include "platform/BusyHook.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/ExcelBook.h"
#include "presentation/XlsxReader.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SolvableLines.h"

namespace
{
FileQuestion WorkbookQuestion(FileQuestionKind kind)
{
    FileQuestion question;
    question.kind = kind;
    question.filter = LoadResString(ExcelMessage::kFileFilter);
    question.defaultExtension = "xlsx";
    question.overwritePrompt = kind == FileQuestionKind::save;
    return question;
}

// A size in MB for a message: whole, or rounded up to a tenth ("32", "40.3").
std::string MegabytesText(std::size_t bytes)
{
    constexpr std::size_t kMiB = 1u << 20;
    if (bytes % kMiB == 0)
        return std::to_string(bytes / kMiB);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::ceil(static_cast<double>(bytes) * 10 / kMiB) / 10);
    return text;
}

// Unreadable rows a message lists by number before it only counts the rest.
constexpr std::size_t kListedRows = 10;

// The goods lines read from a sheet, the rows that could not be read and, of those, the rows
// with a formula without a stored result (numbered as in the sheet, from 1).
struct CSheetGoods
{
    CTaskGoodsArray lines;
    std::vector<int> unreadableRows;
    std::vector<int> formulaRows;
};

// Whether a row's goods can be loaded at all: a name, a whole count of boxes the goods pages
// admit, and positive sizes. quantityText is the row's quantity cell, when the layout has one.
bool IsReadableGoods(const CGoodsQty& item, const std::optional<std::string>& quantityText)
{
    const CBoxData& goods = item.goods;
    if (goods.NAME.empty() || item.count < 1 || item.count > CTaskGoods::kMaxQuantity)
        return false;
    // The parser stops at a decimal point: "12.5" would come in as 12 boxes.
    if (quantityText && TextToReal(CleanNumberText(*quantityText)) != static_cast<double>(item.count))
        return false;
    return HasPositiveSizes(goods);
}

// A row that gives one of the weights only: the other takes its value, as the default of the
// new record would leave the gross weight below the net weight.
void TakeMissingWeight(CBoxData& goods, bool hasNet, bool hasGross)
{
    if (hasNet && !hasGross)
        goods.GROSS_WEIGHT = goods.NET_WEIGHT;
    else if (hasGross && !hasNet)
        goods.NET_WEIGHT = goods.GROSS_WEIGHT;
}

bool IsNumberColumnKind(int kind)
{
    return IsWeightColumnKind(kind) || IsLengthColumnKind(kind) || kind == XlsKind::kPrice ||
           kind == XlsKind::kPieces || kind == XlsKind::kStackClass || kind == XlsKind::kQuantity ||
           kind == XlsKind::kSpaceOrder;
}

// Whether a number cell reads as the number it shows. A size cell of three sizes may use the
// comma as its separator; elsewhere a comma must group thousands.
bool IsReadableNumberCell(int kind, const std::string& text)
{
    if (kind >= XlsKind::kSizeLWH && kind <= XlsKind::kSizeHWL)
    {
        const std::size_t separator = text.find_first_not_of("0123456789.");
        if (separator != std::string::npos && text[separator] == ',')
            return true;
    }
    return HasOnlyGroupingCommas(text);
}

// A whole number in [min, max] as the cell's text says it (not cut at a decimal point, not
// wrapped into a byte).
bool IsWholeInRange(const std::string& text, double min, double max)
{
    const double value = TextToReal(CleanNumberText(text));
    return value == std::floor(value) && value >= min && value <= max;
}

// What the goods dialog would refuse of the values a row gave: every size, and the weights,
// price, pieces and stack class whose cells were not empty.
struct CGivenFields
{
    bool net = false;
    bool gross = false;
    std::optional<std::string> price;
    std::optional<std::string> pieces;
    std::optional<std::string> stackClass;
};

bool IsInDialogRanges(const CBoxData& goods, const CGivenFields& given)
{
    if (!HasSizesInRange(goods))
        return false;
    if ((given.net || given.gross) &&
        (!IsWeightInRange(goods, goods.NET_WEIGHT) || !IsWeightInRange(goods, goods.GROSS_WEIGHT)))
        return false;
    if (given.price && !(goods.PRICE >= 0 && goods.PRICE <= GoodsRange::kMaxPrice))
        return false;
    if (given.pieces && !IsWholeInRange(*given.pieces, GoodsRange::kMinPieces, GoodsRange::kMaxPieces))
        return false;
    return !given.stackClass ||
           IsWholeInRange(*given.stackClass, GoodsRange::kMinStackClass, GoodsRange::kMaxStackClass);
}

// The sheet's rows from skipRows on as goods lines of fixed quantity, read through the layout.
// A cell a row does not reach reads as an empty cell: the layout's columns all take part.
CSheetGoods GoodsLinesOfSheet(const CSheetTable& table, const CXlsLayout& layout, int skipRows)
{
    static const CSharedText kEmptyCell;
    CSheetGoods read;
    for (int r = skipRows; r < table.GetRowCount(); ++r)
    {
        CGoodsQty item;
        CBoxData::InitNew(item.goods);
        item.count = 100;
        item.spaceOrder = 0;
        std::optional<std::string> quantityText;
        CGivenFields given;
        bool numbersReadable = true;
        bool hasFormula = false;
        const std::vector<CSharedText>& cells = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < layout.GetSize(); ++c)
        {
            const CXlsColumn& column = layout[c];
            const std::size_t at = static_cast<std::size_t>(c);
            const std::string& text = at < cells.size() ? cells[at].Get() : kEmptyCell.Get();
            if (column.kind == XlsKind::kIgnore)
                continue;
            hasFormula = hasFormula || table.formulaCells.count({r, c}) != 0;
            if (IsNumberColumnKind(column.kind))
                numbersReadable = numbersReadable && IsReadableNumberCell(column.kind, text);
            // A size cell without three sizes leaves none: the new record's sizes would stand.
            if (column.kind >= XlsKind::kSizeLWH && column.kind <= XlsKind::kSizeHWL)
                item.goods.REAL_LENGTH = item.goods.REAL_WIDTH = item.goods.REAL_HEIGHT = item.goods.LOAD_LENGTH =
                    item.goods.LOAD_WIDTH = item.goods.LOAD_HEIGHT = 0;
            column.ParseCell(item, text);
            const std::optional<std::string> givenText = text.empty() ? std::nullopt : std::optional(text);
            if (column.kind == XlsKind::kQuantity)
                quantityText = text;
            else if (column.kind == XlsKind::kNetWeight)
                given.net = given.net || givenText;
            else if (column.kind == XlsKind::kGrossWeight)
                given.gross = given.gross || givenText;
            else if (column.kind == XlsKind::kPrice)
                given.price = givenText;
            else if (column.kind == XlsKind::kPieces)
                given.pieces = givenText;
            else if (column.kind == XlsKind::kStackClass)
                given.stackClass = givenText;
        }
        TakeMissingWeight(item.goods, given.net, given.gross);
        if (hasFormula || !numbersReadable || !IsReadableGoods(item, quantityText) ||
            !IsInDialogRanges(item.goods, given))
        {
            read.unreadableRows.push_back(r + 1);
            if (hasFormula)
                read.formulaRows.push_back(r + 1);
            continue;
        }
        CTaskGoods line;
        line.kind = CTaskGoods::kGoodsLine;
        line.goods = item.goods;
        line.quantity = static_cast<std::int32_t>(item.count);
        line.spaceOrder = item.spaceOrder;
        read.lines.Add(line);
    }
    return read;
}

// The first row numbers, joined for a message.
std::string ListedRows(const std::vector<int>& rows)
{
    std::string numbers;
    for (std::size_t i = 0; i < rows.size() && i < kListedRows; ++i)
        numbers += (i == 0 ? "" : "、") + std::to_string(rows[i]);
    return numbers;
}

// One message for what the import left out: the first unreadable rows by number (and which of
// them hold formulas without results), where the read stopped short of more cells, and that
// nothing changed when no row could be read.
void ReportLeftOutRows(const CSheetGoods& read, const CSheetTable& table, bool nothingRead)
{
    MessageRequest request;
    const auto addLine = [&](int stringId, std::initializer_list<std::string> arguments) {
        if (request.stringId == 0)
            request.stringId = stringId;
        request.text +=
            (request.text.empty() ? "" : "\n") + FormatMessageText(LoadResString(stringId), arguments);
    };
    const std::vector<int>& unreadable = read.unreadableRows;
    if (!unreadable.empty())
        addLine(unreadable.size() <= kListedRows ? ExcelMessage::kRowsLeftOut : ExcelMessage::kManyRowsLeftOut,
                {ListedRows(unreadable), std::to_string(unreadable.size())});
    if (!read.formulaRows.empty())
        addLine(ExcelMessage::kFormulaRows, {ListedRows(read.formulaRows)});
    if (table.emptyRowBeforeMore != 0)
        addLine(ExcelMessage::kStoppedAtEmptyRow, {std::to_string(table.emptyRowBeforeMore)});
    if (table.emptyColumnBeforeMore != 0)
        addLine(ExcelMessage::kStoppedAtEmptyColumn, {CExcelBook::GetColumnName(table.emptyColumnBeforeMore)});
    if (nothingRead)
        addLine(ExcelMessage::kNothingImported, {});
    if (request.text.empty())
        return;
    request.icon = MessageIcon::warning;
    ShowMessage(request);
}
}  // namespace

static void ExportExcelSteps(CLoadTaskDoc& doc)
{
    const std::optional<CExportSheet> sheet = MakeExportSheet(doc);
    if (!sheet)
        return;
    CXlsLayout layout;
    layout.LoadDefault();
    CExcelFormatHook* hook = GetExcelFormatHook();
    if (hook == nullptr || !hook->EditExportFormat(layout, sheet->preview))
        return;
    const std::optional<std::string> path = AskFileName(WorkbookQuestion(FileQuestionKind::save));
    if (!path)
        return;
    int fileError = 0;
    if (SaveExportWorkbook(*sheet, layout, *path, &fileError))
        return;
    if (fileError != 0)
        ShowFormattedMessage(ExcelMessage::kCannotWrite, {*path, std::strerror(fileError)}, MessageButtons::ok,
                             MessageIcon::error);
    else
        ShowMessage(ExcelMessage::kExportFailed, MessageButtons::ok, MessageIcon::error);
}

static void ImportExcelSteps(CLoadTaskDoc& doc)
{
    auto* manyGoods = dynamic_cast<CMBMCDoc*>(&doc);
    auto* openQuantity = dynamic_cast<CMBLFDoc*>(&doc);
    CTaskGoodsArray* goodsLines = manyGoods != nullptr       ? &manyGoods->goodsLines
                                  : openQuantity != nullptr ? &openQuantity->goodsLines
                                                            : nullptr;
    if (goodsLines == nullptr)
        return;
    // The lines are replaced only once the user has confirmed the format, so a cancel or a
    // failed read leaves the task as it was.
    if (!goodsLines->IsEmpty() &&
        ShowMessage(ExcelMessage::kReplaceGoods, MessageButtons::yesNo, MessageIcon::question, IDNO) != IDYES)
        return;
    const std::optional<std::string> path = AskFileName(WorkbookQuestion(FileQuestionKind::open));
    if (!path)
        return;
    CSheetTable table;
    std::size_t tooLargeBytes = 0;
    std::size_t limitBytes = 0;
    bool tooManyCells = false;
    bool pastScan = false;
    bool tableRead = false;
    {
        CBusyScope busy;
        tableRead = ReadGoodsFromXls(*path, table, &tooLargeBytes, &limitBytes, &tooManyCells, &pastScan);
    }
    if (!tableRead)
    {
        if (tooLargeBytes != 0)
            ShowFormattedMessage(ExcelMessage::kTooMuchText,
                                 {*path, MegabytesText(tooLargeBytes), MegabytesText(limitBytes)},
                                 MessageButtons::ok, MessageIcon::error);
        else if (tooManyCells)
            ShowFormattedMessage(ExcelMessage::kTooManyCells, {*path, std::to_string(kXlsxMaxCells)},
                                 MessageButtons::ok, MessageIcon::error);
        // A sound workbook whose sheet is only too long or too wide is not called unreadable.
        else if (pastScan)
            ShowFormattedMessage(ExcelMessage::kPastScan, {*path}, MessageButtons::ok, MessageIcon::error);
        else
            ShowFormattedMessage(ExcelMessage::kNotAWorkbook, {*path}, MessageButtons::ok, MessageIcon::error);
        return;
    }
    CXlsLayout layout;
    layout.LoadDefault();
    int skipRows = 0;
    CExcelFormatHook* hook = GetExcelFormatHook();
    if (hook == nullptr || !hook->EditImportFormat(layout, table, skipRows))
        return;

    CSheetGoods read = GoodsLinesOfSheet(table, layout, skipRows);
    if (read.lines.IsEmpty())
    {
        ReportLeftOutRows(read, table, true);
        return;
    }
    *goodsLines = std::move(read.lines);
    if (openQuantity != nullptr)
    {
        openQuantity->openFlags.RemoveAll();
        for (int i = 0; i < goodsLines->GetSize(); ++i)
            openQuantity->openFlags.Add(0);
    }
    doc.SetModifiedFlag();
    for (CTaskDocView* view : doc.GetViews())
    {
        view->RefreshAll();
        view->ShowPage(kGoodsPageId);
    }
    ReportLeftOutRows(read, table, false);
}

// Memory running out (on a huge workbook or layout) ends a command with its own message; it
// never reaches the main loop.
void ExportExcel(CLoadTaskDoc& doc)
{
    try
    {
        ExportExcelSteps(doc);
    }
    catch (const std::bad_alloc&)
    {
        ShowMessage(kOutOfMemoryMessage, MessageButtons::ok, MessageIcon::error);
    }
}

void ImportExcel(CLoadTaskDoc& doc)
{
    try
    {
        ImportExcelSteps(doc);
    }
    catch (const std::bad_alloc&)
    {
        ShowMessage(kOutOfMemoryMessage, MessageButtons::ok, MessageIcon::error);
    }
}
