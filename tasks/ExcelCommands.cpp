#include <new>

#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"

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

// The sheet's rows from skipRows on as goods lines of fixed quantity, read through the layout.
CTaskGoodsArray GoodsLinesOfSheet(const CSheetTable& table, const CXlsLayout& layout, int skipRows)
{
    CTaskGoodsArray lines;
    for (int r = skipRows; r < table.GetRowCount(); ++r)
    {
        CGoodsQty item;
        CBoxData::InitNew(item.goods);
        item.count = 100;
        item.spaceOrder = 0;
        const std::vector<std::string>& cells = table.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(layout.GetSize()); ++c)
            layout[static_cast<int>(c)].ParseCell(item, cells[c]);
        CTaskGoods line;
        line.kind = CTaskGoods::kGoodsLine;
        line.goods = item.goods;
        line.quantity = static_cast<std::int32_t>(item.count);
        line.spaceOrder = item.spaceOrder;
        lines.Add(line);
    }
    return lines;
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
    if (!SaveExportWorkbook(*sheet, layout, *path))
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
    if (!ReadGoodsFromXls(*path, table))
    {
        ShowMessage(ExcelMessage::kImportFailed, MessageButtons::ok, MessageIcon::error);
        return;
    }
    CXlsLayout layout;
    layout.LoadDefault();
    int skipRows = 0;
    CExcelFormatHook* hook = GetExcelFormatHook();
    if (hook == nullptr || !hook->EditImportFormat(layout, table, skipRows))
        return;

    *goodsLines = GoodsLinesOfSheet(table, layout, skipRows);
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
        ShowMessage(ExcelMessage::kExportFailed, MessageButtons::ok, MessageIcon::error);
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
        ShowMessage(ExcelMessage::kImportFailed, MessageButtons::ok, MessageIcon::error);
    }
}
