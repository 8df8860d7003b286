#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Element/Helpers.h"
#include "Element/TaskGoods.h"
#include "platform/BusyHook.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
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

// The goods lines read from a sheet, and the rows that could not be read (numbered as in the
// sheet, from 1).
struct CSheetGoods
{
    CTaskGoodsArray lines;
    std::vector<int> unreadableRows;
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

// The sheet's rows from skipRows on as goods lines of fixed quantity, read through the layout.
CSheetGoods GoodsLinesOfSheet(const CSheetTable& table, const CXlsLayout& layout, int skipRows)
{
    CSheetGoods read;
    for (int r = skipRows; r < table.GetRowCount(); ++r)
    {
        CGoodsQty item;
        CBoxData::InitNew(item.goods);
        item.count = 100;
        item.spaceOrder = 0;
        std::optional<std::string> quantityText;
        bool hasNet = false;
        bool hasGross = false;
        const std::vector<CSharedText>& cells = table.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(layout.GetSize()); ++c)
        {
            const CXlsColumn& column = layout[static_cast<int>(c)];
            column.ParseCell(item, cells[c]);
            if (column.kind == XlsKind::kQuantity)
                quantityText = cells[c].Get();
            hasNet = hasNet || (column.kind == XlsKind::kNetWeight && !cells[c].empty());
            hasGross = hasGross || (column.kind == XlsKind::kGrossWeight && !cells[c].empty());
        }
        TakeMissingWeight(item.goods, hasNet, hasGross);
        if (!IsReadableGoods(item, quantityText))
        {
            read.unreadableRows.push_back(r + 1);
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

// One message for what the import left out: the first unreadable rows by number, and that
// nothing changed when no row could be read.
void ReportLeftOutRows(const std::vector<int>& unreadableRows, bool nothingRead)
{
    MessageRequest request;
    if (!unreadableRows.empty())
    {
        std::string numbers;
        for (std::size_t i = 0; i < unreadableRows.size() && i < kListedRows; ++i)
            numbers += (i == 0 ? "" : "、") + std::to_string(unreadableRows[i]);
        const bool all = unreadableRows.size() <= kListedRows;
        request.stringId = all ? ExcelMessage::kRowsLeftOut : ExcelMessage::kManyRowsLeftOut;
        request.text =
            FormatMessageText(LoadResString(request.stringId), {numbers, std::to_string(unreadableRows.size())});
    }
    if (nothingRead)
    {
        if (request.stringId == 0)
            request.stringId = ExcelMessage::kNothingImported;
        request.text += (request.text.empty() ? "" : "\n") + LoadResString(ExcelMessage::kNothingImported);
    }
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
    bool tableRead = false;
    {
        CBusyScope busy;
        tableRead = ReadGoodsFromXls(*path, table, &tooLargeBytes, &limitBytes, &tooManyCells);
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
        ReportLeftOutRows(read.unreadableRows, true);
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
    ReportLeftOutRows(read.unreadableRows, false);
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
