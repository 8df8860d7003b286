/*
 * Builds task windows the way the shell does and checks them through the template, the frame and a
 * view holding a real many-goods tree. SetUp makes a manager, an MDI main frame and a
 * CTaskWindowTemplate whose task and view factories give a CMBMCDoc and a CTreeTaskView. It then
 * has the manager create a new document, which runs the template's DoCreateDocument and
 * CreateView, and keeps the view the template made last. TearDown closes every task, then the
 * frame, then the manager, letting events run between the steps.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/docmdi.h>

#include "Element/LoadResult.h"
#include "TaskWindowTemplate.h"
#include "UiHarness.h"
#include "app/LoadTaskFrame.h"
#include "app/LoadTaskView.h"
#include "app/TaskDocument.h"
#include "app/TaskTrees.h"
#include "support/PlanFixtures.h"
#include "tasks/MBMCDoc.h"

// The task window as the shell makes it: a template makes the document, the frame around a
// view, and the view with a real task tree.
namespace
{
// A view with the many-goods tree; it notes the node type of every selection that reaches it.
class CTreeTaskView : public CLoadTaskView
{
public:
    CTreeTaskView()
    {
        // Selections on items that have no tree node are not recorded, so selectedTypes holds only
        // real node types, in the order they arrived.
        Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
            if (CTaskTreeNode* node = tree->GetNode(event.GetItem()))
                selectedTypes.push_back(node->GetType());
        });
    }
    // The template calls this through CTreeTaskView, so the tree is added to the panel only after
    // the base view's windows exist; a base failure stops the frame from being made.
    bool CreateWindows(wxWindow* parent)
    {
        if (!CLoadTaskView::CreateWindows(parent))
            return false;
        tree = new CMBMCTree(GetPanel());
        return true;
    }
    CMBMCTree* tree = nullptr;
    std::vector<int> selectedTypes;
};

class TaskWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        manager = new wxDocManager;
        mainFrame = new wxDocMDIParentFrame(manager, nullptr, wxID_ANY, wxString::FromUTF8("装柜"), wxPoint(30, 30),
                                            wxSize(700, 500));
        taskTemplate = new CTaskWindowTemplate<CTreeTaskView>(
            manager, mainFrame, "task", [] { return std::make_unique<CMBMCDoc>(); }, [] { return new CTreeTaskView; });
        mainFrame->Show();
        SettleAfterFirstShow();
        document = dynamic_cast<CTaskDocument*>(manager->CreateDocument(wxString(), wxDOC_NEW));
        ASSERT_NE(document, nullptr);
        // The template sets lastView only when CreateView succeeded, so a null here means the
        // window was not made.
        view = taskTemplate->lastView;
        ASSERT_NE(view, nullptr);
        Settle(100);
    }
    void TearDown() override
    {
        CloseTaskWindows(manager, mainFrame);
    }

    wxDocManager* manager = nullptr;
    wxDocMDIParentFrame* mainFrame = nullptr;
    CTaskWindowTemplate<CTreeTaskView>* taskTemplate = nullptr;
    CTaskDocument* document = nullptr;
    CTreeTaskView* view = nullptr;
};

TEST_F(TaskWindowTest, TheViewJoinsItsTaskInAFrameTitledByTheDocument)
{
    const std::vector<CTaskDocView*> joined = {view};
    EXPECT_EQ(document->GetTask()->GetViews(), joined);
    auto frame = dynamic_cast<CLoadTaskFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(view->GetPanel()->GetParent(), frame);
    EXPECT_EQ(frame->GetTitle(), document->GetUserReadableName());
    EXPECT_FALSE(frame->GetTitle().empty());
    // A document saved under a new name retitles its window.
    document->SetTitle(wxString::FromUTF8("冷柜"));
    document->SetFilename(wxString::FromUTF8("/tmp/冷柜.pvf"), true);
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("冷柜"));
}

TEST_F(TaskWindowTest, ClosingAFrameTakesItsViewOutOfTheTask)
{
    CTreeTaskView* first = view;
    // Calling the template directly puts a second frame and view on the same document, so the task
    // has two views before one of them is closed.
    ASSERT_NE(taskTemplate->CreateView(document, 0), nullptr);
    CTreeTaskView* second = taskTemplate->lastView;
    ASSERT_EQ(document->GetTask()->GetViews().size(), 2u);

    ASSERT_TRUE(first->GetFrame()->Close());
    // The first view leaves the document only once its close has been processed by the event loop,
    // so the test waits for that instead of checking at once.
    ASSERT_TRUE(WaitFor([&] { return document->GetViewsVector().size() == 1; }));
    const std::vector<CTaskDocView*> left = {second};
    EXPECT_EQ(document->GetTask()->GetViews(), left);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u) << "the other window keeps the task open";
}

TEST_F(TaskWindowTest, SelectingTreeNodesReachesTheView)
{
    CResultArray results;
    CLoadResult loaded = MakeLoaded(5898, 2352, 2393, 0xC8C8C8);
    const CBoxData goods = MakeGoods("纸箱", 500, 400, 300, 0x3C78B4);
    AddBlock(loaded, goods, 0, 1, 1, 1, 0, 0, 0);
    AddBlock(loaded, goods, 0, 1, 1, 1, 500, 0, 0);
    results.Add(loaded);
    view->tree->FillGoodsSection(CTaskGoodsArray());
    view->tree->FillPlanSection(results);
    view->PlaceSplitBar();
    Settle(50);
    EXPECT_GT(view->tree->GetSize().x, 20) << "the view lays its tree out";

    const wxTreeItemId plans = view->tree->FindRoot(kPlanRootNode);
    ASSERT_TRUE(plans.IsOk());
    wxTreeItemIdValue cookie;
    const wxTreeItemId container = view->tree->GetFirstChild(plans, cookie);
    const wxTreeItemId secondStep = view->tree->GetLastChild(container);
    // The four items are selected in this order, and the expected types below follow the same
    // order; the tree's last child under the container is taken to be a plan step.
    for (const wxTreeItemId& item : {plans, container, secondStep, view->tree->FindRoot(kGoodsRootNode)})
        view->tree->SelectItem(item);
    const std::vector<int> expected = {kPlanRootNode, kPlanNode, kPlanStepNode, kGoodsRootNode};
    // Waiting for at least four entries and then comparing the whole list also catches extra or
    // repeated selection events.
    EXPECT_TRUE(WaitFor([&] { return view->selectedTypes.size() >= expected.size(); }));
    EXPECT_EQ(view->selectedTypes, expected);
}
}  // namespace
