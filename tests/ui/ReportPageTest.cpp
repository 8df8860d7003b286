/*
 * Tests the report page of the result-pages view. Each test opens a view in a test frame,
 * refreshes its report page from a task built in memory, and waits for the web host to finish
 * loading. It then checks the page's layout, the text it shows, the state of its buttons, what
 * gets saved, and which host calls are made. The fixture owns every view it opens and detaches
 * each one from its frame before that frame closes. Scripted hooks answer file questions and
 * record messages, so saving runs without real dialogs.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/prntbase.h>
#include <wx/testing.h>
#include <wx/webview.h>

#include "Element/ContainerLimit.h"
#include "Element/LoadResult.h"
#include "PageLoadLimit.h"
#include "ResultPagesView.h"
#include "UiHarness.h"
#include "platform/Cp936.h"
#include "presentation/HtmlPageWriter.h"
#include "presentation/ReportSource.h"
#include "support/PlanFixtures.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TaskLineFixtures.h"
#include "support/TempFolder.h"
#include "tasks/MBMCDoc.h"

namespace
{
// A many-goods task with one loaded container of 8 boxes of the named goods.
std::unique_ptr<CMBMCDoc> SolvedTask(const std::string& goodsName, const std::string& containerName)
{
    auto task = std::make_unique<CMBMCDoc>();
    const CBoxData goods = MakeGoods(goodsName, 500, 400, 300, MakeColour(180, 120, 60));
    CLoadResult loaded = MakeLoaded(5898, 2352, 2393, MakeColour(200, 200, 200));
    // The container is named before it is copied into the container type, so the type and the
    // loaded result carry the same name.
    loaded.container.NAME = containerName;
    // The test checks that the report shows the goods name and the container name.
    AddBlock(loaded, goods, 0, 2, 2, 2, 0, 0, 0);
    task->goodsLines.Add(GoodsLine(goods, 8));
    CContainerLimit type;
    type.container = loaded.container;
    task->containerTypes.Add(type);
    task->results.Add(loaded);
    return task;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes exactly as written, so two files can be compared byte for byte.
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Press(wxWindow& page, int buttonId)
{
    // Sends the button event straight to the button, as a click would. If no button has this id,
    // the ASSERT returns from this void helper and the test fails.
    wxWindow* button = page.FindWindow(buttonId);
    ASSERT_NE(button, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, buttonId);
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
}

bool IsButtonEnabled(wxWindow& page, int buttonId)
{
    return page.FindWindow(buttonId)->IsEnabled();
}

class ReportPageTest : public testing::Test
{
protected:
    void SetUp() override { frame = ShowTestFrame("报表", wxPoint(40, 40), wxSize(760, 560)); }
    // Each view is detached from the frame before the frame closes, and the views are destroyed
    // only after it has closed.
    void TearDown() override
    {
        for (auto& view : views)
            view->SetFrame(nullptr);
        CloseTestFrame(frame);
        views.clear();
    }

    // A view of its own, filling the frame, with the report page current.
    CResultPagesView& OpenView(HostCalls* calls = nullptr, wxWindow* parent = nullptr)
    {
        views.push_back(std::make_unique<CResultPagesView>());
        CResultPagesView& view = *views.back();
        // The view is built on the given parent, or on the fixture's frame if there is none. All
        // views share one report source, and calls may be null.
        EXPECT_TRUE(view.Build(parent ? parent : frame, &source, calls));
        // The panel is sized to the host window's client area before the split bar is placed.
        view.GetPanel()->SetSize(parent ? parent->GetClientSize() : frame->GetClientSize());
        view.PlaceSplitBar();
        view.ShowPage(CLoadTaskView::kReportPage);
        // Lets pending layout and show events run before the test looks at the page.
        Settle(50);
        return view;
    }

    CMBMCReportSource source;
    wxFrame* frame = nullptr;
    std::vector<std::unique_ptr<CResultPagesView>> views;
};

TEST_F(ReportPageTest, TheButtonsLieBelowTheHostAtTheBottom)
{
    CResultPagesView& view = OpenView();
    CReportPage& page = *view.reportPage;
    // The last size, 250 x 40, leaves the host 40 - 31 = 9 pixels high and puts the save button
    // past the right edge. The buttons keep their fixed places at every size.
    for (const wxSize& size : {wxSize(400, 300), wxSize(640, 217), wxSize(250, 40)})
    {
        page.SetSize(size);
        // Layout follows a resize asynchronously, so the test waits until the host has taken the
        // new width.
        ASSERT_TRUE(WaitFor([&] { return page.GetHost()->GetSize().x == size.x; }));
        SCOPED_TRACE(size.x);
        const int bottom = size.y;
        // For a 300-pixel-high page, each button's top is 300 - 28 = 272 and it is 26 high, which
        // leaves 2 pixels below it. The host ends at 269, 3 pixels above the buttons.
        EXPECT_EQ(page.FindWindow(CReportPage::kPrintButton)->GetRect(), wxRect(0, bottom - 28, 80, 26));
        EXPECT_EQ(page.FindWindow(CReportPage::kPreviewButton)->GetRect(), wxRect(100, bottom - 28, 80, 26));
        EXPECT_EQ(page.FindWindow(CReportPage::kSaveButton)->GetRect(), wxRect(200, bottom - 28, 80, 26));
        EXPECT_EQ(page.GetHost()->GetRect(), wxRect(0, 0, size.x, bottom - 31));
    }
}

TEST_F(ReportPageTest, ARefreshShowsTheTasksReport)
{
    CResultPagesView& view = OpenView();
    CReportPage& page = *view.reportPage;
    // Before any refresh: an empty page, every button offered.
    EXPECT_TRUE(page.GetHost()->GetShownText().empty());
    for (int id : {CReportPage::kPrintButton, CReportPage::kPreviewButton, CReportPage::kSaveButton})
        EXPECT_TRUE(IsButtonEnabled(page, id)) << id;

    auto task = SolvedTask("纸箱", "20尺柜");
    page.Refresh(*task);
    ASSERT_TRUE(WaitPageLoaded(*page.GetHost()));
    const std::string text = RunPageScript(*page.GetHost(), "document.body.innerText");
    EXPECT_NE(text.find("纸箱"), std::string::npos);
    EXPECT_NE(text.find("20尺柜"), std::string::npos);
    for (int id : {CReportPage::kPrintButton, CReportPage::kPreviewButton, CReportPage::kSaveButton})
        EXPECT_TRUE(IsButtonEnabled(page, id)) << id;
    // The report lives in the page's own folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(page.GetReportFolder() + "/PVTH.htm"));
    EXPECT_NE(page.GetReportFolder(), CTempHtmlPage::GetPrivateTempFolder());
}

TEST_F(ReportPageTest, TheButtonsCallTheHostWithTheReportsHeaderAndFooter)
{
    HostCalls calls;
    CResultPagesView& view = OpenView(&calls);
    for (int id : {CReportPage::kPrintButton, CReportPage::kPreviewButton, CReportPage::kSaveButton})
        Press(*view.reportPage, id);
    // One recorded call per press, in press order. Print and preview get different header strings,
    // and preview's footer is empty.
    const std::vector<std::string> expected = {"Print(1, &b&b&p/&P, &b&b)", "PrintPreview(&b&p/&P, )", "SaveAs()"};
    EXPECT_EQ(calls.calls, expected);
}

TEST_F(ReportPageTest, APreviewRefusedAtALoadStaysOff)
{
    HostCalls calls;
    // With refusePreview set, the host refuses the preview, and the page turns the preview button
    // off once the load finishes.
    calls.refusePreview = true;
    CResultPagesView& view = OpenView(&calls);
    CReportPage& page = *view.reportPage;
    auto task = SolvedTask("纸箱", "20尺柜");
    page.Refresh(*task);
    ASSERT_TRUE(WaitFor([&] { return !IsButtonEnabled(page, CReportPage::kPreviewButton); }, kPageLoadLimit));
    EXPECT_TRUE(IsButtonEnabled(page, CReportPage::kPrintButton));
    EXPECT_TRUE(IsButtonEnabled(page, CReportPage::kSaveButton));

    // Even after the host would allow the preview again, a second refresh leaves the button off;
    // Settle gives any late re-enabling a chance to appear.
    calls.refusePreview = false;
    page.Refresh(*task);
    ASSERT_TRUE(WaitPageLoaded(*page.GetHost()));
    Settle(50);
    EXPECT_FALSE(IsButtonEnabled(page, CReportPage::kPreviewButton));
}

TEST_F(ReportPageTest, CancelledPrintOrSaveChangesNothingAndSaysNothing)
{
    CResultPagesView& view = OpenView();
    CReportPage& page = *view.reportPage;
    auto task = SolvedTask("纸箱", "20尺柜");
    page.Refresh(*task);
    ASSERT_TRUE(WaitPageLoaded(*page.GetHost()));
    const std::string shown = page.GetHost()->GetShownText();
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    // An empty answer stands for a cancelled save dialog.
    files.QueueAnswer(std::nullopt);
    // The print dialog is expected and answered with cancel.
    wxTEST_DIALOG(Press(page, CReportPage::kPrintButton), wxExpectAny(wxID_CANCEL));
    Press(page, CReportPage::kSaveButton);
    // The cancelled save asks exactly one file question and shows no message; the page and its
    // buttons stay as they were.
    EXPECT_EQ(files.GetQuestions().size(), 1u);
    EXPECT_TRUE(messages.GetRequests().empty());
    EXPECT_EQ(page.GetHost()->GetShownText(), shown);
    EXPECT_TRUE(page.GetHost()->IsPageLoaded());
    for (int id : {CReportPage::kPrintButton, CReportPage::kPreviewButton, CReportPage::kSaveButton})
        EXPECT_TRUE(IsButtonEnabled(page, id)) << id;
}

TEST_F(ReportPageTest, SavingWritesTheReportsBytesOrSaysItFailed)
{
    CResultPagesView& view = OpenView();
    CReportPage& page = *view.reportPage;
    auto task = SolvedTask("纸箱", "20尺柜");
    page.Refresh(*task);
    ASSERT_TRUE(WaitPageLoaded(*page.GetHost()));
    CTempFolder folder;
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    files.QueueAnswer(folder.File("报表.htm"));
    Press(page, CReportPage::kSaveButton);
    const std::string saved = ReadFile(folder.File("报表.htm"));
    // The saved file is the same bytes as the page's own report file, encoded as CP936 and
    // declared as gb2312.
    EXPECT_EQ(saved, ReadFile(page.GetReportFolder() + "/PVTH.htm"));
    EXPECT_NE(saved.find("charset=gb2312"), std::string::npos);
    EXPECT_NE(saved.find(Utf8ToCp936("纸箱")), std::string::npos) << "the file is CP936";
    EXPECT_TRUE(messages.GetRequests().empty());

    // A plain file where the chosen file's folder should be: the failure is said once.
    std::ofstream(folder.File("plain")) << "x";
    files.QueueAnswer(folder.File("plain/报表.htm"));
    Press(page, CReportPage::kSaveButton);
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    // Exactly one message, with string id 63292, and the plain file is left untouched.
    EXPECT_EQ(messages.GetRequests()[0].stringId, 63292);
    EXPECT_EQ(ReadFile(folder.File("plain")), "x");
    EXPECT_TRUE(page.GetHost()->IsPageLoaded());
    EXPECT_TRUE(IsButtonEnabled(page, CReportPage::kSaveButton));
}

TEST_F(ReportPageTest, TwoWindowsEachShowAndSaveTheirOwnReport)
{
    wxFrame* second = ShowTestFrame("报表 2", wxPoint(80, 80), wxSize(760, 560));
    CReportPage& first = *OpenView().reportPage;
    // The second view is built on the second frame, with no host calls.
    CReportPage& other = *OpenView(nullptr, second).reportPage;
    auto firstTask = SolvedTask("纸箱", "20尺柜");
    auto otherTask = SolvedTask("木箱", "40尺柜");
    first.Refresh(*firstTask);
    other.Refresh(*otherTask);
    ASSERT_TRUE(WaitPageLoaded(*first.GetHost()));
    ASSERT_TRUE(WaitPageLoaded(*other.GetHost()));
    const std::string firstText = RunPageScript(*first.GetHost(), "document.body.innerText");
    const std::string otherText = RunPageScript(*other.GetHost(), "document.body.innerText");
    // Each page shows only its own task's container name.
    EXPECT_NE(firstText.find("20尺柜"), std::string::npos);
    EXPECT_EQ(firstText.find("40尺柜"), std::string::npos);
    EXPECT_NE(otherText.find("40尺柜"), std::string::npos);

    CTempFolder folder;
    CScriptedFileQuestion files;
    files.QueueAnswer(folder.File("first.htm"));
    Press(first, CReportPage::kSaveButton);
    const std::string saved = ReadFile(folder.File("first.htm"));
    // The first page's save holds only the first report.
    EXPECT_NE(saved.find(Utf8ToCp936("20尺柜")), std::string::npos);
    EXPECT_EQ(saved.find(Utf8ToCp936("40尺柜")), std::string::npos);
    // The second view is torn down in the same order as in TearDown and then dropped, so TearDown
    // never touches the closed frame.
    views.back()->SetFrame(nullptr);
    CloseTestFrame(second);
    views.pop_back();
}

TEST_F(ReportPageTest, AReportThatCannotBeWrittenShowsAnEmptyPage)
{
    CResultPagesView& view = OpenView();
    CReportPage& page = *view.reportPage;
    auto task = SolvedTask("纸箱", "20尺柜");
    page.Refresh(*task);
    ASSERT_TRUE(WaitPageLoaded(*page.GetHost()));
    ASSERT_NE(RunPageScript(*page.GetHost(), "document.body.innerText").find("20尺柜"), std::string::npos);

    // The page's folder replaced by a plain file: no one can write the report there.
    const std::string folder = page.GetReportFolder();
    // The folder is swapped for a plain file of the same path, so the next refresh cannot write
    // its report.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "x";
    page.Refresh(*SolvedTask("木箱", "40尺柜"));
    ASSERT_TRUE(WaitPageLoaded(*page.GetHost()));
    // After the failed write, the page shows an empty document rather than the earlier report.
    EXPECT_EQ(RunPageScript(*page.GetHost(), "document.body.innerText"), "");
    EXPECT_TRUE(page.GetHost()->GetShownText().empty());
    // Removes the plain file the test made.
    std::filesystem::remove(folder);
}
}  // namespace

namespace
{
TEST_F(ReportPageTest, Screenshot)
{
    // The frame is enlarged before the view opens, because OpenView sizes the view to the frame's
    // client area.
    frame->SetClientSize(wxSize(1100, 640));
    CResultPagesView& view = OpenView();
    auto task = SolvedTask("纸箱", "20尺柜");
    view.reportPage->Refresh(*task);
    ASSERT_TRUE(WaitPageLoaded(*view.reportPage->GetHost()));
    // Extra settling time lets the loaded page render before the capture.
    Settle(300);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "report-page.png"));
}
}  // namespace
