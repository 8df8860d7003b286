#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/docmdi.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "TaskWindowTemplate.h"
#include "PageLoadLimit.h"
#include "UiHarness.h"
#include "Browser/BrowserCtrl.h"
#include "app/ContainerPage.h"
#include "app/GoodsPage.h"
#include "app/LoadTaskFrame.h"
#include "app/ModeViews.h"
#include "app/PlanPage.h"
#include "app/TaskDocument.h"
#include "app/TaskTreeCtrl.h"
#include "catalogue/ui/GoodsRestrictPage.h"
#include "catalogue/ui/RestrictGrid.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/GoodsGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "support/CatalogueFixtures.h"
#include "support/TaskFixtures.h"
#include "support/TaskLineFixtures.h"
#include "support/TempFolder.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"

// The keyboard in a task window as the shell makes it: real key presses (XTest) move the focus
// through the pages and their grids, F6 goes between the tree and the page, Space ticks the check
// cell under the focus.
namespace
{
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<CLoadTaskDoc>()> makeTask;
    std::function<CModeView*()> makeView;
};

const Kind kManyGoods{"MBMC", [] { return std::make_unique<CMBMCDoc>(); }, [] { return new CMBMCView; }};
const Kind kOpenQuantity{"MBLF", [] { return std::make_unique<CMBLFDoc>(); }, [] { return new CMBLFView; }};

class KeyboardFocusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenCatalogue(theDatabase, MakeCatalogue(folder, {SchemaScript(), StarterScript()})));
        manager = new wxDocManager;
        mainFrame = new wxDocMDIParentFrame(manager, nullptr, wxID_ANY, wxString::FromUTF8("装柜"), wxPoint(20, 20),
                                            wxSize(1000, 760));
        mainFrame->Show();
        SettleAfterFirstShow();
    }
    void TearDown() override
    {
        CloseTaskWindows(manager, mainFrame);
        theDatabase.Close();
    }

    // A new task of the kind in its window, the goods page shown, the focus in the tree.
    CModeView* OpenTask(const Kind& kind, const std::function<void(CLoadTaskDoc&)>& prepare = {})
    {
        auto* kindTemplate =
            new CTaskWindowTemplate<CModeView>(manager, mainFrame, kind.name, kind.makeTask, kind.makeView);
        auto document = dynamic_cast<CTaskDocument*>(kindTemplate->CreateDocument(wxString(), wxDOC_NEW));
        if (document == nullptr || kindTemplate->lastView == nullptr)
            return nullptr;
        task = document->GetTask();
        if (prepare)
            prepare(*task);
        CModeView* view = kindTemplate->lastView;
        WaitFor([view] { return view->GetPanel()->GetClientSize().x > 200; });
        view->OnInitialUpdate();
        mainFrame->Raise();
        view->GetTree()->SetFocus();
        WaitFor([view] { return wxWindow::FindFocus() == view->GetTree(); });
        return view;
    }

    // What has the keyboard, by what a user sees: the tree, a grid, a button's text, the tabs.
    std::string Focused() const
    {
        for (wxWindow* window = wxWindow::FindFocus(); window != nullptr; window = window->GetParent())
        {
            if (dynamic_cast<wxTreeCtrl*>(window))
                return "tree";
            if (dynamic_cast<CGoodsGrid*>(window))
                return "goods grid";
            if (dynamic_cast<CContainerGrid*>(window))
                return "container grid";
            if (dynamic_cast<CGridCtrl*>(window))
                return "task grid";
            if (auto* button = dynamic_cast<wxButton*>(window))
                return button->GetLabel().utf8_string();
            if (dynamic_cast<wxNotebook*>(window))
                return "tabs";
            if (window->IsTopLevel())
                break;
        }
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr ? "other " + wxString(focus->GetClassInfo()->GetClassName()).utf8_string() : "none";
    }

    // Presses the key and waits for the focus to move and come to rest (a page may hand it on
    // once its events have run); the stops it made, by Focused().
    std::vector<std::string> Press(int key, int modifiers, int times)
    {
        std::vector<std::string> stops;
        for (int i = 0; i < times; ++i)
        {
            wxWindow* before = wxWindow::FindFocus();
            sim.Char(key, modifiers);
            WaitFor([before] { return wxWindow::FindFocus() != before; });
            WaitForSteady([this] { return Focused(); });
            stops.push_back(Focused());
        }
        return stops;
    }

    static void AddCatalogueLines(CLoadTaskDoc& task)
    {
        auto& doc = dynamic_cast<CMBMCDoc&>(task);
        doc.goodsLines.Add(GoodsLine(MakeFullGoods("纸箱", 500, 400, 300), 40));
        doc.containerTypes.Add(Limit(MakeContainer("柜甲", 5898, 2352, 2393), -1));
    }

    wxUIActionSimulator sim;
    CTempFolder folder;
    wxDocManager* manager = nullptr;
    wxDocMDIParentFrame* mainFrame = nullptr;
    CLoadTaskDoc* task = nullptr;
};

const std::vector<std::string> kGoodsPageStops = {"goods grid", "属性", "新建", "删除", "选择", "task grid",
                                                 "上升",       "下移", "导入数据库", "修改", "取消选择"};
const std::vector<std::string> kContainerPageStops = {"container grid", "属性", "新建",       "删除", "选择",
                                                      "task grid",      "导入到数据库", "修改", "取消选择"};

TEST_F(KeyboardFocusTest, TabOrderGoesFromTheTreeDownTheGoodsPageThroughBothGrids)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    // Round the page and back to the tree.
    std::vector<std::string> expected = kGoodsPageStops;
    expected.push_back("tree");
    EXPECT_EQ(Press(WXK_TAB, wxMOD_NONE, static_cast<int>(expected.size())), expected);
    // And back up with Shift+Tab, through the grids again.
    const std::vector<std::string> reversed(kGoodsPageStops.rbegin(), kGoodsPageStops.rend());
    EXPECT_EQ(Press(WXK_TAB, wxMOD_SHIFT, static_cast<int>(reversed.size())), reversed);
}

TEST_F(KeyboardFocusTest, TabOrderGoesDownTheContainerPageThroughBothGrids)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    view->ShowPage(CLoadTaskView::kContainersPage);
    view->GetTree()->SetFocus();
    std::vector<std::string> stops = Press(WXK_TAB, wxMOD_NONE, static_cast<int>(kContainerPageStops.size()));
    EXPECT_EQ(stops, kContainerPageStops);
}

TEST_F(KeyboardFocusTest, F6GoesBetweenTheTreeAndThePage)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Press(WXK_F6, wxMOD_NONE, 1), std::vector<std::string>{"goods grid"});
    EXPECT_EQ(Press(WXK_F6, wxMOD_NONE, 1), std::vector<std::string>{"tree"});
    EXPECT_EQ(Press(WXK_F6, wxMOD_SHIFT, 1), std::vector<std::string>{"goods grid"});
    // The page keeps the control the user left it on.
    EXPECT_EQ(Press(WXK_TAB, wxMOD_NONE, 1), std::vector<std::string>{"属性"});
    EXPECT_EQ(Press(WXK_F6, wxMOD_SHIFT, 1), std::vector<std::string>{"tree"});
    EXPECT_EQ(Press(WXK_F6, wxMOD_NONE, 1), std::vector<std::string>{"属性"});
}

// A key typed right after F6 goes where F6 put the focus, before the loop has run again: the
// page's tab control must not hold it while it hands the focus on.
TEST_F(KeyboardFocusTest, F6GivesThePageTheKeyboardAtOnce)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    wxKeyEvent f6(wxEVT_CHAR_HOOK);
    f6.m_keyCode = WXK_F6;
    f6.SetEventObject(view->GetTree());
    view->GetTree()->ProcessWindowEvent(f6);
    EXPECT_EQ(Focused(), "goods grid");
}

// A page that goes while it has the keyboard (求解 from a page's button shows the report) leaves
// the keyboard in the tree, where F6 and the arrows go on.
TEST_F(KeyboardFocusTest, AnotherPageShownTakesTheKeyboardFromTheHiddenOneToTheTree)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Press(WXK_F6, wxMOD_NONE, 1), std::vector<std::string>{"goods grid"});
    view->ShowPage(CLoadTaskView::kContainersPage);
    EXPECT_TRUE(WaitFor([&] { return Focused() == "tree"; })) << Focused();
    EXPECT_EQ(Press(WXK_F6, wxMOD_NONE, 1), std::vector<std::string>{"container grid"});
}

// An arrow on a page button goes to the neighbouring button of its row or leaves the focus where
// it is; it never drops the keyboard where F6 and Tab cannot reach. Each check follows a key that
// tells a wrong move apart (from anywhere but the button, Right would not reach the next one).
TEST_F(KeyboardFocusTest, ArrowsOnAPageButtonStayInItsRowAndF6AndTabGoOn)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Press(WXK_TAB, wxMOD_NONE, 2), (std::vector<std::string>{"goods grid", "属性"}));
    struct Step
    {
        std::vector<int> keys;
        const char* expected;
    };
    const Step steps[] = {
        {{WXK_DOWN, WXK_RIGHT}, "新建"},
        {{WXK_LEFT, WXK_LEFT, WXK_UP, WXK_TAB}, "新建"},
        {{WXK_RIGHT, WXK_RIGHT, WXK_RIGHT, WXK_DOWN}, "选择"},
        {{WXK_F6}, "tree"},
        {{WXK_F6}, "选择"},
        {{WXK_DOWN, WXK_RIGHT, WXK_TAB, WXK_TAB}, "上升"},
        {{WXK_DOWN, WXK_TAB}, "下移"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.expected);
        for (int key : step.keys)
            sim.Char(key);
        EXPECT_TRUE(WaitFor([&] { return Focused() == step.expected; })) << Focused();
    }
}

// Space on a check cell does what a click does, with the same effects on the cells beside it;
// Enter only moves down.
TEST_F(KeyboardFocusTest, SpaceTogglesNoLimitOfAContainerLine)
{
    CModeView* view = OpenTask(kManyGoods, [](CLoadTaskDoc& task) {
        auto& doc = dynamic_cast<CMBMCDoc&>(task);
        doc.containerTypes.Add(Limit(MakeContainer("柜甲", 5898, 2352, 2393), -1));
        doc.containerTypes.Add(Limit(MakeContainer("柜乙", 12032, 2352, 2393), 3));
    });
    ASSERT_NE(view, nullptr);
    auto& doc = dynamic_cast<CMBMCDoc&>(*task);
    view->ShowPage(CLoadTaskView::kContainersPage);
    CGridCtrl& grid = *view->GetContainerPage()->GetTaskGrid();
    WaitFor([&] { return grid.GetRowCount() == 3 && grid.IsShownOnScreen(); });
    grid.SetFocus();
    grid.SetGridCursor(1, 3);
    ASSERT_TRUE(WaitFor([&] { return Focused() == "task grid"; }));

    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return doc.containerTypes[0].countLimit == 1; })) << doc.containerTypes[0].countLimit;
    EXPECT_EQ(GetCheckCell(grid, 1, 3), 0);
    EXPECT_EQ(grid.GetItemText(1, 4), "1");
    EXPECT_FALSE(grid.IsReadOnly(1, 4));

    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return doc.containerTypes[0].countLimit == CContainerLimit::kNoLimit; }));
    EXPECT_EQ(GetCheckCell(grid, 1, 3), 1);
    EXPECT_EQ(grid.GetItemText(1, 4), "");
    EXPECT_TRUE(grid.IsReadOnly(1, 4));

    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return grid.GetGridCursorRow() == 2; }));
    EXPECT_EQ(grid.GetGridCursorCol(), 3);
    EXPECT_EQ(doc.containerTypes[1].countLimit, 3);
    EXPECT_EQ(Focused(), "task grid");
    // Space on a cell that is no check cell changes nothing: checked once the grid has had the
    // Space (its release reached the window with the keyboard).
    grid.SetGridCursor(2, 1);
    wxWindow* keys = wxWindow::FindFocus();
    ASSERT_NE(keys, nullptr);
    CEventsSeen<wxKeyEvent> spaces(wxEVT_KEY_UP, {keys},
                                   [](const wxKeyEvent& event) { return event.GetKeyCode() == WXK_SPACE; });
    sim.Char(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return spaces.Count() > 0; })) << "the Space never reached the grid";
    EXPECT_EQ(doc.containerTypes[0].countLimit, CContainerLimit::kNoLimit);
    EXPECT_EQ(doc.containerTypes[1].countLimit, 3);
}

TEST_F(KeyboardFocusTest, SpaceTogglesLoadAsManyAsPossible)
{
    CModeView* view = OpenTask(kOpenQuantity, [](CLoadTaskDoc& task) {
        auto& doc = dynamic_cast<CMBLFDoc&>(task);
        doc.goodsLines.Add(GoodsLine(MakeFullGoods("纸箱", 500, 400, 300), 40));
        doc.openFlags.Add(0);
    });
    ASSERT_NE(view, nullptr);
    auto& doc = dynamic_cast<CMBLFDoc&>(*task);
    CGridCtrl& grid = *view->GetGoodsPage()->GetTaskGrid();
    WaitFor([&] { return grid.GetRowCount() == 2 && grid.IsShownOnScreen(); });
    grid.SetFocus();
    grid.SetGridCursor(1, 4);
    ASSERT_TRUE(WaitFor([&] { return Focused() == "task grid"; }));

    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return doc.openFlags[0] == 1; }));
    EXPECT_EQ(GetCheckCell(grid, 1, 4), 1);
    EXPECT_EQ(grid.GetItemText(1, 5), "");
    EXPECT_TRUE(grid.IsReadOnly(1, 5));

    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return doc.openFlags[0] == 0; }));
    EXPECT_EQ(grid.GetItemText(1, 5), "40");
    EXPECT_FALSE(grid.IsReadOnly(1, 5));
}

// In a list the keyboard moves the selected row, which 选择 then takes; an edit open when Tab
// leaves the grid keeps what was typed.
TEST_F(KeyboardFocusTest, TabOrderReachesSelectWithTheRowTheArrowsChose)
{
    CModeView* view = OpenTask(kManyGoods);
    ASSERT_NE(view, nullptr);
    auto& doc = dynamic_cast<CMBMCDoc&>(*task);
    EXPECT_EQ(Press(WXK_TAB, wxMOD_NONE, 1), std::vector<std::string>{"goods grid"});
    CGoodsGrid& catalogue = *view->GetGoodsPage()->GetGoodsGrid();
    catalogue.SetGridCursor(0, 1);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return GetSelectedRow(catalogue) == 2; })) << GetSelectedRow(catalogue);
    EXPECT_EQ(Press(WXK_TAB, wxMOD_NONE, 4), (std::vector<std::string>{"属性", "新建", "删除", "选择"}));
    sim.Char(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return doc.goodsLines.GetSize() == 1; }));
    EXPECT_EQ(doc.goodsLines[0].GetName(), catalogue.GetList()[1].NAME);

    // The quantity typed into the task grid, then Tab: the edit ends with its text stored.
    EXPECT_EQ(Press(WXK_TAB, wxMOD_NONE, 1), std::vector<std::string>{"task grid"});
    CGridCtrl& lines = *view->GetGoodsPage()->GetTaskGrid();
    lines.SetGridCursor(1, 4);
    sim.Text("75");
    ASSERT_TRUE(WaitFor([&] { return lines.IsCellEditControlEnabled(); }));
    EXPECT_EQ(Press(WXK_TAB, wxMOD_NONE, 1), std::vector<std::string>{"上升"});
    EXPECT_TRUE(WaitFor([&] { return doc.goodsLines[0].quantity == 75; })) << doc.goodsLines[0].quantity;
    EXPECT_FALSE(lines.IsCellEditControlEnabled());
}

// The plan page: Tab goes round its controls and back to the tree, never stopping on the bar.
TEST_F(KeyboardFocusTest, TabOrderGoesRoundThePlanPageWithoutTheSplitBar)
{
    CModeView* view = OpenTask(kManyGoods, AddCatalogueLines);
    ASSERT_NE(view, nullptr);
    view->ShowPage(CLoadTaskView::kPlanPage);
    // The figures, shown for the first time, load late on a busy machine and may hand the
    // keyboard back as they end: the keys go once they have (a key during the load: PlanPageTest).
    CBrowserCtrl* figures = view->GetPlanPage()->GetHost();
    ASSERT_TRUE(WaitFor([figures] { return figures->IsPageLoaded(); }, kPageLoadLimit));
    view->GetTree()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return Focused() == "tree"; }));
    ASSERT_TRUE(WaitForSteady([this] { return Focused(); }));
    ASSERT_EQ(Focused(), "tree");
    const std::vector<std::string> stops = Press(WXK_TAB, wxMOD_NONE, 6);
    const auto back = std::find(stops.begin(), stops.end(), "tree");
    ASSERT_NE(back, stops.end()) << testing::PrintToString(stops);
    EXPECT_GE(back - stops.begin(), 2) << "the slider and the figures are stops: " << testing::PrintToString(stops);
    for (const std::string& stop : stops)
        EXPECT_EQ(stop.find("SplitBar"), std::string::npos) << testing::PrintToString(stops);
}

// 摆放限制 of the goods dialog: Space on a bearing face's tick does what a click does, the
// stack class beside it following; Space on a text cell changes nothing.
TEST(KeyboardRestrictGridTest, SpaceTogglesABearingFaceWithItsStackClass)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("摆放限制"), wxPoint(80, 80), wxSize(640, 280));
    auto* page = new CGoodsRestrictPage;
    page->SetRecord(&goods);
    ASSERT_TRUE(page->Create(frame));
    CRestrictGrid& grid = *page->GetGrid();
    frame->Show();
    SettleAfterFirstShow();
    grid.SetFocus();
    grid.SetGridCursor(2, CRestrictGrid::kLoadBearingColumn);
    ASSERT_TRUE(WaitFor([&] { return frame->IsActive() && grid.IsDescendant(wxWindow::FindFocus()); }));
    const int before = GetCheckCell(grid, 2, CRestrictGrid::kLoadBearingColumn);
    const bool classEditable = !grid.IsReadOnly(2, CRestrictGrid::kSupportClassColumn);
    EXPECT_EQ(classEditable, before != 0);

    wxUIActionSimulator sim;
    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return GetCheckCell(grid, 2, CRestrictGrid::kLoadBearingColumn) != before; }));
    EXPECT_TRUE(WaitFor([&] { return grid.IsReadOnly(2, CRestrictGrid::kSupportClassColumn) == classEditable; }));
    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return GetCheckCell(grid, 2, CRestrictGrid::kLoadBearingColumn) == before; }));
    EXPECT_TRUE(WaitFor([&] { return grid.IsReadOnly(2, CRestrictGrid::kSupportClassColumn) != classEditable; }));
    // Enter moves down and ticks nothing.
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return grid.GetGridCursorRow() == 3; }));
    EXPECT_EQ(GetCheckCell(grid, 2, CRestrictGrid::kLoadBearingColumn), before);
    frame->Destroy();
    Settle(30);
}

// In a dialog the grid lets Tab and Shift+Tab out to the controls around it, ending an open edit.
TEST(KeyboardDialogGridTest, TabOrderLeavesAGridInADialogBothWays)
{
    wxDialog dialog(nullptr, wxID_ANY, wxString::FromUTF8("网格"), wxPoint(100, 100), wxSize(420, 300));
    auto* name = new wxTextCtrl(&dialog, wxID_ANY);
    auto* grid = new CGridCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxSize(360, 150));
    auto* ok = new wxButton(&dialog, wxID_ANY, wxString::FromUTF8("确定"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* window : {static_cast<wxWindow*>(name), static_cast<wxWindow*>(grid), static_cast<wxWindow*>(ok)})
        column->Add(window, 0, wxEXPAND | wxALL, 6);
    dialog.SetSizer(column);
    grid->SetRowCount(3);
    grid->SetColumnCount(3);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    dialog.Show();
    SettleAfterFirstShow();
    grid->SetFocus();
    grid->SetGridCursor(1, 1);
    ASSERT_TRUE(WaitFor([&] { return dialog.IsActive() && grid->IsDescendant(wxWindow::FindFocus()); }));

    wxUIActionSimulator sim;
    sim.Text("42");
    ASSERT_TRUE(WaitFor([&] { return grid->IsCellEditControlEnabled(); }));
    sim.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == ok; }));
    EXPECT_EQ(grid->GetItemText(1, 1), "42");
    grid->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return grid->IsDescendant(wxWindow::FindFocus()); }));
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == name; }));
    dialog.Hide();
    Settle(30);
}
}  // namespace
