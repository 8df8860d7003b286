#pragma once

#include <cstdint>

#include <wx/colour.h>

class CGridCtrl;

// Cell builders and selection helpers shared by every grid window. Rows and columns count the
// fixed ones; a cell outside the grid is left alone (getters answer as for an empty cell).

// Colours of cells the user may not edit.
wxColour ReadOnlyCellBackground();  // 248, 248, 248
wxColour ReadOnlyCellText();        // 16, 16, 16

// A check box cell; its text (set apart) is the label.
void SetCheckCell(CGridCtrl& grid, int row, int col, int state);
// 0 when the cell is not a check cell.
int GetCheckCell(const CGridCtrl& grid, int row, int col);

// Numeric cells edited in place: 8 whole digits; the text is formatted here ("%.2f", "%d", "%u").
void SetRealEditCell(CGridCtrl& grid, int row, int col, double value, double minimum, double maximum);
void SetIntEditCell(CGridCtrl& grid, int row, int col, int value, int minimum, int maximum);
void SetUIntEditCell(CGridCtrl& grid, int row, int col, unsigned value, unsigned minimum, unsigned maximum);

// A drop-down list of "never", "may", "must" (strings 63000 to 63002); the text is option value,
// or empty when value is not 0, 1 or 2.
void SetTriStateCell(CGridCtrl& grid, int row, int col, std::uint8_t value);
// The option the text is exactly; 255 when none is or the cell is outside the grid.
std::uint8_t GetTriStateCell(const CGridCtrl& grid, int row, int col);

// Read-only cells take the given colours; editable ones go back to the grid's colours whatever
// colours are given.
void SetCellReadOnly(CGridCtrl& grid, int row, int col, bool readOnly, const wxColour& background,
                     const wxColour& text);
// GVIS_READONLY or 0.
unsigned IsCellReadOnly(const CGridCtrl& grid, int row, int col);

// Top row and left column of the selection; the row or column count when nothing is selected.
int GetSelectedRow(const CGridCtrl& grid);
int GetSelectedCol(const CGridCtrl& grid);
// Scrolls to and selects a whole row or column without moving the focus cell (in a grid of lines,
// single-row selection on, a data row is chosen: the focus cell goes with it); out of range does nothing.
void SelectRow(CGridCtrl& grid, int row);
void SelectCol(CGridCtrl& grid, int col);

// Ends an edit open in a cell as leaving the cell would (the typed text is checked and kept), so
// a dialog's OK saves what the user sees. Leaving the cell alone ends the edit only later.
void CommitCellEdit(CGridCtrl& grid);
