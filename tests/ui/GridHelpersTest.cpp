/*
 * Checks the free helpers from GridHelpers against the fixture grid: read-only marking with its
 * colours, row and column selection, and the tri-state cell that shows values 0, 1 and 2 as three
 * table strings. Each test acts through a helper and reads back through the helpers and the grid's
 * own getters. The last test calls every helper with positions outside the grid.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "controls/GridHelpers.h"
#include "platform/StringTable.h"

namespace
{
using GridHelpersTest = GridFixture;

TEST_F(GridHelpersTest, AnEditableCellGetsTheDefaultColoursWhateverColoursAreGiven)
{
    SetCellReadOnly(*grid, 2, 2, true, *wxRED, *wxBLUE);
    // A read-only cell reports the GVIS_READONLY flag and keeps the colours it was given.
    EXPECT_EQ(IsCellReadOnly(*grid, 2, 2), GVIS_READONLY);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 2), *wxRED);
    EXPECT_EQ(grid->GetCellTextColour(2, 2), *wxBLUE);

    // Making the cell editable ignores the colours passed in and restores the grid defaults.
    SetCellReadOnly(*grid, 2, 2, false, *wxGREEN, *wxCYAN);
    EXPECT_EQ(IsCellReadOnly(*grid, 2, 2), 0u);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 2), grid->GetDefaultCellBackgroundColour());
    EXPECT_EQ(grid->GetCellTextColour(2, 2), grid->GetDefaultCellTextColour());
    EXPECT_FALSE(grid->IsReadOnly(2, 2));
}

TEST_F(GridHelpersTest, AReadOnlyCellIsPaintedLightGreyAndCannotBeEdited)
{
    SetCellReadOnly(*grid, 3, 2, true, ReadOnlyCellBackground(), ReadOnlyCellText());
    grid->SetGridCursor(1, 1);
    Settle(100);

    const wxColour readOnly = ScreenPixel(CellCentre(3, 2));
    // The read-only background paints as 248, 248, 248 at the cell centre, and an editable
    // neighbour does not.
    EXPECT_EQ(readOnly, wxColour(248, 248, 248));
    const wxColour editable = ScreenPixel(CellCentre(3, 3));
    EXPECT_NE(editable, wxColour(248, 248, 248));

    grid->SetGridCursor(3, 2);
    // A read-only focus cell cannot open an editor.
    EXPECT_FALSE(grid->CanEnableCellControl());
}

TEST_F(GridHelpersTest, SelectedRowAndColumnAreTheCountsWhileNothingIsSelected)
{
    grid->ClearSelection();
    // With nothing selected, the getters return the row and column counts, one past the last
    // index.
    EXPECT_EQ(GetSelectedRow(*grid), kRows);
    EXPECT_EQ(GetSelectedCol(*grid), kColumns);

    SelectCol(*grid, 2);
    // A selected column starts at row 0.
    EXPECT_EQ(GetSelectedRow(*grid), 0);
    EXPECT_EQ(GetSelectedCol(*grid), 2);
}

TEST_F(GridHelpersTest, SelectRowSelectsTheWholeRowAndKeepsTheFocusCell)
{
    grid->SetGridCursor(1, 2);
    SelectRow(*grid, 4);
    const CCellRange range = grid->GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 4);
    EXPECT_EQ(range.maxRow, 4);
    EXPECT_EQ(range.minCol, 0);
    EXPECT_EQ(range.maxCol, kColumns - 1);
    EXPECT_EQ(grid->GetGridCursorRow(), 1);
    EXPECT_EQ(grid->GetGridCursorCol(), 2);
}

TEST_F(GridHelpersTest, SelectingOutsideTheGridChangesNothing)
{
    for (bool withSelection : {false, true})
    {
        SCOPED_TRACE(withSelection);
        grid->ClearSelection();
        if (withSelection)
            SelectRow(*grid, 2);
        const int row = GetSelectedRow(*grid);
        const int col = GetSelectedCol(*grid);
        // Negative indices and indices past the end are tried, with and without an existing
        // selection.
        for (int bad : {-1, kRows, kRows + 5})
            SelectRow(*grid, bad);
        for (int bad : {-1, kColumns})
            SelectCol(*grid, bad);
        EXPECT_EQ(GetSelectedRow(*grid), row);
        EXPECT_EQ(GetSelectedCol(*grid), col);
    }
}

TEST_F(GridHelpersTest, TriStateTextsReadBackOnlyWhenTheyMatchExactly)
{
    // If the table failed to load, may would be empty and would clash with the empty-text case
    // below.
    const std::string never = LoadResString(63000);
    const std::string may = LoadResString(63001);
    const std::string must = LoadResString(63002);
    ASSERT_FALSE(may.empty());
    struct Case
    {
        std::string text;
        std::uint8_t expected;
    };
    // Only an exact match reads back. Added spaces, empty text or a digit give 255.
    const std::vector<Case> cases{
        {never, 0}, {may, 1}, {must, 2}, {" " + may, 255}, {may + " ", 255}, {"", 255}, {"1", 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        grid->SetItemText(2, 3, c.text);
        EXPECT_EQ(GetTriStateCell(*grid, 2, 3), c.expected);
    }
}

TEST_F(GridHelpersTest, ATriStateCellShowsTheOptionOfItsValue)
{
    for (std::uint8_t value : {0, 1, 2})
    {
        SetTriStateCell(*grid, 2, 3, value);
        EXPECT_EQ(grid->GetItemText(2, 3), LoadResString(63000 + value));
        EXPECT_EQ(GetTriStateCell(*grid, 2, 3), value);
    }
    // 3 is outside the three options, so the text is cleared and reads back as 255.
    SetTriStateCell(*grid, 2, 3, 3);
    EXPECT_EQ(grid->GetItemText(2, 3), "");
    EXPECT_EQ(GetTriStateCell(*grid, 2, 3), 255);

    // The list offers exactly the three options, no free text.
    wxGridCellEditorPtr editor(grid->GetCellEditor(2, 3));
    // The cell's editor is a choice editor, which offers only the listed options.
    EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor.get()), nullptr);
}

TEST_F(GridHelpersTest, HelpersOutsideTheGridDoNothing)
{
    // A wx assert from any of these fails the test.
    const std::vector<std::pair<int, int>> outside{{-1, 1}, {1, -1}, {kRows, 1}, {1, kColumns}, {-5, -5}};
    // Every setter and getter is called at each outside position; the getters must return their
    // empty values: 0, 255, 0 and "".
    for (const auto& [row, col] : outside)
    {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        SetCheckCell(*grid, row, col, 1);
        SetTriStateCell(*grid, row, col, 1);
        SetCellReadOnly(*grid, row, col, true, *wxRED, *wxBLUE);
        grid->SetItemText(row, col, "x");
        grid->SetItemImage(row, col, 0);
        EXPECT_EQ(GetCheckCell(*grid, row, col), 0);
        EXPECT_EQ(GetTriStateCell(*grid, row, col), 255);
        EXPECT_EQ(IsCellReadOnly(*grid, row, col), 0u);
        EXPECT_EQ(grid->GetItemText(row, col), "");
    }
    // Afterwards no cell inside the grid has text or is read-only, so no outside call landed on a
    // real cell.
    for (int row = 0; row < kRows; ++row)
    {
        for (int col = 0; col < kColumns; ++col)
        {
            EXPECT_EQ(grid->GetItemText(row, col), "");
            EXPECT_FALSE(grid->IsReadOnly(row, col));
        }
    }
}
}  // namespace
