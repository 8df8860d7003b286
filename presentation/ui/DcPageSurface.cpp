#include "presentation/ui/DcPageSurface.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/font.h>

#include "presentation/ui/DibWxImage.h"

CDcPageSurface::CDcPageSurface(wxDC& dc, double scale, double pixelsPerPoint)
    : m_dc(dc), m_scale(scale), m_pixelsPerPoint(pixelsPerPoint), m_fontUnitsPerPoint(dc.GetPPI().y / 72.0)
{
    m_dc.SetTextForeground(*wxBLACK);
    m_dc.SetPen(*wxBLACK_PEN);
}

CPrintFontSpec CDcPageSurface::SelectFont(const CPrintFontSpec& font)
{
    const CPrintFontSpec previous = m_font;
    m_font = font;
    // As on a printer, the size is the height of the em square (not of the line).
    const double size = font.points * m_pixelsPerPoint / m_fontUnitsPerPoint;
    m_dc.SetFont(wxFont(wxFontInfo(std::max(size, 1.0))
                            .FaceName(wxString::FromUTF8(font.face))
                            .Bold(font.bold)
                            .Italic(font.italic)
                            .Underlined(font.underline)));
    return previous;
}

void CDcPageSurface::DrawText(const CRect& rect, TextAlign align, const std::string& text)
{
    const wxRect r = ToPixels(rect);
    const wxString line = wxString::FromUTF8(text);
    const wxSize extent = m_dc.GetTextExtent(line);
    int x = r.x;
    if (align == TextAlign::Centre)
        x += (r.width - extent.x) / 2;
    else if (align == TextAlign::Right)
        x += r.width - extent.x;
    // The pages fit their fonts to their rows, so a line never covers the rows beside it: it
    // is cut only where it would leave the page area.
    const wxRect clip = m_textBounds.IsEmpty() ? r : ToPixels(m_textBounds);
    wxDCClipper clipper(m_dc, clip);
    m_dc.DrawText(line, x, r.y + (r.height - extent.y) / 2);
}

void CDcPageSurface::DrawLine(int x0, int y0, int x1, int y1)
{
    m_dc.DrawLine(ToPixels(x0), ToPixels(y0), ToPixels(x1), ToPixels(y1));
}

void CDcPageSurface::DrawImage(const CRect& rect, const CDibImage& image)
{
    const wxRect r = ToPixels(rect);
    // Stretched to the device's own pixels, not to the logical units: a page laid out finer than
    // its device would carry pictures larger than the device can show.
    const wxPoint corner(m_dc.LogicalToDeviceX(r.x), m_dc.LogicalToDeviceY(r.y));
    const wxSize size(m_dc.LogicalToDeviceXRel(r.width), m_dc.LogicalToDeviceYRel(r.height));
    wxImage picture = DibToWxImage(image);
    if (!picture.IsOk() || size.x <= 0 || size.y <= 0)
        return;
    double userX = 1;
    double userY = 1;
    m_dc.GetUserScale(&userX, &userY);
    double logicalX = 1;
    double logicalY = 1;
    m_dc.GetLogicalScale(&logicalX, &logicalY);
    m_dc.SetUserScale(1 / logicalX, 1 / logicalY);
    m_dc.DrawBitmap(wxBitmap(picture.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST)),
                    m_dc.DeviceToLogicalX(corner.x), m_dc.DeviceToLogicalY(corner.y));
    m_dc.SetUserScale(userX, userY);
}

int CDcPageSurface::ToPixels(int units) const
{
    return static_cast<int>(std::lround(units * m_scale));
}

wxRect CDcPageSurface::ToPixels(const CRect& rect) const
{
    const int left = ToPixels(rect.left);
    const int top = ToPixels(rect.top);
    return wxRect(left, top, ToPixels(rect.right) - left, ToPixels(rect.bottom) - top);
}
