#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "GoodsPageFixture.h"
#include "UiHarness.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridHelpers.h"
#include "controls/PageTabCtrl.h"

// The goods page's catalogue from the keyboard alone (real key presses): Ctrl+PgDn / Ctrl+PgUp
// switch between the single goods and the goods sets while the focus is in the catalogue, the
// arrows choose a set and Tab reaches 选择.
namespace
{
class CatalogueTabsTabOrderTest : public GoodsPageFixture
{
protected:
    static bool HasFocus(const wxWindow& window)
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == &window || window.IsDescendant(focus));
    }

    wxUIActionSimulator sim;
};

TEST_F(CatalogueTabsTabOrderTest, CtrlPageDownReachesTheSetCatalogueWhereSelectChoosesTheSetRow)
{
    MakePage(PageKind::openQuantity);
    CPageTabCtrl& tabs = *page->GetTabs();
    CGoodsGrid& goodsGrid = *page->GetGoodsGrid();
    CGoodsSetGrid& setGrid = *page->GetSetGrid();
    ASSERT_EQ(tabs.GetPageCount(), 2u);
    goodsGrid.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return frame->IsActive() && HasFocus(goodsGrid); }));

    sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return tabs.GetSelection() == 1 && HasFocus(setGrid); }))
        << "tab " << tabs.GetSelection();
    // The grid took no page move from the key.
    EXPECT_FALSE(HasFocus(goodsGrid));

    // Ctrl+Home goes to the first set (never to the header) and selects it.
    sim.Char(WXK_HOME, wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return GetSelectedRow(setGrid) == 1; })) << GetSelectedRow(setGrid);
    // From the set grid Tab goes on down the page to 选择, and Space presses it.
    wxWindow* select = page->FindWindow(CGoodsPage::kSelectId);
    ASSERT_NE(select, nullptr);
    for (int i = 0; i < 4 && !HasFocus(*select); ++i)
    {
        wxWindow* before = wxWindow::FindFocus();
        sim.Char(WXK_TAB);
        WaitFor([before] { return wxWindow::FindFocus() != before; }, 3000);
    }
    ASSERT_TRUE(HasFocus(*select));
    sim.Char(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return Lines().GetSize() == 1; }));
    EXPECT_EQ(Lines()[0].set.SET_NAME, "套装");

    // Back to the single goods with Ctrl+PgUp from the set grid: the focus where it was left.
    setGrid.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasFocus(setGrid); }));
    sim.Char(WXK_PAGEUP, wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return tabs.GetSelection() == 0 && HasFocus(goodsGrid); }))
        << "tab " << tabs.GetSelection();
}

// The catalogue's tabs switch from every control of the page: from the task grid too, the
// keyboard going where the set tab was left.
TEST_F(CatalogueTabsTabOrderTest, CtrlPageDownInTheTaskGridSwitchesTheCatalogueTab)
{
    MakePage(PageKind::openQuantity);
    CGridCtrl& taskGrid = *page->GetTaskGrid();
    taskGrid.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return frame->IsActive() && HasFocus(taskGrid); }));
    sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return page->GetTabs()->GetSelection() == 1 && HasFocus(*page->GetSetGrid()); }))
        << "tab " << page->GetTabs()->GetSelection();
    taskGrid.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasFocus(taskGrid); }));
    sim.Char(WXK_PAGEUP, wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return page->GetTabs()->GetSelection() == 0; }));
}
// From each button of the page too (名称-like fields have the grids; the buttons are what is left),
// Ctrl+PgDn and Ctrl+PgUp switch the catalogue's tabs and the button keeps no page move.
TEST_F(CatalogueTabsTabOrderTest, CtrlPageDownFromEachButtonOfThePageSwitchesTheCatalogueTab)
{
    MakePage(PageKind::openQuantity);
    CPageTabCtrl& tabs = *page->GetTabs();
    ASSERT_EQ(tabs.GetPageCount(), 2u);
    const std::pair<int, const char*> buttons[] = {
        {CGoodsPage::kPropertiesId, "属性"}, {CGoodsPage::kNewId, "新建"},       {CGoodsPage::kDeleteId, "删除"},
        {CGoodsPage::kSelectId, "选择"},     {CGoodsPage::kMoveUpId, "上升"},    {CGoodsPage::kMoveDownId, "下移"},
        {CGoodsPage::kImportId, "导入数据库"}, {CGoodsPage::kModifyId, "修改"}, {CGoodsPage::kUnselectId, "取消选择"},
    };
    int pressed = 0;
    for (const auto& [id, name] : buttons)
    {
        SCOPED_TRACE(name);
        wxWindow* button = page->FindWindow(id);
        ASSERT_NE(button, nullptr);
        // A grey button takes no keyboard.
        if (!button->IsEnabled())
            continue;
        ++pressed;
        tabs.SelectPage(0);
        button->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return frame->IsActive() && HasFocus(*button); }));
        sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([&] { return tabs.GetSelection() == 1; })) << "tab " << tabs.GetSelection();
        button->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasFocus(*button); }));
        sim.Char(WXK_PAGEUP, wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([&] { return tabs.GetSelection() == 0; })) << "tab " << tabs.GetSelection();
    }
    // The catalogue's buttons at least (属性, 新建, 删除, 选择, 导入数据库).
    EXPECT_GE(pressed, 5);
}
}  // namespace
