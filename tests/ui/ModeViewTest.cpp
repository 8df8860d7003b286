/*
 * Opens tasks of four kinds in task windows under an MDI parent frame and checks the mode views on
 * them: the starting page and both splitter bars, the tree's top-level nodes, which page each tree
 * selection shows, the plan page's web view made only when first shown, print and preview offers
 * and the printed pages, and how change events reach one or all views of a task. Kinds() pairs
 * each kind's document and view factories with a function that adds one goods line and one
 * container; AddInputsAndResults then adds one loaded result per count. Each test gets a new
 * catalogue database in a temporary folder, and OpenTask must prepare the task before the view's
 * initial update so the view fills from it. A last test checks that the task view factory gives
 * each kind's tag its own view class.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/docmdi.h>
#include <wx/print.h>

#include "ResultPagesView.h"
#include "TaskWindowTemplate.h"
#include "UiHarness.h"
#include "app/GoodsPage.h"
#include "app/LoadTaskFrame.h"
#include "app/ModeViews.h"
#include "app/PlanPage.h"
#include "app/ReportPage.h"
#include "Browser/BrowserCtrl.h"
#include "app/TaskChangeEvents.h"
#include "app/TaskDocument.h"
#include "app/TaskTreeCtrl.h"
#include "app/TaskViewPrintout.h"
#include "app/TaskViews.h"
#include "tasks/TaskKinds.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "controls/CaptionBar.h"
#include "controls/SplitBar.h"
#include "presentation/ui/Plan3DWnd.h"
#include "support/CatalogueFixtures.h"
#include "support/TaskFixtures.h"
#include "support/TaskLineFixtures.h"
#include "support/TempFolder.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

// The views of the four kinds in task windows, as the shell makes them: a template per kind makes
// the document and the frame around its view.
namespace
{
// Built once on first use and shared by every kind and every result, so all tests place the same
// goods.
const CBoxData& Carton()
{
    static const CBoxData goods = MakeFullGoods("纸箱", 500, 400, 300);
    return goods;
}

// A loaded container named `name` with `blocks` single-box blocks in a row.
CLoadResult LoadedWith(const std::string& name, int blocks)
{
    // Each block is one carton, with the fifth argument stepping by 500.0, the carton's first
    // size: three blocks give 0, 500 and 1000.
    std::vector<CPlacedBlock> placed;
    for (int i = 0; i < blocks; ++i)
        placed.push_back(Block(Carton(), 1, 1, 1, 500.0 * i, 0, 0));
    return MakeResult(MakeContainer(name, 5898, 2352, 2393), placed);
}

// makeTask and makeView are handed to each kind's window template in SetUp; addInputs is called
// only through AddInputsAndResults.
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<CLoadTaskDoc>()> makeTask;
    std::function<CModeView*()> makeView;
    // One goods line (or the one goods) and one container.
    std::function<void(CLoadTaskDoc&)> addInputs;
};

const std::vector<Kind>& Kinds()
{
    // Tests index this table: 0 is MBMC and 2 is VLRT, and the screenshot names follow the same
    // order.
    static const std::vector<Kind> kinds = {
        {"MBMC", [] { return std::make_unique<CMBMCDoc>(); }, [] { return new CMBMCView; },
         [](CLoadTaskDoc& task) {
             // A reference dynamic_cast throws std::bad_cast if the template made another kind of
             // document, so a misordered table fails at once.
             auto& doc = dynamic_cast<CMBMCDoc&>(task);
             doc.goodsLines.Add(GoodsLine(Carton(), 40));
             doc.containerTypes.Add(Limit(MakeContainer("柜甲", 5898, 2352, 2393), -1));
         }},
        {"SBMC", [] { return std::make_unique<CSBMCDoc>(); }, [] { return new CSBMCView; },
         [](CLoadTaskDoc& task) {
             auto& doc = dynamic_cast<CSBMCDoc&>(task);
             doc.mode = CSBMCDoc::kModeGoods;
             doc.goods = Carton();
             doc.containers.Add(MakeContainer("柜甲", 5898, 2352, 2393));
         }},
        {"VLRT", [] { return std::make_unique<CVolRatioDoc>(); }, [] { return new CVolRatioView; },
         [](CLoadTaskDoc& task) {
             auto& doc = dynamic_cast<CVolRatioDoc&>(task);
             doc.goodsLines.Add(GoodsLine(Carton(), 40));
             doc.ratios.Add(1.0);
             doc.containers.Add(MakeContainer("柜甲", 5898, 2352, 2393));
         }},
        {"MBLF", [] { return std::make_unique<CMBLFDoc>(); }, [] { return new CMBLFView; },
         [](CLoadTaskDoc& task) {
             auto& doc = dynamic_cast<CMBLFDoc&>(task);
             doc.goodsLines.Add(GoodsLine(Carton(), 40));
             doc.openFlags.Add(0);
             doc.containerTypes.Add(Limit(MakeContainer("柜甲", 5898, 2352, 2393), 1));
         }},
    };
    return kinds;
}

// An invalid item gives empty text, so a missing selection compares unequal instead of asking the
// tree about a bad id.
wxString ItemText(CTaskTreeCtrl& tree, const wxTreeItemId& item)
{
    return item.IsOk() ? tree.GetItemText(item) : wxString();
}

// The texts of the root's direct children in tree order; callers compare the whole list, so an
// extra, missing or reordered top node fails.
std::vector<std::string> TopLevelTexts(CTaskTreeCtrl& tree)
{
    std::vector<std::string> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
         item = tree.GetNextChild(tree.GetRootItem(), cookie))
        texts.push_back(tree.GetItemText(item).utf8_string());
    return texts;
}

// Returns an invalid item when the parent has n or fewer children; Select then fails its
// assertion.
wxTreeItemId NthChild(CTaskTreeCtrl& tree, const wxTreeItemId& parent, int n)
{
    wxTreeItemIdValue cookie;
    wxTreeItemId item = tree.GetFirstChild(parent, cookie);
    for (int i = 0; i < n && item.IsOk(); ++i)
        item = tree.GetNextChild(parent, cookie);
    return item;
}

// Sends an update event through the view's handler chain: offered means some handler took the
// event and left it enabled.
bool IsOffered(wxView& view, int id)
{
    wxUpdateUIEvent update(id);
    return view.ProcessEvent(update) && update.GetEnabled();
}

// Skips a preview frame whose destruction is pending, so a frame already closed counts as gone.
wxPreviewFrame* FindPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto preview = dynamic_cast<wxPreviewFrame*>(window); preview && !preview->IsBeingDeleted())
            return preview;
    return nullptr;
}

class ModeViewTest : public testing::Test
{
protected:
    // A fresh catalogue is opened as the global database before any window is made, and closed
    // again in TearDown after the windows.
    void SetUp() override
    {
        ASSERT_TRUE(OpenCatalogue(theDatabase, MakeCatalogue(folder, {SchemaScript()})));
        manager = new wxDocManager;
        mainFrame = new wxDocMDIParentFrame(manager, nullptr, wxID_ANY, wxString::FromUTF8("装柜"), wxPoint(20, 20),
                                            wxSize(1000, 760));
        // One template per kind in Kinds() order, so templates[k] belongs to Kinds()[k].
        for (const Kind& kind : Kinds())
            templates.push_back(
                new CTaskWindowTemplate<CModeView>(manager, mainFrame, kind.name, kind.makeTask, kind.makeView));
        mainFrame->Show();
        SettleAfterFirstShow();
    }
    void TearDown() override
    {
        // A preview left open, for instance by a failed expectation, is destroyed before the task
        // windows close.
        if (FindPreview() != nullptr)
            FindPreview()->Destroy();
        CloseTaskWindows(manager, mainFrame);
        theDatabase.Close();
    }

    // A task of the kind, prepared as a file would leave it, in a new window after its initial
    // update.
    CModeView* OpenTask(int kindIndex, const std::function<void(CLoadTaskDoc&)>& prepare = {})
    {
        // wxDOC_NEW makes an empty document; the template remembers the last view it made, which
        // stays null if no view was made.
        auto document = dynamic_cast<CTaskDocument*>(templates[kindIndex]->CreateDocument(wxString(), wxDOC_NEW));
        if (document == nullptr || templates[kindIndex]->lastView == nullptr)
            return nullptr;
        task = document->GetTask();
        // The task is changed before OnInitialUpdate, as loading a file would leave it, so the
        // view builds its tree and pages from the prepared data.
        if (prepare)
            prepare(*task);
        CModeView* view = templates[kindIndex]->lastView;
        // The main window gives the new window its size once the loop runs.
        WaitFor([view] { return view->GetPanel()->GetClientSize().x > 200; });
        panelWidthAtStart = view->GetPanel()->GetClientSize().x;
        view->OnInitialUpdate();
        // Read straight after the initial update, before idle time can lay the view out again.
        barAtStart = view->GetSplitBar()->GetPosition().x;
        Settle(50);
        return view;
    }

    // A second window on the same task.
    CModeView* OpenSecondView(int kindIndex, CModeView& first)
    {
        // CreateView on the first window's document opens a second view of the same task; lastView
        // now names the new view.
        if (templates[kindIndex]->CreateView(first.GetDocument(), 0) == nullptr)
            return nullptr;
        CModeView* view = templates[kindIndex]->lastView;
        WaitFor([view] { return view->GetPanel()->GetClientSize().x > 200; });
        view->OnInitialUpdate();
        Settle(50);
        return view;
    }

    // Results are named by their 1-based position and each count in blocksPerContainer gives that
    // result its block count, e.g. {3, 2} gives 柜1 with three blocks and 柜2 with two.
    static void AddInputsAndResults(int kindIndex, CLoadTaskDoc& task, const std::vector<int>& blocksPerContainer)
    {
        Kinds()[kindIndex].addInputs(task);
        int i = 0;
        for (int blocks : blocksPerContainer)
            task.GetResults().Add(LoadedWith("柜" + std::to_string(++i), blocks));
    }

    static void Select(CTaskTreeCtrl& tree, const wxTreeItemId& item)
    {
        // A failed ASSERT here only returns from Select; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(item.IsOk());
        tree.SelectItem(item);
    }

    // Declared first, so it is destroyed after every other member of the fixture.
    CTempFolder folder;
    wxDocManager* manager = nullptr;
    wxDocMDIParentFrame* mainFrame = nullptr;
    std::vector<CTaskWindowTemplate<CModeView>*> templates;
    // The task of the window last opened by OpenTask, for tests that change the document directly.
    CLoadTaskDoc* task = nullptr;
    int panelWidthAtStart = 0;
    int barAtStart = 0;
};

TEST_F(ModeViewTest, ANewTaskShowsTheGoodsPageWithBothBarsInPlace)
{
    for (int k = 0; k < static_cast<int>(Kinds().size()); ++k)
    {
        SCOPED_TRACE(Kinds()[k].name);
        CModeView* view = OpenTask(k);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kGoodsPage);
        EXPECT_TRUE(view->GetGoodsPage()->IsShown());
        EXPECT_EQ(view->GetCaption()->GetText(), wxString::FromUTF8("货物"));
        EXPECT_GT(panelWidthAtStart, 200);
        // A quarter of the panel width less its two 4 px margins, minus 4: for a panel 800 wide,
        // 0.25 × 792 = 198, so 194.
        EXPECT_EQ(barAtStart, static_cast<int>(0.25 * (panelWidthAtStart - 8)) - 4);
        // Half the screen down, or higher where the page first laid out had no room for it
        // there: always within the bar's limits.
        const CSplitBar& goodsBar = *view->GetGoodsPage()->GetSplitBar();
        // Half the display height less 4: on a display 1080 high the goods page's bar sits at 536
        // or above.
        EXPECT_LE(goodsBar.GetPosition().y, static_cast<int>(0.5 * wxGetDisplaySize().y) - 4);
        EXPECT_GE(goodsBar.GetPosition().y, goodsBar.GetMinimum());
        // The bar's 8 px thickness must fit below its maximum.
        EXPECT_LE(goodsBar.GetPosition().y, goodsBar.GetMaximum() - 8);
        EXPECT_EQ(TopLevelTexts(*view->GetTree()), (std::vector<std::string>{"货物", "集装箱"}));
        // The loop's idle time leaves the page as it is.
        Settle(100);
        EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kGoodsPage);
        // Forced closing between kinds leaves each kind's window alone under the parent frame.
        manager->CloseDocuments(true);
        Settle(50);
    }
}

TEST_F(ModeViewTest, ASavedTaskWithResultsOpensOnTheGoodsPageWithReportAndPlans)
{
    for (int k = 0; k < static_cast<int>(Kinds().size()); ++k)
    {
        SCOPED_TRACE(Kinds()[k].name);
        CModeView* view = OpenTask(k, [k](CLoadTaskDoc& t) { AddInputsAndResults(k, t, {3, 2}); });
        ASSERT_NE(view, nullptr);
        Settle(100);
        EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kGoodsPage);
        EXPECT_EQ(view->GetCaption()->GetText(), wxString::FromUTF8("货物"));
        // With results the tree adds the report and plans nodes after goods and containers, in
        // that order.
        EXPECT_EQ(TopLevelTexts(*view->GetTree()), (std::vector<std::string>{"货物", "集装箱", "报表", "装柜方案"}));
        CTaskTreeCtrl& tree = *view->GetTree();
        EXPECT_EQ(tree.GetChildrenCount(tree.FindRoot(kGoodsRootNode)), 1u);
        EXPECT_EQ(tree.GetChildrenCount(tree.FindRoot(kContainerRootNode)), 1u);
        // Passing false counts only direct children: one plan node per result, not their steps.
        EXPECT_EQ(tree.GetChildrenCount(tree.FindRoot(kPlanRootNode), false), 2u);
        manager->CloseDocuments(true);
        Settle(50);
    }
}

TEST_F(ModeViewTest, ATreeSelectionShowsItsPage)
{
    CModeView* view = OpenTask(0, [](CLoadTaskDoc& t) { AddInputsAndResults(0, t, {3, 5}); });
    ASSERT_NE(view, nullptr);
    CTaskTreeCtrl& tree = *view->GetTree();
    const wxTreeItemId plans = tree.FindRoot(kPlanRootNode);
    // The second plan node, used twice below: once as a container and once as the parent of a
    // step.
    const wxTreeItemId second = NthChild(tree, plans, 1);
    struct Case
    {
        const char* what;
        wxTreeItemId item;
        int page;
        const char* container;  // shown on the plan page, or nullptr for none
        int step;
    };
    // The cases run in order on one view, so each selection leaves a different page than the one
    // before; a step of -1 means the whole container is drawn rather than one of its steps.
    const Case cases[] = {
        {"goods line", NthChild(tree, tree.FindRoot(kGoodsRootNode), 0), CLoadTaskView::kGoodsPage, nullptr, 0},
        {"containers root", tree.FindRoot(kContainerRootNode), CLoadTaskView::kContainersPage, nullptr, 0},
        {"plans root", plans, CLoadTaskView::kPlanPage, "柜1", -1},
        {"report", tree.FindRoot(kReportNode), CLoadTaskView::kReportPage, nullptr, 0},
        {"goods root", tree.FindRoot(kGoodsRootNode), CLoadTaskView::kGoodsPage, nullptr, 0},
        {"second container", second, CLoadTaskView::kPlanPage, "柜2", -1},
        {"container", NthChild(tree, tree.FindRoot(kContainerRootNode), 0), CLoadTaskView::kContainersPage, nullptr, 0},
        {"its third step", NthChild(tree, second, 2), CLoadTaskView::kPlanPage, "柜2", 2},
    };
    // Indexed by page number; index 0 is never a page here.
    const char* const titles[] = {"", "货物", "集装箱", "报表", "装柜方案"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Select(tree, c.item);
        EXPECT_EQ(view->GetCurrentPage(), c.page);
        EXPECT_TRUE(view->GetPageWnd(c.page)->IsShown());
        EXPECT_EQ(view->GetCaption()->GetText(), wxString::FromUTF8(titles[c.page]));
        // Only plan cases name a container; the others stop after the page and caption checks.
        if (c.container == nullptr)
            continue;
        const CLoadResult* shown = view->GetPlanPage()->GetShownResult();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->container.NAME, c.container);
        EXPECT_EQ(view->GetPlanPage()->GetPlanWnd()->GetDrawState().step, c.step);
        // The figures pane shows the same container or step (its text is written asynchronously).
        const std::string expected = c.step < 0 ? std::string(c.container) : "装柜步骤\t" + std::to_string(c.step + 1);
        std::string pane;
        // The long timeout covers the web view starting up for the first plan shown.
        EXPECT_TRUE(WaitFor(
            [&] {
                pane = RunPageScript(*view->GetPlanPage()->GetHost(), "document.body ? document.body.innerText : ''");
                return pane.find(expected) != std::string::npos;
            },
            60000))
            << pane;
    }
}

// Every web view made and destroyed leaves memory behind: a task window makes the plan page's
// only when the user first looks at the plans.
TEST_F(ModeViewTest, ThePlanPageMakesItsWebViewWhenFirstShown)
{
    CModeView* view = OpenTask(0, [](CLoadTaskDoc& t) { AddInputsAndResults(0, t, {3}); });
    ASSERT_NE(view, nullptr);
    CBrowserCtrl& plan = *view->GetPlanPage()->GetHost();
    CTaskTreeCtrl& tree = *view->GetTree();
    Select(tree, tree.FindRoot(kReportNode));
    ASSERT_TRUE(WaitPageLoaded(*view->GetReportPage()->GetHost()));
    // Waits a full second for a web view that must not appear while only the report has been
    // shown.
    EXPECT_FALSE(WaitFor([&] { return plan.GetWebView() != nullptr; }, 1000));

    Select(tree, tree.FindRoot(kPlanRootNode));
    ASSERT_TRUE(WaitPageLoaded(plan));
    // Once loaded, the plan page's text names the first result's container.
    EXPECT_NE(RunPageScript(plan, "document.body.innerText").find("柜1"), std::string::npos);
}

TEST_F(ModeViewTest, NodeIndicesOutsideTheResultsShowThePlanPageAndReadNothing)
{
    CModeView* view = OpenTask(0, [](CLoadTaskDoc& t) { AddInputsAndResults(0, t, {3}); });
    ASSERT_NE(view, nullptr);
    CTaskTreeCtrl& tree = *view->GetTree();
    const wxTreeItemId plans = tree.FindRoot(kPlanRootNode);
    wxWindow* owner = tree.GetOwnerWnd();
    // With one result of three blocks, container 1, container -1, container 7, step 3 (blocks run
    // 0 to 2) and step -5 all lie outside the results; AppendItem below hands each node to the
    // tree as its item data.
    const std::vector<std::pair<const char*, CTaskTreeNode*>> nodes = {
        {"container past the end", new CPlanNode(owner, 1)},
        {"negative container", new CPlanNode(owner, -1)},
        {"step of a container past the end", new CPlanStepNode(owner, 0, 7)},
        {"step past the last block", new CPlanStepNode(owner, 3, 0)},
        {"negative step", new CPlanStepNode(owner, -5, 0)},
    };
    for (const auto& [what, node] : nodes)
    {
        SCOPED_TRACE(what);
        const wxTreeItemId item = tree.AppendItem(plans, wxString::FromUTF8(what), -1, -1, node);
        // Leaving the plans and clearing the page makes it start empty, so a result left by the
        // previous case cannot pass the null check.
        Select(tree, tree.FindRoot(kGoodsRootNode));
        view->GetPlanPage()->ClearResult();
        Select(tree, item);
        EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kPlanPage);
        EXPECT_EQ(view->GetPlanPage()->GetShownResult(), nullptr);
    }
}

TEST_F(ModeViewTest, ASolveWithAStepSelectedLeavesTheReportCurrentAndThePlanPageEmpty)
{
    CModeView* view = OpenTask(0, [](CLoadTaskDoc& t) { AddInputsAndResults(0, t, {3}); });
    ASSERT_NE(view, nullptr);
    CTaskTreeCtrl& tree = *view->GetTree();
    // The second step under the first plan: the plan page then shows that container.
    Select(tree, NthChild(tree, NthChild(tree, tree.FindRoot(kPlanRootNode), 0), 1));
    ASSERT_EQ(view->GetCurrentPage(), CLoadTaskView::kPlanPage);
    ASSERT_NE(view->GetPlanPage()->GetShownResult(), nullptr);

    // What a Solve ends with: new results, then every view refreshed.
    task->GetResults().RemoveAll();
    task->GetResults().Add(LoadedWith("柜新", 2));
    for (CTaskDocView* each : task->GetViews())
        each->RefreshAll();
    ASSERT_GT(task->GetResults().GetSize(), 0);
    // Refreshing while a plan step is shown moves the view to the report page.
    EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kReportPage);
    // The tree's idle time would pick the deleted step's parent; the page stays.
    Settle(200);
    EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kReportPage);
    EXPECT_EQ(view->GetCaption()->GetText(), wxString::FromUTF8("报表"));
    EXPECT_EQ(view->GetPlanPage()->GetShownResult(), nullptr);
    EXPECT_EQ(ItemText(tree, tree.GetSelection()), wxString::FromUTF8("报表"));
    // Choosing a plan afterwards still works.
    Select(tree, tree.FindRoot(kPlanRootNode));
    EXPECT_EQ(view->GetCurrentPage(), CLoadTaskView::kPlanPage);
    EXPECT_NE(view->GetPlanPage()->GetShownResult(), nullptr);
}

TEST_F(ModeViewTest, PrintAndPreviewAreOfferedOnlyForAShownLoadedContainer)
{
    CModeView* view = OpenTask(2, [](CLoadTaskDoc& t) { AddInputsAndResults(2, t, {3}); });
    ASSERT_NE(view, nullptr);
    CTaskTreeCtrl& tree = *view->GetTree();
    struct Case
    {
        const char* what;
        std::function<void()> go;
        bool offered;
    };
    // Run in order on one view: clearing the result in the fifth case keeps the plan page current
    // but empty, and the step case after it loads a container again.
    const Case cases[] = {
        {"goods page", [&] { Select(tree, tree.FindRoot(kGoodsRootNode)); }, false},
        {"containers page", [&] { Select(tree, tree.FindRoot(kContainerRootNode)); }, false},
        {"report page", [&] { Select(tree, tree.FindRoot(kReportNode)); }, false},
        {"plan page showing a container", [&] { Select(tree, tree.FindRoot(kPlanRootNode)); }, true},
        {"plan page showing nothing", [&] { view->GetPlanPage()->ClearResult(); }, false},
        {"a step", [&] { Select(tree, NthChild(tree, NthChild(tree, tree.FindRoot(kPlanRootNode), 0), 0)); }, true},
        {"back to the goods", [&] { Select(tree, tree.FindRoot(kGoodsRootNode)); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.go();
        EXPECT_EQ(IsOffered(*view, CLoadTaskView::kPrintCommand), c.offered);
        EXPECT_EQ(IsOffered(*view, CLoadTaskView::kPrintPreviewCommand), c.offered);
        CPrintInfo info;
        // OnPreparePrinting agrees with the update events: it succeeds exactly when print and
        // preview are offered.
        EXPECT_EQ(view->OnPreparePrinting(info), c.offered);
    }
    // Not offered: the command shows no preview.
    wxCommandEvent preview(wxEVT_MENU, CLoadTaskView::kPrintPreviewCommand);
    // The last case left the goods page current, so this preview is not offered.
    view->ProcessEvent(preview);
    Settle(50);
    EXPECT_EQ(FindPreview(), nullptr);
}

TEST_F(ModeViewTest, NineBlocksPrintFivePagesThatRenderToABitmap)
{
    CModeView* view = OpenTask(0, [](CLoadTaskDoc& t) { AddInputsAndResults(0, t, {9}); });
    ASSERT_NE(view, nullptr);
    Select(*view->GetTree(), NthChild(*view->GetTree(), view->GetTree()->FindRoot(kPlanRootNode), 0));
    CPrintInfo info;
    // The printout takes its page range from the info OnPreparePrinting fills: pages 1 to 5, and
    // no page 6.
    ASSERT_TRUE(view->OnPreparePrinting(info));
    EXPECT_EQ(info.minPage, 1);
    EXPECT_EQ(info.maxPage, 5);

    CTaskViewPrintout printout(*view, info, wxString::FromUTF8("打印"));
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 5);
    EXPECT_FALSE(printout.HasPage(6));
    const wxSize page(595, 842);  // A4 at 72 dots an inch
    for (int p = 1; p <= 5; ++p)
    {
        SCOPED_TRACE(p);
        // A 24-bit bitmap cleared to white, so any dark pixel drawn on it counts as ink.
        wxBitmap bitmap(page, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPPIPrinter(72, 72);
        printout.SetPaperRectPixels(wxRect(page));
        EXPECT_TRUE(printout.OnPrintPage(p));
        // The bitmap is released from the DC before it is read into an image.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        int ink = 0;
        // Samples every second pixel each way, a quarter of the page, counting those with red
        // under 128; more than 50 means the page was drawn.
        for (int y = 0; y < image.GetHeight(); y += 2)
            for (int x = 0; x < image.GetWidth(); x += 2)
                ink += image.GetRed(x, y) < 128;
        EXPECT_GT(ink, 50) << "the page is drawn";
        if (p == 1)
            SaveImagePng(image, ShotPath() + "h20c-printed-page1.png");
    }
}

TEST_F(ModeViewTest, AGoodsChangeRefillsEveryViewAContainerChangeOnlyItsOwn)
{
    CModeView* first = OpenTask(0);
    ASSERT_NE(first, nullptr);
    CModeView* second = OpenSecondView(0, *first);
    ASSERT_NE(second, nullptr);
    auto& doc = dynamic_cast<CMBMCDoc&>(*task);
    for (CModeView* view : {first, second})
    {
        EXPECT_EQ(view->GetTree()->GetChildrenCount(view->GetTree()->FindRoot(kGoodsRootNode)), 0u);
        EXPECT_EQ(view->GetTree()->GetChildrenCount(view->GetTree()->FindRoot(kContainerRootNode)), 0u);
    }

    doc.goodsLines.Add(GoodsLine(Carton(), 10));
    doc.containerTypes.Add(Limit(MakeContainer("柜甲", 5898, 2352, 2393), -1));
    // The goods change is queued for the document and so reaches every view; the container change
    // is queued for the second view only.
    QueueGoodsChanged(doc);
    QueueContainersChanged(second);
    // Nothing has changed in either tree yet: the queued events are handled only once the loop
    // runs.
    EXPECT_EQ(first->GetTree()->GetChildrenCount(first->GetTree()->FindRoot(kGoodsRootNode)), 0u)
        << "the views hear of it once the loop runs";
    // Once the second view shows its container, the checks below expect both views to have the
    // goods line.
    ASSERT_TRUE(WaitFor([&] {
        return second->GetTree()->GetChildrenCount(second->GetTree()->FindRoot(kContainerRootNode)) == 1u;
    }));
    for (CModeView* view : {first, second})
    {
        CTaskTreeCtrl& tree = *view->GetTree();
        const wxTreeItemId line = NthChild(tree, tree.FindRoot(kGoodsRootNode), 0);
        EXPECT_EQ(ItemText(tree, line), wxString::FromUTF8("纸箱"));
    }
    // The first view never got the container event, so its containers root stays empty although
    // the document now has a container.
    EXPECT_EQ(first->GetTree()->GetChildrenCount(first->GetTree()->FindRoot(kContainerRootNode)), 0u);
    // Without results the tree still has only its first two nodes.
    EXPECT_EQ(TopLevelTexts(*first->GetTree()), (std::vector<std::string>{"货物", "集装箱"}));
}

TEST_F(ModeViewTest, ScreenshotsOfSolvedTasksAndAPrintPreview)
{
    // In Kinds() order, so names[k] names the screenshot of Kinds()[k].
    const char* const names[] = {"many-goods", "single-goods", "volume-ratio", "open-quantity"};
    for (int k = 0; k < static_cast<int>(Kinds().size()); ++k)
    {
        SCOPED_TRACE(Kinds()[k].name);
        CModeView* view = OpenTask(k, [k](CLoadTaskDoc& t) { AddInputsAndResults(k, t, {9, 4}); });
        ASSERT_NE(view, nullptr);
        CTaskTreeCtrl& tree = *view->GetTree();
        tree.ExpandAll();
        Select(tree, NthChild(tree, tree.FindRoot(kPlanRootNode), 0));
        Settle(300);
        EXPECT_TRUE(SaveWindowPng(*mainFrame, std::string(ShotPath() + "h20c-view-") + names[k] + ".png"));
        // Only the first kind's preview is captured.
        if (k == 0)
        {
            wxCommandEvent preview(wxEVT_MENU, CLoadTaskView::kPrintPreviewCommand);
            view->ProcessEvent(preview);
            ASSERT_TRUE(WaitFor([] { return FindPreview() != nullptr; }));
            wxPreviewFrame* frame = FindPreview();
            // The preview is sized before capture so the shot always has the same size.
            frame->SetSize(wxSize(700, 900));
            Settle(400);
            EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "h20c-print-preview.png"));
            // Waits until the preview is gone so the next kind opens without it.
            frame->Close(true);
            EXPECT_TRUE(WaitFor([] { return FindPreview() == nullptr; }));
        }
        manager->CloseDocuments(true);
        Settle(50);
    }
}
}  // namespace

namespace
{
// Each tag must map to a non-negative kind index, and CreateTaskView must build the view class of
// that kind; the unique_ptr owns and deletes each view.
TEST(TaskViewsFactory, EachKindOfTaskGetsItsOwnView)
{
    const std::vector<std::pair<std::string, std::function<bool(CLoadTaskView*)>>> expected = {
        {"MBMC", [](CLoadTaskView* v) { return dynamic_cast<CMBMCView*>(v) != nullptr; }},
        {"SBMC", [](CLoadTaskView* v) { return dynamic_cast<CSBMCView*>(v) != nullptr; }},
        {"VLRT", [](CLoadTaskView* v) { return dynamic_cast<CVolRatioView*>(v) != nullptr; }},
        {"MBLF", [](CLoadTaskView* v) { return dynamic_cast<CMBLFView*>(v) != nullptr; }},
    };
    for (const auto& [tag, isItsView] : expected)
    {
        SCOPED_TRACE(tag);
        const int index = FindTaskKind(tag);
        ASSERT_GE(index, 0);
        std::unique_ptr<CLoadTaskView> view(CreateTaskView(index));
        EXPECT_TRUE(isItsView(view.get()));
    }
}
}  // namespace
