#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/grid.h>

class wxImageList;

// Cell state flag: the user may not edit the cell.
constexpr unsigned GVIS_READONLY = 8;

// A rectangle of cells, corners included. Nothing selected is {row count, column count, -1, -1}.
struct CCellRange
{
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
};

// The grid every window of the program uses. The wx labels are hidden: the first rows and columns
// of the grid itself serve as headers ("fixed" cells), so row and column numbers count them. Fixed
// cells are drawn as headers, never edited and, where the window is large enough, frozen in place.
//
// Its events are wxGrid's and rise to the parent: a click, double click and right click on a cell
// (wxEVT_GRID_CELL_LEFT_CLICK, _LEFT_DCLICK, _RIGHT_CLICK), a new focus cell (wxEVT_GRID_SELECT_CELL)
// and an accepted edit (wxEVT_GRID_CELL_CHANGED). A click on an editable check cell has toggled it
// by the time the parent hears of the click.
//
// In a grid of lines (single-row selection on) one row at most is chosen, and it is at once the
// highlighted row, the row of the focus frame and the row the commands act on: wherever a click,
// a key or the program puts the focus cell on a line, that line is selected; with nothing chosen
// the focus cell stands in the header corner, where no frame is drawn, and nothing is selected.
// A click on a row's number cell chooses its line (the focus on its first cell that takes typing),
// a right click on a row that is not the chosen one chooses it before the parent hears of the
// click (and opens its menu), so a command acts on the row under the pointer, and a Ctrl+click
// on the chosen row chooses none.
//
// Keys: no key puts the focus cell on a fixed one (a key typed with it on a header goes to the
// nearest data cell); the arrows move it (in list mode the selected row with it); Tab and Ctrl+Tab leave the
// grid for the next control (with Shift, the previous), ending an edit first; Space toggles the
// check cell under the focus as a click on it would, the parent hearing of a click.
class CGridCtrl : public wxGrid
{
public:
    CGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS | wxBORDER_SUNKEN);

    // Counts include the fixed rows and columns.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void SetFixedRowCount(int rows);
    void SetFixedColumnCount(int columns);
    int GetRowCount() const { return GetNumberRows(); }
    int GetColumnCount() const { return GetNumberCols(); }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedColumns; }
    bool IsValidCell(int row, int col) const;
    bool IsFixedCell(int row, int col) const;

    // Cell text as UTF-8; empty outside the grid, where setting does nothing.
    void SetItemText(int row, int col, const std::string& text);
    std::string GetItemText(int row, int col) const;

    // A picture from the grid's image list drawn before the text; -1 for none. The list is not owned.
    void SetImageList(wxImageList* images);
    wxImageList* GetImageList() const { return m_images; }
    void SetItemImage(int row, int col, int image);
    // Grids whose pictures follow a rule answer here instead of storing one per cell.
    virtual int GetItemImage(int row, int col) const;

    // State flags of a cell (GVIS_READONLY).
    unsigned GetItemState(int row, int col) const;
    void SetItemState(int row, int col, unsigned state);
    // wxNullColour gives the cell back the grid's default colour.
    void SetItemBkColour(int row, int col, const wxColour& colour);
    void SetItemFgColour(int row, int col, const wxColour& colour);

    // The bounding range of every selected cell.
    CCellRange GetSelectedCellRange() const;
    // Selects the range alone; the focus cell stays where it is.
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    void EnsureVisible(int row, int col);
    // Makes the row the chosen one, as a click on the cell does: the focus cell goes to (row, col),
    // to the row's first cell that takes typing when col is a fixed one, and the selection is the
    // row (the cell alone outside list mode). A header row or a row outside the grid changes nothing.
    void ChooseCell(int row, int col);
    // Chooses the whole row, scrolled into view; the focus cell keeps its column where that is a
    // data column. The highlighted row and the focus frame are one row.
    void ChooseRow(int row);
    // Chooses no row: nothing selected, the focus cell in the header corner (no frame drawn there).
    // Where the grid has no header corner, only the selection goes.
    void ChooseNothing();
    // The row of the focus cell when it is a data row and selected, else -1.
    int GetChosenRow() const;

    // List mode selects whole rows; with single-row selection one row at most stays selected.
    void SetListMode(bool on);
    bool GetListMode() const;
    void SetSingleRowSelection(bool on);
    bool GetSingleRowSelection() const { return m_singleRow; }
    void SetRowResize(bool on) { EnableDragRowSize(on); }
    void SetColumnResize(bool on) { EnableDragColSize(on); }

    void SetColumnWidth(int col, int width);
    // Sizes the column to the widest text of these rows alone, as wide as fitting it to every row
    // would make it when they hold its widest texts: a long list is not measured row by row.
    void FitColumnToRows(int col, const std::vector<int>& rows);
    // Cell looks the table gives by a rule that has just changed are asked for again.
    void ForgetCellAttrs() { ClearAttrCache(); }
    // Widens the last column so the columns fill the client width.
    void ExpandLastColumn();

    // Whether an edited text may be stored; an editor's own cell rules have been met already.
    // Window grids override it for rules that depend on other cells.
    virtual bool ValidateEdit(int row, int col, const std::string& text);

protected:
    // A header draws no focus frame: a grid's focus cell starts in its corner, where the first
    // key that moves it goes to the first line and a key that types goes to a data cell.
    void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

private:
    void UpdateFrozenArea(int rows, int columns);
    void ShrinkSelectionToCursorRow();

    // Moves the focus cell from a header to the nearest data cell, when there is one.
    void LeaveFixedCells();
    // In list mode, while a key moves the focus cell, its row becomes the selected one.
    void SelectRowFollowed(int row);
    void OnKeyDown(wxKeyEvent& event);
    // Sends a click on the check cell under the focus; false when it is no check cell the user
    // may change.
    bool ClickCheckCellFromKeyboard();
    void OnSelectCell(wxGridEvent& event);

    void OnLeftClick(wxGridEvent& event);
    void OnRightClick(wxGridEvent& event);
    // Moves the focus cell into the row and selects the row or the cell.
    void MoveChoice(int row, int col, bool wholeRow);
    // The row's first data column that takes typed text (not read-only, no check cell), else its
    // first data column.
    int FirstTypingColumn(int row) const;
    // In a grid of lines, the selection made the focus cell's row (or cell), or nothing where the
    // focus cell is on a header.
    void SelectFocusRow(int row, int col);
    // The same once the grid has finished handling the event that moved the focus cell.
    void SelectFocusRowLater();
    void OnEditorShown(wxGridEvent& event);
    void OnCellChanging(wxGridEvent& event);
    void OnRangeSelected(wxGridRangeSelectEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_singleRow = false;
    bool m_shrinkPending = false;
    bool m_rowFollowsKey = false;  // while a key moves the focus cell of a list
    bool m_keyMoves = false;       // while the grid handles a key
    bool m_choosing = false;       // while the program moves the focus cell itself
    bool m_selectLater = false;    // a SelectFocusRowLater is queued

    wxImageList* m_images = nullptr;
    std::map<std::pair<int, int>, int> m_itemImages;
};
