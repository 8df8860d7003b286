/*
 * Draws and measures the text cells of a grid. Draw paints the cell background first: header style
 * for fixed cells of a CGridCtrl, the stock background and selection colours otherwise. Then,
 * clipped to the cell, it lays out the indent, an optional picture from the grid's image list and
 * the text. GetBestSize adds up the same pieces, so the size it reports matches what Draw lays
 * out. Grids that are not a CGridCtrl get plain text with no header look and no picture.
 */
#include "controls/GridTextRenderer.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include "controls/GridCtrl.h"

namespace
{
constexpr int kTextMargin = 2;

// The picture the cell shows, or nullptr.
wxImageList* CellImages(wxGrid& grid, int row, int col, int& image)
{
    // Only a CGridCtrl carries an image list, so any other grid gets no picture.
    auto* owner = dynamic_cast<CGridCtrl*>(&grid);
    if (owner == nullptr || owner->GetImageList() == nullptr)
        return nullptr;
    image = owner->GetItemImage(row, col);
    // An index outside the list, such as -1 for a cell without a picture, means no picture is
    // drawn.
    if (image < 0 || image >= owner->GetImageList()->GetImageCount())
        return nullptr;
    return owner->GetImageList();
}
}  // namespace

void DrawGridHeaderCell(wxGrid& grid, wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(rect);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // The end point is one past GetRight because DrawLine leaves out its last pixel.
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    // The text settings are left on the DC for the text that Draw writes next.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.SetFont(grid.GetDefaultCellFont());
}

void CGridTextRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                             bool isSelected)
{
    auto* owner = dynamic_cast<CGridCtrl*>(&grid);
    if (owner != nullptr && owner->IsFixedCell(row, col))
        DrawGridHeaderCell(grid, dc, rect);
    else
    {
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        SetTextColoursAndFont(grid, attr, dc, isSelected);
    }

    // The clip stops a wide picture or long text from painting over neighbouring cells.
    wxDCClipper clip(dc, rect);
    wxRect textRect = rect;
    textRect.x += m_indent;
    textRect.width -= m_indent;
    int image = -1;
    if (wxImageList* images = CellImages(grid, row, col, image))
    {
        int width = 0;
        int height = 0;
        images->GetSize(image, width, height);
        // The picture is centred vertically. For example, a 20-pixel row and a 16-pixel picture
        // give y = rect.y + 2.
        images->Draw(image, dc, textRect.x + kTextMargin, rect.y + (rect.height - height) / 2,
                     wxIMAGELIST_DRAW_TRANSPARENT);
        textRect.x += width + kTextMargin;
        textRect.width -= width + kTextMargin;
    }
    // This takes the margin off both the left and the right of the text area.
    textRect.Deflate(kTextMargin, 0);
    int hAlign = wxALIGN_LEFT;
    int vAlign = wxALIGN_CENTRE;
    attr.GetAlignment(&hAlign, &vAlign);
    grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), textRect, hAlign, vAlign);
}

wxSize CellTextExtent(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    dc.SetFont(attr.GetFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(grid.GetCellValue(row, col), &width, &height);
    return {width, height};
}

wxSize CGridTextRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    const wxSize text = CellTextExtent(grid, attr, dc, row, col);
    int width = text.x;
    int height = text.y;
    int image = -1;
    if (wxImageList* images = CellImages(grid, row, col, image))
    {
        int imageWidth = 0;
        int imageHeight = 0;
        images->GetSize(image, imageWidth, imageHeight);
        width += imageWidth + kTextMargin;
        height = std::max(height, imageHeight);
    }
    // For example, text 40 wide, a 16-wide picture and an indent of 4 give 40 + 16 + 2 + 4 + 2 * 2
    // = 66.
    return {width + m_indent + 2 * kTextMargin, height};
}
