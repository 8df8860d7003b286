/*
 * Drives the Excel export and import menu commands through a running shell's task windows, with
 * the format hook set to the program's own dialogs and the file and message questions scripted by
 * the fixture. Each test makes a task document of a given kind, fills its goods or results, sends
 * the command to the task's frame as a menu event and answers the modal format dialog with
 * wxTEST_DIALOG. It then checks the workbook written, the goods read back, the questions asked,
 * the modified flag and the view. WriteSheet and FirstColumn use CExcelBook directly to make input
 * workbooks and read output ones back.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include "ShellFixture.h"
#include "app/MenuCommands.h"
#include "app/ModeView.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskTreeNode.h"
#include "app/TaskDocManager.h"
#include "app/TaskDocument.h"
#include "controls/BusyCursorHook.h"
#include "platform/MessageHook.h"
#include "presentation/ExcelBook.h"
#include "presentation/ui/ExportFormatDlg.h"
#include "presentation/ui/ImportFormatDlg.h"
#include "support/PlanFixtures.h"
#include "support/TaskFixtures.h"
#include "support/TaskLineFixtures.h"
#include "tasks/ExcelExchange.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/ui/ExcelFormatDialogs.h"

namespace
{
// Task kinds as handed to Manager().NewTask; kind 1 is used bare in the import test.
constexpr int kManyGoods = 0;
constexpr int kVolumeRatio = 2;
constexpr int kOpenQuantity = 3;

// The commands run from a task window of the shell, with the format dialogs as the program has them.
class ExcelCommandsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The previous hook is kept so TearDown can put it back, leaving later tests with the hook
        // they had.
        m_previousFormats = SetExcelFormatHook(&m_formats);
        ASSERT_EQ(StartShell(), CAppShell::StartResult::running);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the hook first, then the shell fixture.
        SetExcelFormatHook(m_previousFormats);
        ShellFixture::TearDown();
    }

    CTaskDocument& NewTask(int kind)
    {
        // A null cast result fails the test here.
        auto document = dynamic_cast<CTaskDocument*>(Manager().NewTask(kind));
        EXPECT_NE(document, nullptr);
        return *document;
    }

    static wxFrame& FrameOf(CTaskDocument& document)
    {
        // The task's window is the frame of the document's first view.
        return *dynamic_cast<wxFrame*>(document.GetFirstView()->GetFrame());
    }

    // Runs the menu command in the task's window, as a click on its menu item does.
    static void RunCommand(CTaskDocument& document, int command)
    {
        // Sent to the frame itself, so the frame's event handling picks the handler as it would
        // for a click on the menu item.
        wxCommandEvent event(wxEVT_MENU, MenuCommandId(command));
        event.SetEventObject(&FrameOf(document));
        FrameOf(document).ProcessWindowEvent(event);
    }

    // Whether the task's window shows the command enabled.
    static bool IsEnabled(CTaskDocument& document, int command)
    {
        wxUpdateUIEvent event(MenuCommandId(command));
        event.SetEventObject(&FrameOf(document));
        FrameOf(document).ProcessWindowEvent(event);
        // GetSetEnabled is false when no handler touched the state, so a command nobody handles
        // counts as disabled.
        return event.GetSetEnabled() && event.GetEnabled();
    }

private:
    // Installed for the fixture's lifetime; the Excel commands reach these dialogs through the
    // hook.
    CExcelFormatDialogs m_formats;
    CExcelFormatHook* m_previousFormats = nullptr;
};

// Column 1's texts in rows 1 to rows ("NULL" for empty cells).
std::vector<std::string> FirstColumn(const std::string& path, int rows)
{
    CExcelBook book;
    std::vector<std::string> texts;
    // The book is opened read-only. If it cannot be created or opened, the vector comes back empty
    // and the comparison in the test fails.
    if (!book.Create() || !book.OpenWorkbook(path, true))
        return texts;
    // Sheet rows and columns are counted from 1.
    for (int row = 1; row <= rows; ++row)
        texts.push_back(book.GetCellText(row, 1));
    return texts;
}

void WriteSheet(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    CExcelBook book;
    // A failed ASSERT leaves only this helper; the calling test goes on and fails later when the
    // workbook is missing or short.
    ASSERT_TRUE(book.Create() && book.NewWorkbook());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            ASSERT_TRUE(book.SetCellText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]));
    ASSERT_TRUE(book.SaveAs(path));
}
}  // namespace

TEST_F(ExcelCommandsTest, ExportFromTheMenuWritesTheSolvedTasksGoods)
{
    CTaskDocument& document = NewTask(kManyGoods);
    auto& task = dynamic_cast<CMBMCDoc&>(*document.GetTask());
    // Two goods on three and one lines, and one result with a container holding a block of each.
    const CBoxData a = MakeFullGoods("甲", 100, 100, 100);
    const CBoxData b = MakeFullGoods("乙", 200, 200, 200);
    task.goodsLines.Add(GoodsLine(a, 3));
    task.goodsLines.Add(GoodsLine(b, 1));
    task.results.Add(MakeResult(MakeContainer("20尺", 5900, 2350, 2390),
                                {Block(a, 3, 1, 1, 0, 0, 0), Block(b, 1, 1, 1, 300, 0, 0)}));
    // Export is enabled once the task has goods and a result.
    EXPECT_TRUE(IsEnabled(document, MenuCommand::kExcelExport));

    const std::string path = user.File("方案.xlsx");
    // The save question is answered with this path.
    files->QueueAnswer(path);
    wxTEST_DIALOG(RunCommand(document, MenuCommand::kExcelExport),
                  CAnswerWith<CExportFormatDlg>([](CExportFormatDlg&) { return wxID_OK; }));

    EXPECT_TRUE(messages->GetRequests().empty());
    ASSERT_EQ(files->GetQuestions().size(), 1u);
    // Exactly one file question is asked, and it is a save. With two goods n is 2: rows 1 to 4
    // hold 合计, 名称, 甲 and 乙, row 5 is empty, and the container block opens at row 6.
    EXPECT_EQ(files->GetQuestions()[0].kind, FileQuestionKind::save);
    // The totals block (title, column titles, a line per goods), then from row n + 4 the
    // container's block with its own titles and goods.
    EXPECT_EQ(FirstColumn(path, 10),
              (std::vector<std::string>{"合计", "名称", "甲", "乙", "NULL", "集装箱 1", "名称", "甲", "乙", "NULL"}));
}

// Cancelling the format dialog ends the command before any file is asked for, and the task stays
// unmodified.
TEST_F(ExcelCommandsTest, ACancelledExportDialogWritesNoFile)
{
    CTaskDocument& document = NewTask(kManyGoods);
    dynamic_cast<CMBMCDoc&>(*document.GetTask()).goodsLines.Add(GoodsLine(MakeFullGoods("甲", 100, 100, 100), 3));
    wxTEST_DIALOG(RunCommand(document, MenuCommand::kExcelExport),
                  CAnswerWith<CExportFormatDlg>([](CExportFormatDlg&) { return wxID_CANCEL; }));
    EXPECT_TRUE(files->GetQuestions().empty());
    EXPECT_FALSE(document.IsModified());
}

// Kinds 0 and 3 import; kinds 1 and 2 do not. Export is expected to be enabled for every kind.
TEST_F(ExcelCommandsTest, ImportIsOnlyForTheKindsWithGoodsLines)
{
    const struct
    {
        int kind;
        bool imports;
    } cases[] = {{kManyGoods, true}, {1, false}, {kVolumeRatio, false}, {kOpenQuantity, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CTaskDocument& document = NewTask(c.kind);
        EXPECT_TRUE(IsEnabled(document, MenuCommand::kExcelExport));
        EXPECT_EQ(IsEnabled(document, MenuCommand::kExcelImport), c.imports);
        // The import item is absent from the menu bar of the kinds that do not import, not just
        // greyed.
        EXPECT_EQ(FrameOf(document).GetMenuBar()->FindItem(MenuCommandId(MenuCommand::kExcelImport)) != nullptr,
                  c.imports);
        // Run anyway (a stray accelerator or toolbar click): it asks nothing and changes nothing.
        if (!c.imports)
        {
            RunCommand(document, MenuCommand::kExcelImport);
            EXPECT_TRUE(files->GetQuestions().empty());
            EXPECT_FALSE(document.IsModified());
        }
    }
}

TEST_F(ExcelCommandsTest, ImportReplacesTheOpenQuantityGoodsLinesAndMarksTheTaskModified)
{
    const std::string path = user.File("货物.xlsx");
    // The first row holds the column titles, and the dialog's answer skips it with SetSkipRows(1).
    // One price is written with a thousands separator.
    WriteSheet(path, {{"名称", "说明", "长度(mm)", "宽度(mm)", "高度(mm)", "净重(kg)", "毛重(kg)", "价格", "小件数量", "数量"},
                      {"纸箱", "NULL", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"},
                      {"木箱", "重货", "500", "400", "300", "10", "11", "1,200.50", "1", "7"}});
    CTaskDocument& document = NewTask(kOpenQuantity);
    auto& task = dynamic_cast<CMBLFDoc&>(*document.GetTask());
    task.goodsLines.Add(GoodsLine(MakeFullGoods("旧", 100, 100, 100), 5));
    // openFlags runs alongside goodsLines with one entry per line. After the import it has two
    // entries and the first is 0.
    task.openFlags.Add(1);
    ASSERT_FALSE(document.IsModified());

    // The replace-goods question is answered Yes; it is the only message the import asks.
    ScriptMessages({IDYES});
    files->QueueAnswer(path);
    wxTEST_DIALOG(RunCommand(document, MenuCommand::kExcelImport), CAnswerWith<CImportFormatDlg>([](CImportFormatDlg& d) {
                      d.SetSkipRows(1);
                      return wxID_OK;
                  }));

    // One message is shown: the replace-goods question, nothing about bad cells.
    EXPECT_EQ(MessageIds(), std::vector<int>{ExcelMessage::kReplaceGoods});
    ASSERT_EQ(task.goodsLines.GetSize(), 2);
    EXPECT_EQ(task.goodsLines[0].goods.NAME, "纸箱");
    EXPECT_EQ(task.goodsLines[0].quantity, 30);
    // The length column's title gives mm, so 1200 is read as is.
    EXPECT_DOUBLE_EQ(task.goodsLines[0].goods.REAL_LENGTH, 1200);
    EXPECT_EQ(task.goodsLines[1].goods.NAME, "木箱");
    EXPECT_EQ(task.goodsLines[1].quantity, 7);
    ASSERT_EQ(task.openFlags.GetSize(), 2);
    EXPECT_EQ(task.openFlags[0], 0);
    EXPECT_TRUE(document.IsModified());
}

// A solved task shows its report; an import replaces the goods and shows the goods page, and the
// tree highlights 货物 with it, not the report it showed before.
TEST_F(ExcelCommandsTest, ImportAfterASolveHighlightsTheGoodsInTheTree)
{
    const std::string path = user.File("货物.xlsx");
    WriteSheet(path, {{"名称", "说明", "长度(mm)", "宽度(mm)", "高度(mm)", "净重(kg)", "毛重(kg)", "价格", "小件数量", "数量"},
                      {"纸箱", "NULL", "1200", "800", "600", "1.5", "2", "9.5", "12", "30"}});
    CTaskDocument& document = NewTask(kOpenQuantity);
    auto& task = dynamic_cast<CMBLFDoc&>(*document.GetTask());
    task.goodsLines.Add(GoodsLine(MakeFullGoods("旧", 100, 100, 100), 5));
    task.openFlags.Add(1);
    // A result makes the task solved, so RefreshAll below puts the view on its report page.
    CLoadResult loaded = MakeLoaded(6000, 2000, 2500, MakeColour(200, 200, 200));
    AddBlock(loaded, MakeGoods("旧", 100, 100, 100, MakeColour(200, 120, 40)), 0, 5, 1, 1, 0, 0, 0);
    task.GetResults().Add(loaded);
    auto& view = dynamic_cast<CModeView&>(*document.GetFirstView());
    view.RefreshAll();
    ASSERT_EQ(view.GetCurrentPage(), CLoadTaskView::kReportPage);
    // Gives the type of the selected tree node, or -1 when nothing is selected.
    const auto selectedType = [&] {
        const CTaskTreeNode* node = view.GetTree()->GetNode(view.GetTree()->GetSelection());
        return node ? node->GetType() : -1;
    };
    ASSERT_EQ(selectedType(), kReportNode);

    ScriptMessages({IDYES});
    files->QueueAnswer(path);
    wxTEST_DIALOG(RunCommand(document, MenuCommand::kExcelImport), CAnswerWith<CImportFormatDlg>([](CImportFormatDlg& d) {
                      d.SetSkipRows(1);
                      return wxID_OK;
                  }));
    ASSERT_EQ(task.goodsLines.GetSize(), 1);
    // The view moves to the goods page, and the tree selection follows it to the goods root.
    EXPECT_EQ(view.GetCurrentPage(), CLoadTaskView::kGoodsPage);
    EXPECT_EQ(selectedType(), kGoodsRootNode);
}

namespace
{
// A book that notes whether the busy cursor shows while it reads the workbook.
class CBusyNotingBook : public CExcelBook
{
public:
    // Holds a reference to the test's flag, which must outlive the book.
    explicit CBusyNotingBook(bool& busy) : m_busy(busy) {}
    bool OpenWorkbook(const std::string& path, bool readOnly) override
    {
        // Recorded at the moment the workbook is opened, before the base class reads it.
        m_busy = wxIsBusy();
        return CExcelBook::OpenWorkbook(path, readOnly);
    }

private:
    bool& m_busy;
};
}  // namespace

TEST_F(ExcelCommandsTest, TheWorkbookIsReadUnderTheBusyCursorAndTheDialogWithout)
{
    CBusyCursorHook busyCursor;
    // Both the busy hook and the book factory are swapped for the test and put back before the
    // checks.
    CBusyHook* previousBusy = SetBusyHook(&busyCursor);
    bool busyWhileRead = false;
    const CExcelBookFactory previousBooks =
        SetExcelBookFactory([&busyWhileRead] { return std::make_unique<CBusyNotingBook>(busyWhileRead); });
    const std::string path = user.File("goods.xlsx");
    // A one-row sheet is enough; the dialog is cancelled before anything is imported.
    WriteSheet(path, {{"纸箱", "10"}});
    CTaskDocument& document = NewTask(kManyGoods);
    files->QueueAnswer(path);
    // Starts true so the test fails if the dialog never runs and never clears it.
    bool busyInDialog = true;
    wxTEST_DIALOG(RunCommand(document, MenuCommand::kExcelImport),
                  CAnswerWith<CImportFormatDlg>([&](CImportFormatDlg&) {
                      busyInDialog = wxIsBusy();
                      return wxID_CANCEL;
                  }));
    SetExcelBookFactory(previousBooks);
    SetBusyHook(previousBusy);
    EXPECT_TRUE(busyWhileRead);
    EXPECT_FALSE(busyInDialog);
    // Nothing is left busy after the cancel.
    EXPECT_FALSE(wxIsBusy());
}
