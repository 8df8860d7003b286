/*
 * Exercises CGridCtrl through the shared fixture. It covers freezing of the header row, cell
 * painting checked by counting pixels in a grab of the frame, keys that must never leave the focus
 * cell on a fixed cell, row choosing in list mode, check cells, single-row selection, and a
 * subclass whose ValidateEdit override refuses one text. Pixel checks move a cell's screen
 * rectangle into frame coordinates and read a grab of the frame, so they need the grid shown,
 * unscrolled and painted; that is why they wait through Settle, WaitFor or WaitForSteady. The last
 * test only saves two screenshots of a grid filled with every kind of cell.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

#include "GridFixture.h"
#include "controls/GridCellCheck.h"
#include "controls/GridHelpers.h"
#include "controls/IndentGridCell.h"

namespace
{
using GridCtrlTest = GridFixture;

// Dark pixels (text) in a rectangle of a grab.
int InkIn(const wxImage& image, const wxRect& rect)
{
    // A pixel counts when its red, green and blue add up to less than 384, darker than mid-grey on
    // average. Both loops are inclusive because wxRect's GetBottom and GetRight are the last pixel
    // inside.
    int ink = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                ++ink;
    return ink;
}

TEST_F(GridCtrlTest, TheHeaderRowIsFrozenOnceThereAreRowsBelowIt)
{
    // The fixture sets one fixed row and one fixed column on 6 rows, so both are frozen.
    EXPECT_EQ(grid->GetNumberFrozenRows(), 1);
    EXPECT_EQ(grid->GetNumberFrozenCols(), 1);
    // Down to the header alone and back: nothing asserts, the freeze follows.
    grid->SetRowCount(1);
    EXPECT_EQ(grid->GetNumberFrozenRows(), 0);
    grid->SetRowCount(0);
    grid->SetRowCount(kRows);
    EXPECT_EQ(grid->GetNumberFrozenRows(), 1);
}

// The leftmost column of a rectangle holding ink; -1 when there is none.
int FirstInkColumn(const wxImage& image, const wxRect& rect)
{
    // Scans one-pixel-wide strips from the left. The result is relative to rect.x, so two cells in
    // the same column can be compared by subtraction.
    for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
        if (InkIn(image, wxRect(x, rect.y, 1, rect.height)) > 0)
            return x - rect.x;
    return -1;
}

// A header looks the same whether the focus cell is on it (where a grid starts) or not; a data
// cell shows its focus frame.
TEST_F(GridCtrlTest, AFocusCellOnAHeaderDrawsNoFrame)
{
    // Returns a cell's raw RGB bytes, width × height × 3 of them, as a string, so two grabs can be
    // compared with ==.
    const auto cellPixels = [this](int row, int col) {
        wxRect rect = CellScreenRect(row, col);
        rect.SetPosition(rect.GetPosition() - frame->GetScreenPosition());
        const wxImage cell = GrabWindow(*frame).GetSubImage(rect);
        return std::string(reinterpret_cast<const char*>(cell.GetData()), cell.GetWidth() * cell.GetHeight() * 3);
    };
    // Each call of the lambda passed to WaitForSteady grabs both the header cell (0, 2) and the
    // data cell (3, 2), and the pair from the last call is returned.
    const auto cellsWithCursorAt = [&](int row, int col) {
        grid->SetGridCursor(row, col);
        grid->ForceRefresh();
        std::pair<std::string, std::string> cells;
        WaitForSteady([&] {
            cells = {cellPixels(0, 2), cellPixels(3, 2)};
            return cells.first + cells.second;
        });
        return cells;
    };
    const auto onData = cellsWithCursorAt(3, 2);
    const auto onHeader = cellsWithCursorAt(0, 2);
    // The header cell must look the same with or without the focus on it. The data cell must
    // differ, because the focus frame is drawn only while the cursor is on it.
    EXPECT_TRUE(onHeader.first == onData.first) << "the header cell shows a frame";
    EXPECT_FALSE(onHeader.second == onData.second) << "the data cell showed no frame";
}

TEST_F(GridCtrlTest, AnIndentedCellShiftsItsTextByTheIndent)
{
    // Row 2 holds the same text under the default renderer, as the reference for where unindented
    // ink starts.
    grid->SetItemText(2, 2, "88");
    for (int indent : {20, 40, 0})
    {
        SCOPED_TRACE(indent);
        auto* cell = new CIndentGridCell;
        // An indent of 20 is left to the constructor, which checks that 20 is the default; 40 and
        // 0 go through SetIndent.
        if (indent != 20)
            cell->SetIndent(indent);
        EXPECT_EQ(cell->GetIndent(), indent);
        grid->SetCellRenderer(3, 2, cell);
        grid->SetItemText(3, 2, "88");
        grid->RefreshBlock(3, 2, 3, 2);
        Settle(50);
        const wxImage image = GrabWindow(*frame);
        const auto cellRect = [this](int row) {
            wxRect rect = CellScreenRect(row, 2);
            rect.SetPosition(rect.GetPosition() - frame->GetScreenPosition());
            return rect;
        };
        const int plain = FirstInkColumn(image, cellRect(2));
        ASSERT_GE(plain, 0);
        // For an indent of 40, if the plain text's first ink is 3 pixels in, the indented text's
        // must be 43 pixels in.
        EXPECT_EQ(FirstInkColumn(image, cellRect(3)) - plain, indent);
    }
}

TEST_F(GridCtrlTest, ACellShowsItsPictureFromTheImageList)
{
    // One solid 16×16 red picture, at index 0.
    wxImageList images(16, 16);
    wxImage red(16, 16);
    red.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 0);
    images.Add(wxBitmap(red));
    grid->SetImageList(&images);
    const auto redPixels = [this] {
        const wxImage image = GrabWindow(*frame);
        wxRect rect = CellScreenRect(2, 1);
        rect.SetPosition(rect.GetPosition() - frame->GetScreenPosition());
        int count = 0;
        // Only exact pure red counts, so 256 means the whole picture is drawn in the cell at full
        // size.
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
                count += image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
        return count;
    };
    grid->SetItemImage(2, 1, 0);
    EXPECT_TRUE(WaitFor([&] { return redPixels() == 16 * 16; }));
    grid->SetItemImage(2, 1, 5);  // no such picture: nothing drawn, nothing asserts
    EXPECT_TRUE(WaitFor([&] { return redPixels() == 0; }));
    grid->SetItemImage(2, 1, 0);
    // Setting index 0 back first makes the -1 step show that -1 removes a picture that was drawn.
    grid->SetItemImage(2, 1, -1);
    EXPECT_TRUE(WaitFor([&] { return redPixels() == 0; }));
    EXPECT_EQ(grid->GetItemImage(2, 1), -1);
    grid->SetImageList(nullptr);
}

TEST_F(GridCtrlTest, TheLastColumnWidensToFillTheGridAndNeverShrinks)
{
    grid->ExpandLastColumn();
    int total = 0;
    for (int col = 0; col < kColumns; ++col)
        total += grid->GetColSize(col);
    // After expansion the column widths add up exactly to the grid's client width.
    EXPECT_EQ(total, grid->GetClientSize().x);

    // Column 1 alone now fills the client width, so nothing is left to fill, and the last column
    // keeps its width instead of shrinking.
    grid->SetColumnWidth(1, grid->GetClientSize().x);
    const int last = grid->GetColSize(kColumns - 1);
    grid->ExpandLastColumn();
    EXPECT_EQ(grid->GetColSize(kColumns - 1), last);
}

TEST_F(GridCtrlTest, TextSetInAShownHeaderCellIsPainted)
{
    const auto inkOf = [this](int row, int col) {
        wxRect rect = CellScreenRect(row, col);
        rect.SetPosition(rect.GetPosition() - frame->GetScreenPosition());
        // Deflating by one pixel keeps the grid lines at the cell border out of the count.
        rect.Deflate(1);
        return InkIn(GrabWindow(*frame), rect);
    };
    // Both cells start blank, so any ink found later comes from the new text.
    ASSERT_EQ(inkOf(0, 1), 0);
    ASSERT_EQ(inkOf(2, 0), 0);
    grid->SetItemText(0, 1, "数量");
    grid->SetItemText(2, 0, "2");
    EXPECT_TRUE(WaitFor([&] { return inkOf(0, 1) > 0 && inkOf(2, 0) > 0; }));
}

TEST_F(GridCtrlTest, FixedCellsAreNeverEdited)
{
    // A header cell, a row-number cell and the corner: none of them may open an editor.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 2}, {3, 0}, {0, 0}})
    {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        grid->SetGridCursor(row, col);
        grid->EnableCellEditControl();
        Settle(30);
        EXPECT_FALSE(grid->IsCellEditControlShown());
    }
    grid->SetGridCursor(2, 2);
    grid->EnableCellEditControl();
    Settle(30);
    EXPECT_TRUE(grid->IsCellEditControlShown());
    grid->DisableCellEditControl();
}

// No key puts the focus cell on the header row or the row-number column: a move onto one goes to
// the nearest data cell or nowhere. Right after each key tells the two apart (from a header cell
// it would land on another header cell).
TEST_F(GridCtrlTest, NoHeaderFocusByAnyKey)
{
    struct Case
    {
        const char* name;
        int fromRow, fromCol;
        int key, modifiers;
        int row, col;  // where Right then leaves the focus cell
    };
    // Traced cases: Ctrl+Home from (3, 2) lands on (1, 1), the first data cell, so Right reaches
    // (1, 2). Up on row 1 stays there, so Right reaches (1, 3). Left in column 1 stays at (2, 1).
    // Home from (3, 3) goes to (3, 1), not the row-number column. Page Up from row 4 stops at row
    // 1.
    const Case cases[] = {
        {"Ctrl+Home", 3, 2, WXK_HOME, wxMOD_CONTROL, 1, 2},
        {"Up on the first line", 1, 2, WXK_UP, wxMOD_NONE, 1, 3},
        {"Left in the first column", 2, 1, WXK_LEFT, wxMOD_NONE, 2, 2},
        {"Home", 3, 3, WXK_HOME, wxMOD_NONE, 3, 2},
        {"Page Up", 4, 2, WXK_PAGEUP, wxMOD_NONE, 1, 3},
        // From a header cell the grid was left on, the move goes to the first line.
        {"Down from the header", 0, 2, WXK_DOWN, wxMOD_NONE, 1, 3},
        {"Right from the corner", 0, 0, WXK_RIGHT, wxMOD_NONE, 1, 2},
    };
    grid->SetFocus();
    // Simulated keys go to the focused window, so the focus must be in the grid or one of its
    // child windows first.
    ASSERT_TRUE(WaitFor([&] { return grid->IsDescendant(wxWindow::FindFocus()); }));
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.name);
        grid->SetGridCursor(step.fromRow, step.fromCol);
        sim.Char(step.key, step.modifiers);
        // Right follows with no wait; only the final position is checked.
        sim.Char(WXK_RIGHT);
        EXPECT_TRUE(WaitFor([&] { return grid->GetGridCursorRow() == step.row && grid->GetGridCursorCol() == step.col; }))
            << "at " << grid->GetGridCursorRow() << "," << grid->GetGridCursorCol();
    }

    // A digit typed with the focus cell on a header goes into the nearest data cell, and so does
    // the first digit typed after Ctrl+Home.
    grid->SetGridCursor(0, 2);
    // The digit typed with the cursor on header (0, 2) opens an editor on (1, 2), and Enter stores
    // it.
    sim.Char('5');
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return grid->GetItemText(1, 2) == "5"; })) << "typed into " << grid->GetGridCursorRow();
    grid->SetGridCursor(4, 3);
    sim.Char(WXK_HOME, wxMOD_CONTROL);
    sim.Char('7');
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return grid->GetItemText(1, 1) == "7"; })) << "typed into " << grid->GetGridCursorRow();
    // The header cells themselves received nothing.
    EXPECT_EQ(grid->GetItemText(0, 2), "");
    EXPECT_EQ(grid->GetItemText(0, 0), "");
}

// In a list the row the keys leave the focus on is the chosen one, also where the focus cannot
// move (the one line of a list, a header above it, the first column beside it): 选择 takes it.
TEST_F(GridCtrlTest, InAListEveryMovingKeyChoosesTheFocusRow)
{
    struct Case
    {
        const char* name;
        int rows;  // header included
        int fromRow, fromCol;
        int key, modifiers;
        int chosen;
    };
    // A row count of 2 is the header plus one line, where no vertical key can move the focus.
    const Case cases[] = {
        {"Down on the only line", 2, 1, 2, WXK_DOWN, wxMOD_NONE, 1},
        {"Up on the only line", 2, 1, 2, WXK_UP, wxMOD_NONE, 1},
        {"Ctrl+Home on the only line", 2, 1, 2, WXK_HOME, wxMOD_CONTROL, 1},
        {"Left in the first column", 2, 1, 1, WXK_LEFT, wxMOD_NONE, 1},
        {"Right along a line", kRows, 3, 1, WXK_RIGHT, wxMOD_NONE, 3},
        {"Left along a line", kRows, 3, 2, WXK_LEFT, wxMOD_NONE, 3},
        {"Down to the next line", kRows, 3, 2, WXK_DOWN, wxMOD_NONE, 4},
    };
    grid->SetListMode(true);
    grid->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return grid->IsDescendant(wxWindow::FindFocus()); }));
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.name);
        grid->SetRowCount(step.rows);
        grid->SetGridCursor(step.fromRow, step.fromCol);
        // The selection is cleared first, so any chosen row must come from the key.
        grid->ClearSelection();
        sim.Char(step.key, step.modifiers);
        EXPECT_TRUE(WaitFor([&] {
            // Both the helper's row and the bottom of the selected range must equal the chosen
            // row.
            return GetSelectedRow(*grid) == step.chosen && grid->GetSelectedCellRange().maxRow == step.chosen;
        })) << "chosen " << GetSelectedRow(*grid) << ", focus " << grid->GetGridCursorRow();
    }
}

TEST_F(GridCtrlTest, ACheckCellShowsItsLabelAndAClickTogglesItBeforeTheParentHears)
{
    // The state is set by SetCheckCell; the label is the cell's text, set separately.
    SetCheckCell(*grid, 2, 1, 1);
    grid->SetItemText(2, 1, "Yes");
    SetCheckCell(*grid, 3, 1, 0);
    EXPECT_EQ(GetCheckCell(*grid, 2, 1), 1);
    EXPECT_EQ(grid->GetItemText(2, 1), "Yes");
    // A cell without a check cell reads back 0.
    EXPECT_EQ(GetCheckCell(*grid, 2, 2), 0);  // not a check cell

    // The label is drawn beside the box; the unlabelled cell shows no text there.
    const wxImage image = GrabWindow(*frame);
    // The area starts a third of the way across the cell, spans half its width and sits 2 pixels
    // inside the top and bottom.
    const auto labelArea = [this](int row) {
        wxRect rect = CellScreenRect(row, 1);
        rect.SetPosition(rect.GetPosition() - frame->GetScreenPosition());
        return wxRect(rect.x + rect.width / 3, rect.y + 2, rect.width / 2, rect.height - 4);
    };
    EXPECT_GT(InkIn(image, labelArea(2)), 0);
    EXPECT_EQ(InkIn(image, labelArea(3)), 0);

    std::vector<int> stateAtClick;
    // Records the state the parent sees on each click; Skip lets the grid go on with its own
    // handling.
    frame->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [&](wxGridEvent& event) {
        stateAtClick.push_back(GetCheckCell(*grid, event.GetRow(), event.GetCol()));
        event.Skip();
    });
    // The clicks are 40 pixels apart, so they are not a double click. The handler sees 0 and then
    // 1, so each toggle happens before the parent hears: 1 becomes 0, then 1 again.
    ClickCell(2, 1, -20);
    ClickCell(2, 1, 20);
    EXPECT_EQ(stateAtClick, (std::vector<int>{0, 1}));
    EXPECT_EQ(GetCheckCell(*grid, 2, 1), 1);
    // Toggling opens no editor and leaves the label text as it was.
    EXPECT_FALSE(grid->IsCellEditControlShown());
    EXPECT_EQ(grid->GetItemText(2, 1), "Yes");

    // Read-only: the click still reaches the parent, the state stays.
    SetCellReadOnly(*grid, 2, 1, true, ReadOnlyCellBackground(), ReadOnlyCellText());
    ClickCell(2, 1);
    // A third click event arrived, while the state stayed 1.
    EXPECT_EQ(stateAtClick.size(), 3u);
    EXPECT_EQ(GetCheckCell(*grid, 2, 1), 1);
}

TEST_F(GridCtrlTest, SingleRowSelectionKeepsOnlyTheCursorRowAfterAShiftClick)
{
    grid->SetListMode(true);
    // Clicks row 2, then Shift-clicks row 4, which selects rows 2 to 4 in list mode.
    const auto shiftClickRange = [this] {
        ClickCell(2, 2);
        sim.KeyDown(WXK_SHIFT);
        ClickCell(4, 2);
        sim.KeyUp(WXK_SHIFT);
        Settle(50);
    };
    shiftClickRange();
    EXPECT_EQ(grid->GetSelectedCellRange().minRow, 2);
    EXPECT_EQ(grid->GetSelectedCellRange().maxRow, 4);

    // Switching single-row selection on collapses the existing range of rows to one.
    grid->SetSingleRowSelection(true);
    ASSERT_TRUE(WaitFor([this] { return grid->GetSelectedCellRange().minRow == grid->GetSelectedCellRange().maxRow; }));
    grid->ClearSelection();
    shiftClickRange();
    ASSERT_TRUE(WaitFor([this] { return grid->GetSelectedCellRange().minRow == grid->GetSelectedCellRange().maxRow; }));
    EXPECT_EQ(GetSelectedRow(*grid), grid->GetGridCursorRow());
    // The test does not fix which end of the range survives, only that it is the cursor row.
    EXPECT_TRUE(GetSelectedRow(*grid) == 2 || GetSelectedRow(*grid) == 4);
    EXPECT_EQ(grid->GetSelectedCellRange().minCol, 0);
    EXPECT_EQ(grid->GetSelectedCellRange().maxCol, kColumns - 1);
}

// A grid window with a rule of its own: "0" is refused in column 3.
class CNoZeroGrid : public CGridCtrl
{
public:
    using CGridCtrl::CGridCtrl;
    // The row is ignored. Only exactly "0" in column 3 is refused; "0" elsewhere and every other
    // text pass.
    bool ValidateEdit(int, int col, const std::string& text) override { return !(col == 3 && text == "0"); }
};

TEST_F(GridCtrlTest, TheGridsOwnRuleKeepsARefusedTextOutOfTheCell)
{
    // Replaces the fixture's grid with the subclass; it has no fixed column, and TearDown still
    // destroys it with the frame.
    frame->DestroyChildren();
    grid = new CNoZeroGrid(frame, 1002);
    grid->SetColumnCount(kColumns);
    grid->SetRowCount(kRows);
    grid->SetFixedRowCount(1);
    frame->SendSizeEvent();
    Settle(50);
    std::vector<std::string> changed;
    frame->Bind(wxEVT_GRID_CELL_CHANGED, [&](wxGridEvent& event) {
        changed.push_back(grid->GetItemText(event.GetRow(), event.GetCol()));
    });
    grid->SetItemText(2, 3, "5");
    for (const char* typed : {"0", "7"})
    {
        grid->SetGridCursor(2, 3);
        grid->EnableCellEditControl();
        ASSERT_TRUE(grid->IsCellEditControlShown());
        wxGridCellEditorPtr editor(grid->GetCellEditor(2, 3));
        // Writing the text control directly skips key simulation. DisableCellEditControl then
        // commits the text, and the grid's ValidateEdit decides whether it is stored.
        static_cast<wxTextCtrl*>(editor->GetWindow())->SetValue(wxString::FromUTF8(typed));
        grid->DisableCellEditControl();
    }
    // "0" was refused and left "5"; "7" was accepted, and only that commit raised a change event.
    EXPECT_EQ(grid->GetItemText(2, 3), "7");
    EXPECT_EQ(changed, std::vector<std::string>{"7"});
}
}  // namespace

namespace
{
TEST_F(GridCtrlTest, ScreenshotOfAGridWithEveryKindOfCell)
{
    // Column 0's header stays blank above the row numbers.
    const char* headers[kColumns] = {"", "数量", "允许", "可以旋转"};
    for (int col = 0; col < kColumns; ++col)
        grid->SetItemText(0, col, headers[col]);
    // Column 0 holds row numbers. Column 1 holds real cells of 12.5 × row, column 2 alternating
    // check cells with a label, and column 3 tri-state cells cycling through 0, 1 and 2.
    for (int row = 1; row < kRows; ++row)
    {
        grid->SetItemText(row, 0, std::to_string(row));
        SetRealEditCell(*grid, row, 1, row * 12.5, 0, 1000);
        SetCheckCell(*grid, row, 2, row % 2);
        grid->SetItemText(row, 2, "叠放");
        SetTriStateCell(*grid, row, 3, static_cast<std::uint8_t>(row % 3));
    }
    // One read-only cell, so its colours appear in the shot.
    SetCellReadOnly(*grid, 3, 1, true, ReadOnlyCellBackground(), ReadOnlyCellText());
    grid->SetGridCursor(2, 1);
    Settle(100);
    // The first shot is the idle grid; the second has the editor open on the focus cell (2, 1).
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "grid.png"));
    grid->EnableCellEditControl();
    Settle(100);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "grid-editing.png"));
    grid->DisableCellEditControl();
}
}  // namespace
