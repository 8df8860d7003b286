/*
 * Builds each of the four task tree controls from small fixture data and compares the result with
 * an expected outline. Helpers make named goods, sets, containers and loaded results. Outline
 * flattens a tree into one string per item, so a whole tree compares in a single EXPECT_EQ. Each
 * Fill call sets one section under its root. The tests check which roots appear, that refilling
 * keeps roots and their order, what nodes carry and who owns them, that nodes are deleted with the
 * window, the image list, and that expanded plan steps are visible on screen.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"
#include "UiHarness.h"
#include "app/TaskTrees.h"
#include "support/PlanFixtures.h"
#include "support/TaskLineFixtures.h"
#include "tasks/SBMCDoc.h"

namespace
{
CBoxData Goods(const std::string& name)
{
    // Starts from the defaults CBoxData::InitNew gives and sets only the name.
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = name;
    return goods;
}

CGoodsSet Set(const std::string& name)
{
    // Only the name is set; nothing else in the set is filled in.
    CGoodsSet set;
    set.SET_NAME = name;
    return set;
}

CContainerData Container(const std::string& name)
{
    // Starts from CContainerData::InitNew. The identifier test below asserts that this gives the
    // record a non-null ID.
    CContainerData container;
    CContainerData::InitNew(container);
    container.NAME = name;
    return container;
}

CContainerLimitArray ContainerTypes(const std::vector<CContainerData>& containers)
{
    // Wraps each container as a CContainerLimit with nothing else set. This is the form the
    // many-goods and open-quantity trees take for their container section.
    CContainerLimitArray types;
    for (const CContainerData& container : containers)
    {
        CContainerLimit type;
        type.container = container;
        types.Add(type);
    }
    return types;
}

CContainerArray Containers(const std::vector<std::string>& names)
{
    // A plain container array, the form the volume-ratio and single-goods trees take.
    CContainerArray containers;
    for (const std::string& name : names)
        containers.Add(Container(name));
    return containers;
}

// Loaded containers with the given numbers of placed blocks, named after their container.
CResultArray Results(const std::vector<std::pair<std::string, int>>& loaded)
{
    CResultArray results;
    for (const auto& [name, blocks] : loaded)
    {
        // Every result is the same fixed-size grey container, renamed below.
        CLoadResult result = MakeLoaded(5898, 2352, 2393, MakeColour(200, 200, 200));
        result.container.NAME = name;
        const CBoxData goods = MakeGoods("box", 500, 400, 300, MakeColour(180, 120, 60));
        // One 500 by 400 by 300 box per block, laid 500 apart along x. For example, {"20尺柜", 3}
        // gives blocks at x 0, 500 and 1000, and each block later appears as one step under its
        // plan.
        for (int k = 0; k < blocks; ++k)
            AddBlock(result, goods, 0, 1, 1, 1, 500.0 * k, 0, 0);
        results.Add(result);
    }
    return results;
}

CTaskGoodsArray GoodsLines()
{
    // One goods line with quantity 10 and one set line with quantity 2, so a tree lists one goods
    // item and one set item.
    CTaskGoodsArray lines;
    lines.Add(GoodsLine(Goods("纸箱"), 10));
    lines.Add(SetLine(Set("套装"), 2));
    return lines;
}

// The tree as lines: indent per level, text, image, node type and the node's two first ints.
std::vector<std::string> Outline(const CTaskTreeCtrl& tree)
{
    // Items are written depth-first, two spaces deeper per level. For example, the first plan at
    // depth 1 reads as two spaces, its text, then " |5 1007 0,0".
    std::vector<std::string> lines;
    // walk is a std::function so that the lambda can call itself for each child.
    std::function<void(const wxTreeItemId&, const std::string&)> walk = [&](const wxTreeItemId& parent,
                                                                              const std::string& indent) {
        wxTreeItemIdValue cookie;
        // Children are visited in display order through the cookie API, so the outline keeps
        // sibling order and a root that moved shows up as a changed line.
        for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk(); item = tree.GetNextChild(parent, cookie))
        {
            const CTaskTreeNode* node = tree.GetNode(item);
            std::string line = indent + tree.GetItemText(item).utf8_string() + " |" +
                               std::to_string(tree.GetItemImage(item)) + " " +
                               (node ? std::to_string(node->GetType()) : std::string("-"));
            // Only plan and plan-step nodes add their two first values, which hold the indexes the
            // expected lines check.
            if (node && (node->GetType() == kPlanNode || node->GetType() == kPlanStepNode))
                line += " " + std::to_string(node->values[0]) + "," + std::to_string(node->values[1]);
            // No expected line has this suffix, so each item in these cases must use the same
            // image whether selected or not.
            if (tree.GetItemImage(item, wxTreeItemIcon_Selected) != tree.GetItemImage(item))
                line += " (selected image differs)";
            lines.push_back(line);
            walk(item, indent + "  ");
        }
    };
    walk(tree.GetRootItem(), "");
    return lines;
}

// Step k (from 0) reads as number k + 1 in its text and carries k and resultIndex as its values.
// For example, Steps("    ", 2, 1) gives two depth-2 lines ending "0,1" and "1,1".
std::vector<std::string> Steps(const std::string& indent, int count, int resultIndex)
{
    std::vector<std::string> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back(indent + "第 " + std::to_string(k + 1) + " 步 |6 1008 " + std::to_string(k) + "," +
                        std::to_string(resultIndex));
    return lines;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
    // Concatenates the parts in order. The cases use it to splice Steps output between plan lines.
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TaskTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Most tests read only tree data, so the frame stays hidden unless a test shows it.
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("任务"), wxPoint(50, 50), wxSize(300, 500));
    }
    void TearDown() override
    {
        CloseTestFrame(frame);
    }
    wxFrame* frame = nullptr;
};

struct TreeCase
{
    // Label for SCOPED_TRACE. The builder makes and fills a tree under the given parent, and
    // expected holds the lines Outline should give.
    const char* name;
    std::function<CTaskTreeCtrl*(wxWindow*)> build;
    std::vector<std::string> expected;
};

TEST_F(TaskTreeTest, SectionsListWhatTheTaskHolds)
{
    // Captured by reference by the cases that use it. It outlives them because the loop below runs
    // in this scope.
    const CContainerData twenty = Container("20尺柜");
    const std::vector<TreeCase> cases = {
        {"a new many-goods task",
         [](wxWindow* parent) {
             // With empty goods, containers and results, only the goods and container roots
             // appear. Empty results add neither a report nor a plan section.
             auto* tree = new CMBMCTree(parent);
             tree->FillGoodsSection(CTaskGoodsArray());
             tree->FillContainerSection(CContainerLimitArray());
             tree->FillReportSection(CResultArray());
             tree->FillPlanSection(CResultArray());
             return tree;
         },
         {"货物 |0 1001", "集装箱 |1 1004"}},
        {"a solved many-goods task",
         [&](wxWindow* parent) {
             auto* tree = new CMBMCTree(parent);
             tree->FillGoodsSection(GoodsLines());
             tree->FillContainerSection(ContainerTypes({twenty}));
             // Two loaded containers with 3 and 5 blocks give two plans with values 0,0 and 1,0.
             // Their steps carry result index 0 and 1.
             const CResultArray results = Results({{"20尺柜", 3}, {"20尺柜", 5}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             return tree;
         },
         Join({{"货物 |0 1001", "  纸箱 |0 1003", "  套装 |2 1003", "集装箱 |1 1004", "  20尺柜 |1 1005", "报表 |3 1009",
                "装柜方案 |5 1006", "  集装箱 1 |5 1007 0,0"},
               Steps("    ", 3, 0),
               {"  集装箱 2 |5 1007 1,0"},
               Steps("    ", 5, 1)})},
        {"an open-quantity task with a container that took no blocks",
         [&](wxWindow* parent) {
             auto* tree = new CMBLFTree(parent);
             tree->FillGoodsSection(GoodsLines());
             tree->FillContainerSection(ContainerTypes({twenty}));
             // A result with no blocks still gets its plan item, but no steps under it.
             const CResultArray results = Results({{"20尺柜", 0}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             return tree;
         },
         {"货物 |0 1001", "  纸箱 |0 1003", "  套装 |2 1003", "集装箱 |1 1004", "  20尺柜 |1 1005", "报表 |3 1009",
          "装柜方案 |5 1006", "  集装箱 1 |5 1007 0,0"}},
        {"a volume-ratio task names each loaded container",
         [](wxWindow* parent) {
             auto* tree = new CVolRatioTree(parent);
             tree->FillGoodsSection(GoodsLines());
             tree->FillContainerSection(Containers({"20尺柜", "40尺柜"}));
             // This tree adds the container name in parentheses after each plan's text.
             const CResultArray results = Results({{"20尺柜", 1}, {"40尺柜", 2}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             return tree;
         },
         Join({{"货物 |0 1001", "  纸箱 |0 1003", "  套装 |2 1003", "集装箱 |1 1004", "  20尺柜 |1 1005", "  40尺柜 |1 1005",
                "报表 |3 1009", "装柜方案 |5 1006", "  集装箱 1 (20尺柜) |5 1007 0,0"},
               Steps("    ", 1, 0),
               {"  集装箱 2 (40尺柜) |5 1007 1,0"},
               Steps("    ", 2, 1)})},
        {"a single-goods task holding goods",
         [](wxWindow* parent) {
             auto* tree = new CSBMCTree(parent);
             // kModeGoods lists the goods and leaves the set out.
             tree->FillGoodsSection(CSBMCDoc::kModeGoods, Goods("纸箱"), Set("套装"));
             tree->FillContainerSection(Containers({"40尺柜"}));
             const CResultArray results = Results({{"40尺柜", 1}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             return tree;
         },
         Join({{"货物 |0 1001", "  纸箱 |0 1003", "集装箱 |1 1004", "  40尺柜 |1 1005", "报表 |3 1009", "装柜方案 |5 1006",
                "  集装箱 1 (40尺柜) |5 1007 0,0"},
               Steps("    ", 1, 0)})},
        {"a single-goods task holding a set",
         [](wxWindow* parent) {
             auto* tree = new CSBMCTree(parent);
             // kModeSet lists the set (image 2) and leaves the goods out.
             tree->FillGoodsSection(CSBMCDoc::kModeSet, Goods("纸箱"), Set("套装"));
             return tree;
         },
         {"货物 |0 1001", "  套装 |2 1003"}},
        {"a single-goods task holding nothing",
         [](wxWindow* parent) {
             auto* tree = new CSBMCTree(parent);
             // kModeNone leaves the goods root with no children.
             tree->FillGoodsSection(CSBMCDoc::kModeNone, Goods("纸箱"), Set("套装"));
             return tree;
         },
         {"货物 |0 1001"}},
        {"names the code page cannot hold are shown whole",
         [](wxWindow* parent) {
             auto* tree = new CMBMCTree(parent);
             CTaskGoodsArray lines;
             // Outline reads item text back as UTF-8, so any loss when the name is converted would
             // show as a changed line.
             lines.Add(GoodsLine(Goods("箱😀€é"), 1));
             tree->FillGoodsSection(lines);
             return tree;
         },
         {"货物 |0 1001", "  箱😀€é |0 1003"}},
        {"refilling the goods keeps its root in its place",
         [](wxWindow* parent) {
             auto* tree = new CMBMCTree(parent);
             tree->FillGoodsSection(GoodsLines());
             tree->FillContainerSection(CContainerLimitArray());
             CTaskGoodsArray other;
             other.Add(GoodsLine(Goods("木箱"), 1));
             // The second fill replaces the goods children. The goods root stays first, ahead of
             // the container root that was filled after it.
             tree->FillGoodsSection(other);
             return tree;
         },
         {"货物 |0 1001", "  木箱 |0 1003", "集装箱 |1 1004"}},
        {"results that become empty take the report and the plans away",
         [](wxWindow* parent) {
             auto* tree = new CVolRatioTree(parent);
             tree->FillGoodsSection(CTaskGoodsArray());
             tree->FillContainerSection(Containers({"20尺柜"}));
             const CResultArray results = Results({{"20尺柜", 2}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             // Filling with empty results removes the report and plan roots instead of leaving
             // them empty.
             tree->FillReportSection(CResultArray());
             tree->FillPlanSection(CResultArray());
             return tree;
         },
         {"货物 |0 1001", "集装箱 |1 1004", "  20尺柜 |1 1005"}},
        {"new results replace the plans under the same roots",
         [](wxWindow* parent) {
             auto* tree = new CMBMCTree(parent);
             tree->FillGoodsSection(CTaskGoodsArray());
             tree->FillContainerSection(CContainerLimitArray());
             CResultArray results = Results({{"20尺柜", 4}, {"20尺柜", 1}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             // Results with 4 and 1 blocks are replaced by one result with 2 blocks, leaving one
             // plan with two steps.
             results = Results({{"20尺柜", 2}});
             tree->FillReportSection(results);
             tree->FillPlanSection(results);
             return tree;
         },
         Join({{"货物 |0 1001", "集装箱 |1 1004", "报表 |3 1009", "装柜方案 |5 1006", "  集装箱 1 |5 1007 0,0"},
               Steps("    ", 2, 0)})},
    };
    for (const TreeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each tree is destroyed after its check, so trees from earlier cases do not pile up under
        // the frame.
        CTaskTreeCtrl* tree = c.build(frame);
        EXPECT_EQ(Outline(*tree), c.expected);
        tree->Destroy();
    }
}

TEST_F(TaskTreeTest, ARefillKeepsTheSectionRootItem)
{
    auto* tree = new CMBMCTree(frame);
    tree->FillGoodsSection(GoodsLines());
    tree->FillContainerSection(CContainerLimitArray());
    // FindRoot finds a section root by its node type. The ids are kept to compare after the
    // refill.
    const wxTreeItemId goodsRoot = tree->FindRoot(kGoodsRootNode);
    const wxTreeItemId containerRoot = tree->FindRoot(kContainerRootNode);
    tree->FillGoodsSection(CTaskGoodsArray());
    tree->FillContainerSection(ContainerTypes({Container("20尺柜")}));
    // Equal item ids show that the roots were reused, not deleted and added again.
    EXPECT_EQ(tree->FindRoot(kGoodsRootNode), goodsRoot);
    EXPECT_EQ(tree->FindRoot(kContainerRootNode), containerRoot);
    // After the empty goods fill the goods root has no children, and the container root has the
    // one new type.
    EXPECT_EQ(tree->GetChildrenCount(goodsRoot), 0u);
    EXPECT_EQ(tree->GetChildrenCount(containerRoot), 1u);
}

TEST_F(TaskTreeTest, NodesReportToTheTreesParentAndCarryTheContainersIdentifier)
{
    auto* tree = new CMBMCTree(frame);
    const CContainerData twenty = Container("20尺柜");
    // A non-null ID is needed so the check below can tell a copied identifier from an empty one.
    ASSERT_FALSE(twenty.ID.IsNull());
    tree->FillContainerSection(ContainerTypes({twenty}));
    const wxTreeItemId root = tree->FindRoot(kContainerRootNode);
    wxTreeItemIdValue cookie;
    const CTaskTreeNode* node = tree->GetNode(tree->GetFirstChild(root, cookie));
    ASSERT_NE(node, nullptr);
    // A container-type node holds the container's identifier in ids[0] and leaves ids[1] null.
    EXPECT_EQ(node->ids[0], twenty.ID);
    EXPECT_TRUE(node->ids[1].IsNull());
    // Both a child node and its section root report the tree's parent window, here the frame, as
    // owner.
    EXPECT_EQ(node->GetOwner(), frame);
    EXPECT_EQ(tree->GetNode(root)->GetOwner(), frame);

    auto* ratioTree = new CVolRatioTree(frame);
    ratioTree->FillContainerSection(Containers({"20尺柜"}));
    const wxTreeItemId ratioRoot = ratioTree->FindRoot(kContainerRootNode);
    // Volume-ratio container nodes leave ids[0] null, although Container() gives its records an
    // ID.
    EXPECT_TRUE(ratioTree->GetNode(ratioTree->GetFirstChild(ratioRoot, cookie))->ids[0].IsNull());
}

TEST_F(TaskTreeTest, ClosingTheWindowDeletesEveryNode)
{
    // Counted before the tree is built, so only this tree's nodes are measured.
    const int before = CTaskTreeNode::GetLiveCount();
    auto* tree = new CMBMCTree(frame);
    tree->FillGoodsSection(GoodsLines());
    tree->FillContainerSection(ContainerTypes({Container("20尺柜")}));
    const CResultArray results = Results({{"20尺柜", 3}});
    tree->FillReportSection(results);
    tree->FillPlanSection(results);
    // goods root and two lines, container root and one type, the report, plans root, one plan, three steps
    EXPECT_EQ(CTaskTreeNode::GetLiveCount() - before, 3 + 2 + 1 + 5);
    // Destroying the frame takes the tree and its nodes with it. A fresh frame replaces it so that
    // TearDown still has a frame to close.
    frame->Destroy();
    frame = new wxFrame(nullptr, wxID_ANY, wxString());
    // A top-level window's Destroy is deferred to idle time, so the count is polled until it falls
    // back.
    EXPECT_TRUE(WaitFor([&] { return CTaskTreeNode::GetLiveCount() == before; }));
}

TEST_F(TaskTreeTest, EveryImageIsLoaded)
{
    auto* tree = new CMBMCTree(frame);
    ASSERT_NE(tree->GetImageList(), nullptr);
    // Seven images, indexes 0 to 6, which cover each image index the outlines above use.
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 7);
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const wxBitmap bitmap = tree->GetImageList()->GetBitmap(i);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetWidth(), 16);
        EXPECT_EQ(bitmap.GetHeight(), 16);
    }
}
}  // namespace

namespace
{
TEST_F(TaskTreeTest, TheFourKindsTreesShowTheirResults)
{
    // Wide enough to show the four trees side by side.
    frame->SetSize(wxSize(1040, 560));
    // Two loaded containers with 3 and 2 blocks, shared by all four trees.
    const CResultArray results = Results({{"20尺柜", 3}, {"40尺柜", 2}});
    auto* many = new CMBMCTree(frame);
    many->FillGoodsSection(GoodsLines());
    many->FillContainerSection(ContainerTypes({Container("20尺柜"), Container("40尺柜")}));
    auto* open = new CMBLFTree(frame);
    open->FillGoodsSection(GoodsLines());
    open->FillContainerSection(ContainerTypes({Container("20尺柜"), Container("40尺柜")}));
    auto* ratio = new CVolRatioTree(frame);
    ratio->FillGoodsSection(GoodsLines());
    ratio->FillContainerSection(Containers({"20尺柜", "40尺柜"}));
    ratio->FillReportSection(results);
    ratio->FillPlanSection(results);
    auto* single = new CSBMCTree(frame);
    single->FillGoodsSection(CSBMCDoc::kModeSet, Goods("纸箱"), Set("套装"));
    single->FillContainerSection(Containers({"20尺柜", "40尺柜"}));
    single->FillReportSection(results);
    single->FillPlanSection(results);
    many->FillReportSection(results);
    many->FillPlanSection(results);
    open->FillReportSection(results);
    open->FillPlanSection(results);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (CTaskTreeCtrl* tree : std::initializer_list<CTaskTreeCtrl*>{many, open, ratio, single})
    {
        // Equal shares of the width. Expanding puts each plan's steps in the drawn tree.
        sizer->Add(tree, 1, wxEXPAND | wxALL, 4);
        tree->ExpandAll();
    }
    frame->SetSizer(sizer);
    frame->Layout();
    frame->Show();
    SettleAfterFirstShow();
    for (CTaskTreeCtrl* tree : std::initializer_list<CTaskTreeCtrl*>{many, open, ratio, single})
    {
        // The first step of the first plan is on screen, below every section root.
        const wxTreeItemId plans = tree->FindRoot(kPlanRootNode);
        wxTreeItemIdValue cookie;
        const wxTreeItemId firstPlan = tree->GetFirstChild(plans, cookie);
        // The cookie is reused, since each GetFirstChild call starts it over for its own parent.
        const wxTreeItemId firstStep = tree->GetFirstChild(firstPlan, cookie);
        ASSERT_TRUE(firstStep.IsOk());
        EXPECT_TRUE(tree->IsVisible(firstStep));
        wxRect stepRect;
        // With textOnly true this is the label's rectangle. Its bottom must lie inside the client
        // area, so the step is not below the visible part of the tree.
        ASSERT_TRUE(tree->GetBoundingRect(firstStep, stepRect, true));
        EXPECT_LT(stepRect.GetBottom(), tree->GetClientSize().y);
    }
    // Saves a picture of the four trees for inspection.
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "task-trees.png"));
}
}  // namespace
