#pragma once

#include <wx/grid.h>

// A cell with a check box before its text. The check state is kept apart from the text, which
// is the label. The grid toggles it on a click unless the cell is read-only.
class CGridCellCheck : public wxGridCellRenderer
{
public:
    void SetCheck(int state) { m_check = state; }
    int GetCheck() const { return m_check; }

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new CGridCellCheck(*this); }

private:
    int m_check = 0;
};

// The check cell at (row, col); nullptr when the cell is of another kind or outside the grid.
CGridCellCheck* FindCheckCell(const wxGrid& grid, int row, int col);
