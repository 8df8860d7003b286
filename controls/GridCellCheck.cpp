/*
 * Draws a check cell as the renderer's background, then a native check box two pixels in from the
 * left and centred vertically, then the cell's text to the right of the box. The best size adds up
 * the box, the text and the margins. FindCheckCell returns a cell's renderer only when it is of
 * this kind.
 */
#include "controls/GridCellCheck.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/renderer.h>

#include "controls/GridTextRenderer.h"

namespace
{
constexpr int kMargin = 2;
}

void CGridCellCheck::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                          bool isSelected)
{
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);

    wxDCClipper clip(dc, rect);
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(&grid);
    const wxRect boxRect(rect.x + kMargin, rect.y + (rect.height - box.y) / 2, box.x, box.y);
    // Any nonzero state draws the box checked, and a read-only cell draws it disabled.
    int flags = m_check != 0 ? int(wxCONTROL_CHECKED) : 0;
    if (grid.IsReadOnly(row, col))
        flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawCheckBox(&grid, dc, boxRect, flags);

    wxRect textRect = rect;
    // The text starts two margins past the box's right edge. With a 13-pixel box in a cell at x=0,
    // the box spans 2..14 and the text starts at 19.
    textRect.x = boxRect.GetRight() + 1 + 2 * kMargin;
    textRect.width = rect.GetRight() - textRect.x;
    grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), textRect, wxALIGN_LEFT, wxALIGN_CENTRE);
}

wxSize CGridCellCheck::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    const wxSize text = CellTextExtent(grid, attr, dc, row, col);
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(&grid);
    return {box.x + text.x + 4 * kMargin, std::max(text.y, box.y)};
}

CGridCellCheck* FindCheckCell(const wxGrid& grid, int row, int col)
{
    if (row < 0 || col < 0 || row >= grid.GetNumberRows() || col >= grid.GetNumberCols())
        return nullptr;
    // The cell's attribute keeps its own reference, so the pointer outlives this one.
    wxGridCellRendererPtr renderer(grid.GetCellRenderer(row, col));
    return dynamic_cast<CGridCellCheck*>(renderer.get());
}
