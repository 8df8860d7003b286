/*
 * Turns single cells of a CGridCtrl into check, numeric, tri-state choice or read-only cells,
 * reads their values back, and selects whole rows or columns. Each setter first checks that the
 * cell lies in the grid, then installs a renderer or editor through SetCellType, and only then
 * stores the state or text. Getters find the cell's kind through FindCheckCell or FindNumEditCell,
 * or compare its text with the tri-state strings.
 */
#include "controls/GridHelpers.h"

#include <array>

#include "Element/Helpers.h"
#include "controls/GridCellCheck.h"
#include "controls/GridCellNumEdit.h"
#include "controls/GridCtrl.h"

namespace
{
// Each id's position is the value a tri-state cell stands for: the cell shows the loaded string,
// and GetTriStateCell maps that text back to its index.
constexpr std::array<int, 3> kTriStateOptions{63000, 63001, 63002};

// A new kind of cell: its text stays, its drawing and editing are replaced (nullptr: the grid's own).
void SetCellType(CGridCtrl& grid, int row, int col, wxGridCellRenderer* renderer, wxGridCellEditor* editor)
{
    grid.SetCellRenderer(row, col, renderer);
    grid.SetCellEditor(row, col, editor);
}
}  // namespace

wxColour ReadOnlyCellBackground()
{
    return {248, 248, 248};
}

wxColour ReadOnlyCellText()
{
    return {16, 16, 16};
}

void SetCheckCell(CGridCtrl& grid, int row, int col, int state)
{
    if (!grid.IsValidCell(row, col))
        return;
    SetCellType(grid, row, col, new CGridCellCheck, nullptr);
    // The state is set only when FindCheckCell finds a check renderer on the cell.
    if (CGridCellCheck* check = FindCheckCell(grid, row, col))
        check->SetCheck(state);
    grid.RefreshBlock(row, col, row, col);
}

int GetCheckCell(const CGridCtrl& grid, int row, int col)
{
    const CGridCellCheck* check = FindCheckCell(grid, row, col);
    // A cell that is no check cell reads as 0, as if unchecked.
    return check != nullptr ? check->GetCheck() : 0;
}

namespace
{
// A numeric cell of 8 whole digits with its text, formatted by the caller.
void SetNumEditCell(CGridCtrl& grid, int row, int col, int decimalPlaces, bool negativeAllowed, int mode,
                    double minimum, double maximum, const std::string& text)
{
    if (!grid.IsValidCell(row, col))
        return;
    // Only the editor becomes numeric; drawing stays the grid's own, and the caller's formatted
    // text is stored last.
    SetCellType(grid, row, col, nullptr, new CGridCellNumEdit);
    if (CGridCellNumEdit* cell = FindNumEditCell(grid, row, col))
    {
        cell->SetFormat(8, decimalPlaces, negativeAllowed, mode);
        cell->SetRange(minimum, maximum);
    }
    grid.SetItemText(row, col, text);
}
}  // namespace

void SetRealEditCell(CGridCtrl& grid, int row, int col, double value, double minimum, double maximum)
{
    SetNumEditCell(grid, row, col, 2, true, CGridCellNumEdit::kReal, minimum, maximum, FormatDouble(value, 2));
}

void SetIntEditCell(CGridCtrl& grid, int row, int col, int value, int minimum, int maximum)
{
    SetNumEditCell(grid, row, col, 2, true, CGridCellNumEdit::kSignedInteger, minimum, maximum, FormatInt(value));
}

void SetUIntEditCell(CGridCtrl& grid, int row, int col, unsigned value, unsigned minimum, unsigned maximum)
{
    SetNumEditCell(grid, row, col, 0, false, CGridCellNumEdit::kUnsignedInteger, minimum, maximum,
                   FormatUInt(value));
}

void SetTriStateCell(CGridCtrl& grid, int row, int col, std::uint8_t value)
{
    if (!grid.IsValidCell(row, col))
        return;
    wxArrayString options;
    for (int id : kTriStateOptions)
        options.Add(wxString::FromUTF8(LoadResString(id)));
    // A value of 3 or more leaves the cell empty, which GetTriStateCell then reads back as 255.
    const wxString text = value < options.size() ? options[value] : wxString();
    SetCellType(grid, row, col, nullptr, new wxGridCellChoiceEditor(options, false));
    grid.SetItemText(row, col, text.utf8_string());
}

std::uint8_t GetTriStateCell(const CGridCtrl& grid, int row, int col)
{
    // 255 means a cell outside the grid, or text that matches none of the three strings.
    if (!grid.IsValidCell(row, col))
        return 255;
    const std::string text = grid.GetItemText(row, col);
    for (std::uint8_t option = 0; option < kTriStateOptions.size(); ++option)
    {
        if (text == LoadResString(kTriStateOptions[option]))
            return option;
    }
    return 255;
}

void SetCellReadOnly(CGridCtrl& grid, int row, int col, bool readOnly, const wxColour& background,
                     const wxColour& text)
{
    if (!grid.IsValidCell(row, col))
        return;
    const unsigned state = grid.GetItemState(row, col);
    // Only the read-only bit changes; any other bits read from the cell are kept.
    grid.SetItemState(row, col, readOnly ? state | GVIS_READONLY : state & ~GVIS_READONLY);
    // Clearing read-only gives back the grid's default colours, and the colours passed in are
    // ignored.
    grid.SetItemBkColour(row, col, readOnly ? background : wxNullColour);
    grid.SetItemFgColour(row, col, readOnly ? text : wxNullColour);
}

unsigned IsCellReadOnly(const CGridCtrl& grid, int row, int col)
{
    // Returns the flag's own value (GVIS_READONLY, 8), not 1, so callers test it for nonzero.
    return grid.GetItemState(row, col) & GVIS_READONLY;
}

int GetSelectedRow(const CGridCtrl& grid)
{
    // With nothing selected the bounding range starts at the row count, so an empty selection in a
    // 10-row grid gives 10, not -1.
    return grid.GetSelectedCellRange().minRow;
}

int GetSelectedCol(const CGridCtrl& grid)
{
    return grid.GetSelectedCellRange().minCol;
}

void SelectRow(CGridCtrl& grid, int row)
{
    if (row < 0 || row >= grid.GetRowCount() || grid.GetColumnCount() == 0)
        return;
    // In a grid of lines the focus frame goes with the highlight: the two are one choice.
    if (grid.GetSingleRowSelection() && !grid.IsFixedCell(row, grid.GetColumnCount() - 1))
    {
        grid.ChooseRow(row);
        return;
    }
    grid.EnsureVisible(row, 0);
    // The focus cell stays where it is; ForceRefresh repaints the new highlight.
    grid.SetSelectedRange(row, 0, row, grid.GetColumnCount() - 1);
    grid.ForceRefresh();
}

void SelectCol(CGridCtrl& grid, int col)
{
    if (col < 0 || col >= grid.GetColumnCount() || grid.GetRowCount() == 0)
        return;
    grid.EnsureVisible(0, col);
    grid.SetSelectedRange(0, col, grid.GetRowCount() - 1, col);
    grid.ForceRefresh();
}

void CommitCellEdit(CGridCtrl& grid)
{
    // Ending an open edit stores its text through the grid's change events, so ValidateEdit can
    // still refuse it.
    if (grid.IsCellEditControlEnabled())
        grid.DisableCellEditControl();
}
