#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Element/Helpers.h"
#include "Element/TaskGoods.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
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
        const std::vector<std::string>& cells = table.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(layout.GetSize()); ++c)
        {
            const CXlsColumn& column = layout[static_cast<int>(c)];
            column.ParseCell(item, cells[c]);
            if (column.kind == XlsKind::kQuantity)
                quantityText = cells[c];
        }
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

// chosenPath: the workbook the user picked, once picked.
static void ImportExcelSteps(CLoadTaskDoc& doc, std::string& chosenPath)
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
    chosenPath = *path;
    CSheetTable table;
    if (!ReadGoodsFromXls(*path, table))
    {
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

// Memory running out (on a huge workbook or layout) ends a command as a failed write or read
// does; it never reaches the main loop.
void ExportExcel(CLoadTaskDoc& doc)
{
    try
    {
        ExportExcelSteps(doc);
    }
    catch (const std::bad_alloc&)
    {
        ShowMessage(ExcelMessage::kOutOfMemory, MessageButtons::ok, MessageIcon::error);
    }
}

void ImportExcel(CLoadTaskDoc& doc)
{
    std::string chosenPath;
    try
    {
        ImportExcelSteps(doc, chosenPath);
    }
    catch (const std::bad_alloc&)
    {
        if (chosenPath.empty())
            ShowMessage(ExcelMessage::kOutOfMemory, MessageButtons::ok, MessageIcon::error);
        else
            ShowFormattedMessage(ExcelMessage::kNotAWorkbook, {chosenPath}, MessageButtons::ok, MessageIcon::error);
    }
}
