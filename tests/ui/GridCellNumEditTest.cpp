/*
 * Tests the numeric grid cell at two levels. The rule tests call ValidateEdit directly on a
 * CGridCellNumEdit built from a format and a range. The fixture tests type into a live grid with
 * wxUIActionSimulator and check the in-place editor's text, the stored cell text and the
 * wxEVT_GRID_CELL_CHANGED notifications. Each change event is recorded as row, column and the cell
 * text read inside the handler, so a test can check that an accepted edit reached the parent
 * exactly once and that a refused one sent nothing. The helpers focus a cell, type one key at a
 * time with a pause, and wait for the editor to open or close, because the grid reacts to input
 * asynchronously.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "controls/GridCellNumEdit.h"
#include "controls/GridHelpers.h"
#include "controls/InPlaceNumEdit.h"

namespace
{
TEST(GridCellNumEditRules, TheCellTakesOnlyNumbersOfItsKindInsideItsRange)
{
    // One row of the rule table holds a SetFormat mode, the SetRange bounds, the text offered to
    // ValidateEdit and whether it must be accepted.
    struct Case
    {
        int mode;
        double minimum;
        double maximum;
        std::string text;
        bool accepted;
    };
    // As the helper test below shows, mode 3 is the real cell, 1 the signed integer cell and 2 the
    // unsigned one. Bounds are inclusive: "0" and "100" pass in [0, 100]. An integer is compared
    // against a fractional bound: with a minimum of -3.7, "-3" passes and "-4" fails, and with a
    // maximum of 9.9, "9" passes and "10" fails. Empty text, exponents like "1e3" and fullwidth
    // digits are refused, and the unsigned cell takes 4294967295 but not 4294967296.
    const std::vector<Case> cases{
        {3, 0, 100, "100.5", false}, {3, 0, 100, "abc", false},  {3, 0, 100, "0", true},
        {3, 0, 100, "100", true},    {3, 0, 100, "12.5", true},  {3, 0, 100, "", false},
        {3, 0, 100, "-0.5", false},  {3, -5, 5, "-5", true},     {3, 0, 100, "１２", false},
        {1, 0, 10, "1.0", false},    {1, 0, 10, "", false},      {1, 0, 10, "3", true},
        {1, 0, 10, "11", false},     {1, 0, 10, "-3", false},    {1, -3.7, 10, "-3", true},
        {1, -3.7, 10, "-4", false},  {1, 0, 9.9, "9", true},     {1, 0, 9.9, "10", false},
        {1, 0, 2147483647, "99999999999", false}, {2, 0, 4294967295.0, "4294967295", true},
        {2, 0, 4294967295.0, "4294967296", false},                      {1, 0, 100, "１２", false},
        {2, 0, 1000, "-1", false},   {2, 0, 1000, "1000", true}, {2, 0, 1000, "1e3", false},
    };
    for (const Case& c : cases)
    {
        // The trace names the mode, range and text, so a failing row of the table can be found.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " [" << c.minimum << ", " << c.maximum << "] '"
                                        << c.text << "'");
        // A fresh cell for each case keeps one case's format and range out of the next; the
        // wxObjectDataPtr drops its reference at the end of each iteration.
        wxObjectDataPtr<CGridCellNumEdit> cell(new CGridCellNumEdit);
        // 8 whole digits, 2 decimals and negatives allowed are the same in every case, so "-0.5"
        // in [0, 100] is refused by the range, not by the sign.
        cell->SetFormat(8, 2, true, c.mode);
        cell->SetRange(c.minimum, c.maximum);
        EXPECT_EQ(cell->ValidateEdit(c.text), c.accepted);
    }
}

// With no SetFormat or SetRange call, the cell takes "0" and refuses both 1 and -1.
TEST(GridCellNumEditRules, ByDefaultOnlyZeroIsTaken)
{
    wxObjectDataPtr<CGridCellNumEdit> cell(new CGridCellNumEdit);
    EXPECT_TRUE(cell->ValidateEdit("0"));
    EXPECT_FALSE(cell->ValidateEdit("1"));
    EXPECT_FALSE(cell->ValidateEdit("-1"));
}

class GridCellNumEditTest : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // The handler is bound on the frame and catches the event as it travels up from the grid.
        // The text is read inside the handler, so each entry records what the cell holds at
        // notification time, not what was typed.
        frame->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
            changes.emplace_back(event.GetRow(), event.GetCol(), grid->GetItemText(event.GetRow(), event.GetCol()));
        });
    }

    // Null when the cell has no CGridCellNumEdit attached.
    CInPlaceNumEdit* Editor(int row, int col) const
    {
        CGridCellNumEdit* cell = FindNumEditCell(*grid, row, col);
        return cell != nullptr ? cell->GetEditor() : nullptr;
    }

    std::string EditorText(int row, int col) const
    {
        CInPlaceNumEdit* editor = Editor(row, col);
        return editor != nullptr ? editor->GetText() : "<none>";
    }

    // Puts the focus cell on (row, col) with the keyboard focus in the grid.
    void FocusCell(int row, int col)
    {
        grid->SetGridCursor(row, col);
        grid->SetFocus();
        // The pause lets the focus arrive in the grid before any key is sent.
        Settle(50);
    }

    // Keys are sent one at a time with a pause after each, so each is handled before the next; the
    // first key typed on a focused cell opens the editor.
    void Type(const std::string& keys)
    {
        for (char key : keys)
        {
            sim.Char(key);
            Settle(20);
        }
    }

    // Callers wrap this in ASSERT_TRUE, so a case stops as soon as the editor fails to open or
    // close in time.
    bool WaitForEditing(bool shown)
    {
        return WaitFor([&] { return grid->IsCellEditControlShown() == shown; });
    }

    // Cleared by each case before it acts; an edit that leaves the text unchanged must leave it
    // empty.
    std::vector<std::tuple<int, int, std::string>> changes;
};

TEST_F(GridCellNumEditTest, TheHelpersFormatTheTextAndShapeTheCell)
{
    struct Case
    {
        int row;
        std::string text;
        int decimals;
        bool negative;
        int mode;
    };
    // Each helper sets the value, the range and the format in one call. The value is written with
    // the cell's decimals: 2.5 shows as "2.50" and 2.005 as "2.00".
    SetRealEditCell(*grid, 1, 1, 2.5, 0, 100);
    SetIntEditCell(*grid, 2, 1, -3, -10, 10);
    SetUIntEditCell(*grid, 3, 1, 7, 0, 1000);
    SetRealEditCell(*grid, 4, 1, 2.005, 0, 100);
    // Both real cells and the int cell report 2 decimals with negatives allowed and differ only in
    // mode. The unsigned cell reports 0 decimals and no negatives. All of them keep 8 whole
    // digits.
    const std::vector<Case> cases{
        {1, "2.50", 2, true, 3}, {2, "-3", 2, true, 1}, {3, "7", 0, false, 2}, {4, "2.00", 2, true, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(grid->GetItemText(c.row, 1), c.text);
        CGridCellNumEdit* cell = FindNumEditCell(*grid, c.row, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetWholeDigits(), 8);
        EXPECT_EQ(cell->GetDecimalPlaces(), c.decimals);
        EXPECT_EQ(cell->GetNegativeAllowed(), c.negative);
        EXPECT_EQ(cell->GetMode(), c.mode);
    }
    // The neighbouring plain cell got no numeric cell, so each helper touches only the cell it is
    // given.
    EXPECT_EQ(FindNumEditCell(*grid, 1, 2), nullptr);
}

TEST_F(GridCellNumEditTest, OnlyAcceptedEditsReachTheCellAndTheParent)
{
    struct Case
    {
        const char* cell;
        std::string typed;
        std::string shown;   // the editor's text before Enter
        std::string stored;  // the cell's text after it
    };
    // Traced cases: "100.5" is shown in the real cell but refused at Enter, so "50.00" stays.
    // Typing "a" opens the editor without changing the old text. "0" is stored as typed, not
    // reformatted to "0.00". In the int cell, "1.0" reaches the editor but is refused. A lone
    // backspace empties the editor, but the empty text is refused. The uint cell drops the minus
    // key, so "-3" becomes "3", and "-" alone leaves "7".
    const std::vector<Case> cases{
        {"real", "100.5", "100.5", "50.00"}, {"real", "a", "50.00", "50.00"}, {"real", "0", "0", "0"},
        {"real", "100", "100", "100"},       {"real", "12.5", "12.5", "12.5"},  {"int", "1.0", "1.0", "5"},
        {"int", "\b", "", "5"},              {"int", "-3", "-3", "-3"},         {"uint", "-3", "3", "3"},
        {"uint", "-", "7", "7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cell) + " '" + c.typed + "'");
        // All three cells are reset every case, so an edit accepted in an earlier case does not
        // change the starting text.
        SetRealEditCell(*grid, 2, 1, 50, 0, 100);
        SetIntEditCell(*grid, 2, 2, 5, -10, 10);
        SetUIntEditCell(*grid, 2, 3, 7, 0, 1000);
        changes.clear();
        // Maps the case's cell kind to its column: real 1, int 2, uint 3.
        const int col = std::string(c.cell) == "real" ? 1 : std::string(c.cell) == "int" ? 2 : 3;
        const std::string before = grid->GetItemText(2, col);
        FocusCell(2, col);
        Type(c.typed);
        ASSERT_TRUE(WaitForEditing(true));
        EXPECT_EQ(EditorText(2, col), c.shown);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(WaitForEditing(false));
        EXPECT_EQ(grid->GetItemText(2, col), c.stored);
        // No change event may fire when the stored text equals the starting text; otherwise
        // exactly one must fire, carrying the new text.
        if (c.stored == before)
            EXPECT_TRUE(changes.empty());
        else
            EXPECT_EQ(changes, (std::vector<std::tuple<int, int, std::string>>{{2, col, c.stored}}));
    }
}

TEST_F(GridCellNumEditTest, AnEditStartedByTypingEndsOnAnArrowKey)
{
    SetRealEditCell(*grid, 2, 1, 50, 0, 100);
    FocusCell(2, 1);
    Type("7");
    ASSERT_TRUE(WaitForEditing(true));
    EXPECT_EQ(EditorText(2, 1), "7");
    // In an edit opened by typing, Down commits "7" and moves the focus cell from row 2 to row 3,
    // with one change event.
    sim.Char(WXK_DOWN);
    ASSERT_TRUE(WaitForEditing(false));
    EXPECT_EQ(grid->GetItemText(2, 1), "7");
    EXPECT_EQ(grid->GetGridCursorRow(), 3);
    EXPECT_EQ(grid->GetGridCursorCol(), 1);
    EXPECT_EQ(changes, (std::vector<std::tuple<int, int, std::string>>{{2, 1, "7"}}));
}

TEST_F(GridCellNumEditTest, AnEditStartedByAClickKeepsTheArrowKeysInTheText)
{
    SetRealEditCell(*grid, 2, 1, 50, 0, 100);
    FocusCell(2, 1);
    // Clicking a cell that already has the focus opens the editor with its text intact.
    ClickCell(2, 1);
    ASSERT_TRUE(WaitForEditing(true));
    // Each of these keys, Page Down included, stays inside the editor: the edit stays open and the
    // cursor row stays at 2.
    for (int key : {WXK_LEFT, WXK_DOWN, WXK_UP, WXK_RIGHT, WXK_RIGHT, WXK_PAGEDOWN, WXK_LEFT})
    {
        sim.Char(key);
        Settle(30);
        EXPECT_TRUE(grid->IsCellEditControlShown());
    }
    EXPECT_EQ(grid->GetGridCursorRow(), 2);
    // Ctrl with an arrow leaves all the same.
    sim.Char(WXK_DOWN, wxMOD_CONTROL);
    ASSERT_TRUE(WaitForEditing(false));
    EXPECT_EQ(grid->GetGridCursorRow(), 3);
    // Nothing was typed, so leaving with Ctrl+Down keeps "50.00" and raises no change event.
    EXPECT_EQ(grid->GetItemText(2, 1), "50.00");
    EXPECT_TRUE(changes.empty());
}

TEST_F(GridCellNumEditTest, AnEditStartedWithoutAKeyHasTheCaretAtTheEnd)
{
    SetRealEditCell(*grid, 2, 1, 50, 0, 100);
    grid->SetGridCursor(2, 1);
    Settle(100);
    // Covers both ways of opening without a key: by call and by click. The focus cell is set once
    // beforehand.
    for (bool byClick : {false, true})
    {
        SCOPED_TRACE(byClick);
        if (byClick)
            ClickCell(2, 1);
        else
            grid->EnableCellEditControl();
        ASSERT_TRUE(WaitForEditing(true));
        CInPlaceNumEdit* editor = Editor(2, 1);
        // GTK selects the text when the entry is first painted with the focus.
        GrabWindow(*frame);
        long from = 0;
        long to = 0;
        // An empty selection at GetLastPosition means the caret sits after the last character with
        // nothing selected.
        editor->GetSelection(&from, &to);
        EXPECT_EQ(from, to);
        EXPECT_EQ(to, editor->GetLastPosition());
        // Closes the edit so the next iteration opens a new one.
        grid->DisableCellEditControl();
        ASSERT_TRUE(WaitForEditing(false));
    }
}

TEST_F(GridCellNumEditTest, EscPutsTheTextBack)
{
    SetRealEditCell(*grid, 2, 1, 50, 0, 100);
    FocusCell(2, 1);
    Type("99");
    ASSERT_TRUE(WaitForEditing(true));
    ASSERT_EQ(EditorText(2, 1), "99");
    // Esc closes the edit without storing "99" and without a change event.
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(WaitForEditing(false));
    EXPECT_EQ(grid->GetItemText(2, 1), "50.00");
    EXPECT_TRUE(changes.empty());
}

TEST_F(GridCellNumEditTest, OddCellTextsAreCleanedByTheEditor)
{
    struct Case
    {
        std::string text;
        std::string shown;
    };
    // An integer cell of 8 whole digits, 0 to 10^9.
    const std::vector<Case> cases{{" 1", "1"}, {"99999999999", "99999999"}, {"１２", ""}, {"1x2", "12"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // SetItemText writes the odd text straight into the cell without validation, so the editor
        // starts from it.
        SetUIntEditCell(*grid, 2, 1, 0, 0, 1000000000);
        grid->SetItemText(2, 1, c.text);
        FocusCell(2, 1);
        grid->EnableCellEditControl();
        ASSERT_TRUE(WaitForEditing(true));
        // Traced cases: the leading space is dropped, eleven nines are cut to the 8 whole digits,
        // fullwidth digits leave nothing, and the letter is dropped from "1x2".
        EXPECT_EQ(EditorText(2, 1), c.shown);
        grid->DisableCellEditControl();
        ASSERT_TRUE(WaitForEditing(false));
        // The editor's text is stored when the cell takes it; else the old text stays.
        EXPECT_EQ(grid->GetItemText(2, 1), c.shown.empty() ? c.text : c.shown);
    }
}

TEST_F(GridCellNumEditTest, TheEditorWidensUpToTheGridsRightEdge)
{
    // Narrow columns 1 and 3; column 3 ends 10 pixels before the grid's right edge.
    const int width = grid->GetGridWindow()->GetClientSize().x;
    // For a grid window width W, columns 1 to 3 add up to 40 + (W - 90) + 40 = W - 10.
    grid->SetColumnWidth(1, 40);
    grid->SetColumnWidth(2, width - 90);
    grid->SetColumnWidth(3, 40);
    SetRealEditCell(*grid, 2, 1, 0, 0, 1e9);
    SetRealEditCell(*grid, 2, 3, 0, 0, 1e9);
    Settle(50);
    // The new widths must not change the grid window's client width, or the arithmetic above would
    // no longer hold.
    ASSERT_EQ(grid->GetGridWindow()->GetClientSize().x, width);

    for (int col : {1, 3})
    {
        SCOPED_TRACE(col);
        FocusCell(2, col);
        // Eleven characters do not fit in 40 pixels, so the editor has to widen.
        Type("12345678.12");
        ASSERT_TRUE(WaitForEditing(true));
        const wxRect rect = Editor(2, col)->GetRect();
        ASSERT_EQ(Editor(2, col)->GetParent(), grid->GetGridWindow());
        EXPECT_GT(rect.width, 40);
        // Column 1 can grow into the wide column 2 and stops short of the edge. Column 3 has only
        // the last 10 pixels and must end exactly at the grid window's right edge.
        if (col == 1)
            EXPECT_LT(rect.GetRight() + 1, width);
        else
            EXPECT_EQ(rect.GetRight() + 1, width);
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(WaitForEditing(false));
    }
}
}  // namespace
