#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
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
#include "presentation/ExcelBook.h"
#include "presentation/XlsxReader.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SheetGoods.h"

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

// Refused rows a message names with their cause before it only counts the rest.
constexpr std::size_t kNamedRows = 5;
// Rows with formulas without results the message lists by number.
constexpr std::size_t kListedRows = 10;

// The first row numbers, joined for a message.
std::string ListedRows(const std::vector<int>& rows)
{
    std::string numbers;
    for (std::size_t i = 0; i < rows.size() && i < kListedRows; ++i)
        numbers += (i == 0 ? "" : "、") + std::to_string(rows[i]);
    return numbers;
}

// One message for what the import left out: the first refused rows, each with the column at
// fault and why, the count of the rest, that only the first of more sheets was read, the rows
// holding formulas without results, where the read stopped short of more cells, and that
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
    for (std::size_t i = 0; i < read.refused.size() && i < kNamedRows; ++i)
    {
        const CRefusedRow& refused = read.refused[i];
        if (refused.cause.empty())
            addLine(ExcelMessage::kRowsLeftOut, {std::to_string(refused.row)});
        else
            addLine(ExcelMessage::kRowCause, {std::to_string(refused.row), refused.column, refused.cause});
    }
    if (read.refused.size() > kNamedRows)
        addLine(ExcelMessage::kMoreRowsLeftOut, {std::to_string(read.refused.size() - kNamedRows)});
    // The goods may stand on another sheet than the one read.
    if (!read.refused.empty() && table.sheetCount > 1)
        addLine(ExcelMessage::kOnlyFirstSheet, {std::to_string(table.sheetCount)});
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
    bool pastRowScan = false;
    bool pastColumnScan = false;
    bool tableRead = false;
    {
        CBusyScope busy;
        tableRead = ReadGoodsFromXls(*path, table, &tooLargeBytes, &limitBytes, &tooManyCells, &pastRowScan,
                                     &pastColumnScan);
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
        else if (pastRowScan)
            ShowFormattedMessage(ExcelMessage::kPastRowScan,
                                 {*path, std::to_string(CExcelBook::kScanRows), std::to_string(CExcelBook::kScanRows - 1)},
                                 MessageButtons::ok, MessageIcon::error);
        else if (pastColumnScan)
            ShowFormattedMessage(
                ExcelMessage::kPastColumnScan,
                {*path, std::to_string(CExcelBook::kScanColumns), std::to_string(CExcelBook::kScanColumns - 1)},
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
