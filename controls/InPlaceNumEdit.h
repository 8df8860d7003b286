#pragma once

#include <string>

#include "controls/NumberEdit.h"

class wxGrid;

// The numeric edit a numeric grid cell is edited with. It lives as long as its cell editor and
// is shown for each edit. An edit started by typing (or the keyboard) ends on an arrow or page
// key, one started by a click keeps those keys for moving the caret (Ctrl still leaves). While
// text is typed the edit widens to show it, up to the right edge of the grid.
class CInPlaceNumEdit : public CNumberEdit
{
public:
    CInPlaceNumEdit(wxWindow* parent, wxWindowID id);

    // A new edit of (row, col) in grid; the rules are the cell's.
    void StartEdit(wxGrid& grid, int row, int col, const std::string& initialText, int wholeDigits,
                   int decimalPlaces, bool negativeAllowed);
    void SetLeaveOnArrows(bool leave) { m_leaveOnArrows = leave; }
    bool GetLeaveOnArrows() const { return m_leaveOnArrows; }
    const std::string& GetInitialText() const { return m_initialText; }
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_col; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void WidenToText();

    wxGrid* m_grid = nullptr;
    int m_row = -1;
    int m_col = -1;
    std::string m_initialText;
    bool m_leaveOnArrows = true;
};
