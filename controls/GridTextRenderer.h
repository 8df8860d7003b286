#pragma once

#include <wx/grid.h>

// How the grid draws a text cell: an optional picture from the grid's image list, then the text,
// both shifted right by an indent. Fixed cells of a CGridCtrl are drawn as headers.
class CGridTextRenderer : public wxGridCellRenderer
{
public:
    explicit CGridTextRenderer(int indent = 0) : m_indent(indent) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new CGridTextRenderer(*this); }

protected:
    int m_indent;
};

// The size of a cell's text in the cell's font, all lines.
wxSize CellTextExtent(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col);

// Background, frame and text colour of a header cell.
void DrawGridHeaderCell(wxGrid& grid, wxDC& dc, const wxRect& rect);
