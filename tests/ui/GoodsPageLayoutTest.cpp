#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/modalhook.h>

#include <gtk/gtk.h>

#include "CatalogueUiAnswers.h"
#include "GoodsPageFixture.h"
#include "GtkFontScope.h"
#include "catalogue/ui/GoodsDlg.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridCtrl.h"
#include "controls/LeastSize.h"
#include "controls/PageTabCtrl.h"
#include "controls/SplitBar.h"
#include "tasks/MBLFDoc.h"

// Where the goods page puts its windows, and where its catalogue buttons act.
namespace
{
// Notes the kind of each modal dialog that would open, and cancels it.
class CNoteDialogs : public wxModalDialogHook
{
public:
    CNoteDialogs() { Register(); }
    ~CNoteDialogs() override { Unregister(); }
    std::vector<std::string> opened;

protected:
    int Enter(wxDialog* dialog) override
    {
        opened.push_back(dynamic_cast<CGoodsDlg*>(dialog) ? "goods" : dynamic_cast<CGoodsSetDlg*>(dialog) ? "set" : "?");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

struct LayoutCase
{
    wxSize page;
    int barTop;
    wxRect tabs, select, properties, grid, unselect, import, moveDown;
    int minimum, maximum;
    int keptTop;  // where the page keeps the bar: within its limits, less its 8 pixels
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.page.x << " x " << c.page.y << ", bar at " << c.barTop;
}

class GoodsPageLayoutTest : public GoodsPageFixture
{
protected:
    wxRect RectOf(int id) { return page->FindWindow(id)->GetRect(); }

    void Press(int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(page->FindWindow(id));
        page->FindWindow(id)->ProcessWindowEvent(press);
        DrainQueue();
    }

    // Destroys the page an earlier case made, and takes its probe views off its task.
    void DropPage()
    {
        if (page == nullptr)
            return;
        page->Destroy();
        for (CViewProbe& view : views)
            task->RemoveView(&view);
    }

    // A many-goods page in place of an earlier one, made under the font in use now: true once it
    // shows at this size.
    bool RemakePage(const wxSize& size)
    {
        DropPage();
        MakePage(PageKind::manyGoods);
        frame->SetClientSize(size);
        return WaitFor([&] { return page->GetClientSize() == size; });
    }
};
}  // namespace

TEST_F(GoodsPageLayoutTest, ThePageLaysItsWindowsOutAroundTheBar)
{
    MakePage(PageKind::openQuantity);
    // Button rows 31 pixels above the bar and 30 at the bottom, buttons 2 pixels in; the grid
    // between. (A bar put beyond its limits: SmallFrameTest's SplitLimit.)
    const std::vector<LayoutCase> cases{
        {{800, 600}, 300, {0, 0, 800, 268}, {720, 271, 80, 26}, {0, 271, 80, 26}, {0, 309, 800, 261},
         {720, 573, 80, 25}, {520, 573, 80, 25}, {100, 573, 80, 25}, 120, 480, 300},
        {{600, 400}, 250, {0, 0, 600, 218}, {520, 221, 80, 26}, {0, 221, 80, 26}, {0, 259, 600, 111},
         {520, 373, 80, 25}, {320, 373, 80, 25}, {100, 373, 80, 25}, 80, 320, 250},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c));
        frame->SetClientSize(c.page);
        ASSERT_TRUE(WaitFor([&] { return page->GetClientSize() == c.page; }));
        // The page has laid itself out at its new size (the bar spans it) before the bar is put.
        ASSERT_TRUE(WaitFor([&] { return page->GetSplitBar()->GetRect().width == c.page.x; }));
        page->GetSplitBar()->SetSize(wxRect(0, c.barTop, 10, 8));
        ASSERT_TRUE(WaitFor([&] { return RectOf(CGoodsPage::kSelectId) == c.select; }));
        EXPECT_EQ(page->GetSplitBar()->GetRect(), wxRect(0, c.keptTop, c.page.x, 8));
        EXPECT_EQ(RectOf(CGoodsPage::kTabsId), c.tabs);
        EXPECT_EQ(RectOf(CGoodsPage::kPropertiesId), c.properties);
        EXPECT_EQ(RectOf(CGoodsPage::kNewId), wxRect(100, c.properties.y, 80, c.properties.height));
        EXPECT_EQ(RectOf(CGoodsPage::kDeleteId), wxRect(200, c.properties.y, 80, c.properties.height));
        EXPECT_EQ(RectOf(CGoodsPage::kTaskGridId), c.grid);
        EXPECT_EQ(RectOf(CGoodsPage::kUnselectId), c.unselect);
        EXPECT_EQ(RectOf(CGoodsPage::kModifyId), wxRect(c.page.x - 180, c.unselect.y, 80, c.unselect.height));
        EXPECT_EQ(RectOf(CGoodsPage::kImportId), c.import);
        EXPECT_EQ(RectOf(CGoodsPage::kMoveUpId), wxRect(0, c.unselect.y, 80, c.unselect.height));
        EXPECT_EQ(RectOf(CGoodsPage::kMoveDownId), c.moveDown);
        // The shares of the height, moved in where a part would get less than it shows whole.
        EXPECT_GE(page->GetSplitBar()->GetMinimum(), c.minimum);
        EXPECT_LE(page->GetSplitBar()->GetMaximum(), c.maximum);
    }
}

// The tabs' least height follows the strip as the font draws it: under a large font, the bar put
// at its upper end still leaves the catalogue grid its header and a row below the taller strip.
TEST_F(GoodsPageLayoutTest, LeastHeightFollowsALargerFont)
{
    int usualLeast = 0;
    for (const char* font : {"", "Sans 26"})
    {
        SCOPED_TRACE(font);
        const CGtkFontScope fontUsed(font);
        ASSERT_TRUE(RemakePage(wxSize(800, 600)));
        // Laid out: across the page, or across the buttons where a large font makes them wider.
        ASSERT_TRUE(WaitFor([&] { return page->GetSplitBar()->GetRect().width >= 800; }));
        page->GetSplitBar()->SetSize(wxRect(0, 0, 800, 8));
        CGridCtrl& grid = *page->GetGoodsGrid();
        const int header = grid.GetRowSize(0);
        const int row = grid.GetNumberRows() > 1 ? grid.GetRowSize(1) : grid.GetDefaultRowSize();
        EXPECT_TRUE(WaitForSteady([&] { return std::to_string(grid.GetClientSize().y); }));
        EXPECT_GE(grid.GetClientSize().y, header + row) << "the strip takes the grid's rows";
        if (*font == 0)
            usualLeast = page->GetMinSize().y;
        else
            EXPECT_GT(page->GetMinSize().y, usualLeast) << "the least height did not follow the font";
        SaveWindowPng(*frame, ShotPath() + "goods-page-least-" + std::to_string(*font != 0) + ".png");
    }
}

// Under a larger font each button is as wide as its label and as tall as its text, and none
// runs into another; at the usual font the buttons keep their places.
TEST_F(GoodsPageLayoutTest, ButtonsFitTheirLabelsUnderALargerFont)
{
    for (const char* font : {"", "Sans 15", "Sans 22"})
    {
        SCOPED_TRACE(font);
        const CGtkFontScope fontUsed(font);
        ASSERT_TRUE(RemakePage(wxSize(900, 700)));
        std::vector<wxWindow*> buttons;
        for (wxWindow* child : page->GetChildren())
            if (dynamic_cast<wxButton*>(child) != nullptr && child->IsShown())
                buttons.push_back(child);
        ASSERT_EQ(buttons.size(), 9u);
        EXPECT_TRUE(WaitForSteady([&] {
            std::string rects;
            for (wxWindow* button : buttons)
                rects += std::to_string(button->GetRect().x) + "," + std::to_string(button->GetRect().width) + " ";
            return rects;
        }));
        for (wxWindow* button : buttons)
        {
            SCOPED_TRACE(button->GetLabel().utf8_string());
            const wxSize least = TextWithFrame(*button, button->GetLabel());
            EXPECT_GE(button->GetSize().x, least.x) << "the label is cut";
            EXPECT_GE(button->GetSize().y, least.y) << "clipped at top and bottom";
            EXPECT_GE(button->GetSize().x, 80);
            for (wxWindow* other : buttons)
            {
                const bool overlaps = other != button && button->GetRect().Intersects(other->GetRect());
                EXPECT_FALSE(overlaps) << other->GetLabel().utf8_string();
            }
        }
        if (*font == 0)
        {
            EXPECT_EQ(RectOf(CGoodsPage::kImportId).width, 80) << "the usual font moved the buttons";
        }
        SaveWindowPng(*frame, ShotPath() + "goods-page-font-" + (*font == 0 ? std::string("usual") : std::string(font + 5)) +
                                  ".png");
    }
}

TEST_F(GoodsPageLayoutTest, TheBarStartsHalfTheScreenDown)
{
    MakePage(PageKind::manyGoods);
    const wxRect bar = page->GetSplitBar()->GetRect();
    EXPECT_EQ(bar.y, wxGetDisplaySize().y / 2 - 4);
    EXPECT_EQ(bar.height, 8);
    EXPECT_EQ(bar.width, page->GetClientSize().x);
}

TEST_F(GoodsPageLayoutTest, CatalogueButtonsActOnTheGridOfTheCurrentTab)
{
    struct Case
    {
        PageKind kind;
        int tab;
        const char* dialog;
        int deleteQuestion;
    };
    const std::vector<Case> cases{
        {PageKind::openQuantity, 0, "goods", 63039},
        {PageKind::openQuantity, 1, "set", 63102},
        {PageKind::singleGoods, 1, "set", 63102},
        // Without a set tab the goods grid is the only one.
        {PageKind::volumeRatio, 1, "goods", 63039},
        {PageKind::manyGoods, 1, "goods", 63039},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(NameOf(c.kind)) + " tab " + std::to_string(c.tab));
        DropPage();
        MakePage(c.kind);
        page->GetTabs()->SelectPage(c.tab);
        page->GetGoodsGrid()->ChooseRow(1);
        page->GetSetGrid()->ChooseRow(1);
        CNoteDialogs dialogs;
        CScriptedMessageHook hook({IDNO});
        Press(CGoodsPage::kNewId);
        Press(CGoodsPage::kPropertiesId);
        Press(CGoodsPage::kDeleteId);
        EXPECT_EQ(dialogs.opened, (std::vector<std::string>{c.dialog, c.dialog}));
        EXPECT_EQ(MessageIds(hook), std::vector<int>{c.deleteQuestion});
    }
}

TEST_F(GoodsPageLayoutTest, EachKindsPageWithAFewLines)
{
    for (PageKind pageKind : {PageKind::volumeRatio, PageKind::manyGoods, PageKind::openQuantity, PageKind::singleGoods})
    {
        DropPage();
        frame->SetClientSize(wxSize(900, 700));
        MakePage(pageKind);
        if (pageKind == PageKind::singleGoods)
        {
            ChooseGoods(1);
        }
        else
        {
            AddLines({0, 1, 2});
            if (pageKind == PageKind::openQuantity)
            {
                SelectLine(-1);
                ChooseSet(0);
                dynamic_cast<CMBLFDoc&>(*task).openFlags[1] = 1;
                page->RefreshTaskGrid();
            }
        }
        page->GetSplitBar()->SetSize(wxRect(0, 330, 10, 8));
        ASSERT_TRUE(WaitFor([&] { return page->GetTaskGrid()->GetRect().y == 339; }));
        page->GetGoodsGrid()->SelectRecord(0);
        SelectLine(0);
        Settle(200);
        std::string name = NameOf(pageKind);
        ASSERT_TRUE(SaveWindowPng(*frame, ShotPath() + "goods-page-" + name.replace(name.find(' '), 1, "-") + ".png"));
    }
}

// A goods name of 2,200 characters widens its column only to a share of the task grid: the
// columns after it (colour, description, quantity) stay in view, and the name still gets room.
TEST_F(GoodsPageLayoutTest, ALongNameStopsItsColumnAtAShareOfTheTaskGrid)
{
    for (PageKind pageKind : {PageKind::manyGoods, PageKind::openQuantity})
    {
        SCOPED_TRACE(NameOf(pageKind));
        DropPage();
        frame->SetClientSize(wxSize(900, 700));
        MakePage(pageKind);
        AddLines({0, 1});
        Lines()[1].goods.NAME = std::string(2200, 'W');
        page->RefreshTaskGrid();
        CGridCtrl& grid = *page->GetTaskGrid();
        const int visible = grid.GetClientSize().x;
        ASSERT_GT(visible, 400);
        int right = 0;
        for (int col = 0; col < grid.GetNumberCols() - 1; ++col)
        {
            EXPECT_LE(grid.GetColSize(col), visible / 2) << "column " << col;
            right += grid.GetColSize(col);
        }
        // Every column starts inside the grid; the name's has room for a part of it.
        EXPECT_LT(right, visible);
        EXPECT_GT(grid.GetColSize(1), 100);
    }
}
