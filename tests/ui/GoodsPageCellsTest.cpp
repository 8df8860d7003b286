#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GoodsPageFixture.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/UiResources.h"
#include "tasks/MBLFDoc.h"
#include "tasks/VLRTDoc.h"

// Edited cells of the goods lines and the open-quantity tick.
namespace
{
class GoodsPageCellsTest : public GoodsPageFixture
{
protected:
    // The number a column of line 0 stores: ratio, quantity or space order.
    double Stored(int col)
    {
        const CTaskGoods& line = Lines()[0];
        switch (kind)
        {
        case PageKind::volumeRatio:
            return col == 4 ? dynamic_cast<CVolRatioDoc&>(*task).ratios[0] : line.spaceOrder;
        case PageKind::manyGoods:
            return col == 4 ? line.quantity : line.spaceOrder;
        default:
            return col == 5 ? line.quantity : line.spaceOrder;
        }
    }

    CMBLFDoc& OpenTask() { return dynamic_cast<CMBLFDoc&>(*task); }
    CGridCtrl& Grid() { return *page->GetTaskGrid(); }

    // The grid's click on a cell, as the user makes it: check cells toggle, then the page hears.
    void Click(int row, int col)
    {
        wxGridEvent event(Grid().GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &Grid(), row, col);
        Grid().ProcessWindowEvent(event);
    }
};

struct EditCase
{
    PageKind kind;
    int col;
    std::string text;
    std::optional<double> stored;  // nothing: the line keeps its value
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << NameOf(c.kind) << " column " << c.col << " \"" << c.text << "\"";
}
}  // namespace

TEST_F(GoodsPageCellsTest, TypedTextsAreStoredOnlyWhenTheCellAndTheLineTakeThem)
{
    // Every line starts with ratio 1, quantity 100 and space order 0.
    const std::vector<EditCase> cases{
        {PageKind::volumeRatio, 4, "2.5", 2.5},
        {PageKind::volumeRatio, 4, "0", std::nullopt},
        {PageKind::volumeRatio, 4, "abc", std::nullopt},
        {PageKind::volumeRatio, 4, "100.01", std::nullopt},
        {PageKind::volumeRatio, 5, "7", 7},
        {PageKind::volumeRatio, 5, "100", std::nullopt},
        {PageKind::manyGoods, 4, "0", std::nullopt},
        {PageKind::manyGoods, 4, "250", 250},
        {PageKind::manyGoods, 4, "10001", std::nullopt},
        {PageKind::manyGoods, 5, "7", 7},
        {PageKind::openQuantity, 5, "0", std::nullopt},
        {PageKind::openQuantity, 5, "250", 250},
        {PageKind::openQuantity, 6, "7", 7},
        // Refused by the cell itself: no number of its shape and range is left of them.
        {PageKind::volumeRatio, 4, "99999999999", std::nullopt},
        {PageKind::volumeRatio, 4, "１２", std::nullopt},
        {PageKind::manyGoods, 4, "99999999999", std::nullopt},
        {PageKind::manyGoods, 5, "１２", std::nullopt},
        {PageKind::openQuantity, 5, "１２", std::nullopt},
        {PageKind::openQuantity, 6, "99999999999", std::nullopt},
        // The in-place edit drops the characters a number of its shape cannot hold, so the line
        // takes the number that is left when it lies in the cell's range.
        {PageKind::manyGoods, 4, "-1", 1},
        {PageKind::openQuantity, 6, "-1", 1},
        {PageKind::manyGoods, 4, "1e3", 13},
        {PageKind::openQuantity, 6, "1e3", 13},
        {PageKind::volumeRatio, 5, "1e3", 13},
    };
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c));
        if (page == nullptr || kind != c.kind)
        {
            if (page != nullptr)
                page->Destroy();
            if (task)
            {
                for (CViewProbe& view : views)
                    task->RemoveView(&view);
            }
            MakePage(c.kind);
        }
        Lines().RemoveAll();
        if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
            vr->ratios.RemoveAll();
        if (auto* oq = dynamic_cast<CMBLFDoc*>(task.get()))
            oq->openFlags.RemoveAll();
        AddLines({0});
        const double before = Stored(c.col);
        task->SetModifiedFlag(false);
        EditCell(1, c.col, c.text);
        EXPECT_EQ(Stored(c.col), c.stored.value_or(before));
        EXPECT_EQ(task->IsModified(), c.stored.has_value());
    }
}

TEST_F(GoodsPageCellsTest, EnterEndsAnEditAndARefusedNumberLeavesTheCellAsItWas)
{
    struct Case
    {
        std::string typed;
        int key;
        int quantity;  // the line's quantity afterwards; it starts at 100
    };
    // The quantity cell takes 1 to 10000.
    const std::vector<Case> cases{
        {"0", WXK_RETURN, 100}, {"10001", WXK_RETURN, 100}, {"250", WXK_RETURN, 250}, {"99", WXK_ESCAPE, 100},
    };
    MakePage(PageKind::manyGoods);
    AddLines({0});
    CGridCtrl& grid = Grid();
    wxUIActionSimulator sim;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Lines()[0].quantity = 100;
        page->RefreshTaskGrid();
        grid.SetGridCursor(1, 4);
        grid.SetFocus();
        ASSERT_TRUE(WaitFor([&] {
            const wxWindow* focus = wxWindow::FindFocus();
            return focus != nullptr && (focus == &grid || focus->GetParent() == &grid);
        }));
        for (std::size_t typed = 1; typed <= c.typed.size(); ++typed)
        {
            sim.Char(c.typed[typed - 1]);
            std::string shown = "(no editor)";
            ASSERT_TRUE(WaitFor([&] {
                if (!grid.IsCellEditControlShown())
                    return false;
                wxGridCellEditor* editor = grid.GetCellEditor(1, 4);
                shown = static_cast<wxTextCtrl*>(editor->GetControl())->GetValue().utf8_string();
                editor->DecRef();
                return shown == c.typed.substr(0, typed);
            })) << "the editor shows \"" << shown << "\" after " << typed << " keys";
        }
        sim.Char(c.key);
        EXPECT_TRUE(WaitFor([&] { return !grid.IsCellEditControlShown(); }));
        EXPECT_EQ(Lines()[0].quantity, c.quantity);
        EXPECT_EQ(grid.GetItemText(1, 4), std::to_string(c.quantity));
        if (grid.IsCellEditControlShown())
            grid.DisableCellEditControl();
    }
}

TEST_F(GoodsPageCellsTest, ARatioIsShownWithTwoPlacesAfterARefill)
{
    MakePage(PageKind::volumeRatio);
    AddLines({0, 1});
    EXPECT_EQ(Grid().GetItemText(1, 4), "1.00");
    EditCell(2, 4, "2.5");
    page->RefreshTaskGrid();
    EXPECT_EQ(Grid().GetItemText(2, 4), "2.50");
    EXPECT_EQ(dynamic_cast<CVolRatioDoc&>(*task).ratios[1], 2.5);
    EXPECT_EQ(dynamic_cast<CVolRatioDoc&>(*task).ratios[0], 1.0);
}

TEST_F(GoodsPageCellsTest, TheOpenTickHidesTheQuantityAndClearingItShowsItAgain)
{
    MakePage(PageKind::openQuantity);
    AddLines({0, 1});
    Lines()[0].quantity = 37;
    page->RefreshTaskGrid();
    ASSERT_EQ(Grid().GetItemText(1, 5), "37");

    Click(1, 4);
    EXPECT_EQ(OpenTask().openFlags[0], 1);
    EXPECT_EQ(GetCheckCell(Grid(), 1, 4), 1);
    EXPECT_EQ(Grid().GetItemText(1, 5), "");
    EXPECT_TRUE(IsCellReadOnly(Grid(), 1, 5));
    EXPECT_EQ(Grid().GetCellBackgroundColour(1, 5), ReadOnlyCellBackground());
    EXPECT_EQ(Lines()[0].quantity, 37);
    EXPECT_TRUE(task->IsModified());

    // A refill shows each row as the last toggle left it.
    page->RefreshTaskGrid();
    EXPECT_EQ(GetCheckCell(Grid(), 1, 4), 1);
    EXPECT_TRUE(IsCellReadOnly(Grid(), 1, 5));
    EXPECT_FALSE(IsCellReadOnly(Grid(), 2, 5));
    EXPECT_EQ(Grid().GetItemText(2, 5), "100");

    // The quantity of a flagged line is not read, even when the cell's text changes.
    Grid().SetItemText(1, 5, "250");
    wxGridEvent changed(Grid().GetId(), wxEVT_GRID_CELL_CHANGED, &Grid(), 1, 5);
    Grid().ProcessWindowEvent(changed);
    EXPECT_EQ(Lines()[0].quantity, 37);

    Click(1, 4);
    EXPECT_EQ(OpenTask().openFlags[0], 0);
    EXPECT_EQ(Grid().GetItemText(1, 5), "37");
    EXPECT_FALSE(IsCellReadOnly(Grid(), 1, 5));
    EditCell(1, 5, "20");
    EXPECT_EQ(Lines()[0].quantity, 20);
    page->RefreshTaskGrid();
    EXPECT_EQ(GetCheckCell(Grid(), 1, 4), 0);
    EXPECT_EQ(Grid().GetItemText(1, 5), "20");
}

TEST_F(GoodsPageCellsTest, TheOpenQuantityGridKeepsTheGoodsAndSetPicturesFirst)
{
    MakePage(PageKind::openQuantity);
    wxImageList* images = Grid().GetImageList();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 4);
    // The radio pictures come after the goods and set pictures the rows show.
    for (int image : {0, 1, 2, 3})
    {
        const wxImage shown = images->GetBitmap(image).ConvertToImage();
        const wxImage drawn = LoadResBitmap(image < 2 ? 151 + image : 169 + image - 2).ConvertToImage();
        int differing = 0;
        // White is the list's transparent colour; every other pixel is the picture's.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool white = drawn.GetRed(x, y) == 255 && drawn.GetGreen(x, y) == 255 && drawn.GetBlue(x, y) == 255;
                if (!white && (shown.GetRed(x, y) != drawn.GetRed(x, y) || shown.GetBlue(x, y) != drawn.GetBlue(x, y)))
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << image;
    }
}

TEST_F(GoodsPageCellsTest, AClickThatLeavesTheTickAsItWasChangesNothing)
{
    MakePage(PageKind::openQuantity);
    AddLines({0, 1});
    task->SetModifiedFlag(false);
    // Clicks elsewhere on the row, and a tick the grid left as the line's flag.
    Click(1, 5);
    Click(1, 1);
    SetCheckCell(Grid(), 2, 4, 1);
    Click(2, 3);
    EXPECT_EQ(OpenTask().openFlags[1], 0);
    EXPECT_FALSE(task->IsModified());
    // A refill shows the line as stored, whatever the tick showed.
    page->RefreshTaskGrid();
    EXPECT_EQ(GetCheckCell(Grid(), 2, 4), 0);
    DrainQueue();
    EXPECT_EQ(views[0].goodsNotices, 0);
}

TEST_F(GoodsPageCellsTest, ANewLineBeforeAFlaggedOneIsUnflaggedAndTheFlagStays)
{
    MakePage(PageKind::openQuantity);
    AddLines({0});
    Click(1, 4);
    ASSERT_EQ(OpenTask().openFlags[0], 1);
    SelectLine(0);
    ChooseGoods(1);
    ASSERT_EQ(Lines().GetSize(), 2);
    EXPECT_EQ(OpenTask().openFlags[0], 0);
    EXPECT_EQ(OpenTask().openFlags[1], 1);
    EXPECT_EQ(Lines()[1].quantity, 100);
    EXPECT_EQ(GetCheckCell(Grid(), 2, 4), 1);
    EXPECT_EQ(Grid().GetItemText(1, 5), "100");
}

TEST_F(GoodsPageCellsTest, EditsAndClicksOutsideTheLinesAreIgnored)
{
    MakePage(PageKind::openQuantity);
    AddLines({0});
    task->SetModifiedFlag(false);
    // The header row and a row past the lines (the grid shows one the task no longer has).
    Click(0, 4);
    Grid().SetRowCount(3);
    SetCheckCell(Grid(), 2, 4, 0);
    Click(2, 4);
    Grid().SetItemText(2, 6, "5");
    wxGridEvent changed(Grid().GetId(), wxEVT_GRID_CELL_CHANGED, &Grid(), 2, 6);
    Grid().ProcessWindowEvent(changed);
    EXPECT_EQ(Lines().GetSize(), 1);
    EXPECT_EQ(OpenTask().openFlags.GetSize(), 1);
    EXPECT_EQ(Lines()[0].spaceOrder, 0u);
    EXPECT_FALSE(task->IsModified());
}
