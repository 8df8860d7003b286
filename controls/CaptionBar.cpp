/*
 * Paints a caption strip with a buffered paint handler: a flat fill or a left-to-right gradient,
 * the first picture of its image list, and one left-aligned, vertically centred line of text. The
 * setters only store values; SetText and resizes are what schedule repaints.
 */
#include "controls/CaptionBar.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "controls/UiResources.h"

// Starts from the system's GUI font and inactive-caption colours; the gradient's end colour has no
// setter.
CCaptionBar::CCaptionBar()
    : m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      m_textColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT)),
      m_bkColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION)),
      m_gradientEndColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRADIENTINACTIVECAPTION)),
      m_images(kImageSide, kImageSide, true, 0)
{
}

bool CCaptionBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // The paint covers every pixel, so the background is never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size))
        return false;
    Bind(wxEVT_PAINT, &CCaptionBar::OnPaint, this);
    Bind(wxEVT_SIZE, &CCaptionBar::OnSize, this);
    return true;
}

void CCaptionBar::SetText(const wxString& text)
{
    m_text = text;
    Refresh();
}

bool CCaptionBar::SetIcon(int bitmapId)
{
    const wxBitmap bitmap = LoadResBitmap(bitmapId);
    if (!bitmap.IsOk())
        return false;
    return m_images.Add(bitmap, *wxWHITE) >= 0;
}

void CCaptionBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect rect(GetClientSize());
    if (m_gradient)
    {
        dc.GradientFillLinear(rect, m_bkColour, m_gradientEndColour, wxEAST);
    }
    else
    {
        dc.SetBrush(wxBrush(m_bkColour));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
    dc.SetFont(m_font);
    dc.SetTextForeground(m_textColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The picture is centred on the height: a bar 24 pixels tall puts it at y 4, and one under 16
    // pixels tall puts it at y 0.
    if (m_images.GetImageCount() > 0)
        m_images.Draw(0, dc, rect.x + kImageLeft, rect.y + std::max(0, rect.height - kImageSide) / 2,
                      wxIMAGELIST_DRAW_TRANSPARENT);
    wxRect textRect = rect;
    textRect.x += kTextLeft;
    // A bar narrower than 32 pixels gets a text box of zero width rather than a negative one.
    textRect.width = std::max(0, textRect.width - kTextLeft);
    dc.DrawLabel(m_text, textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void CCaptionBar::OnSize(wxSizeEvent& event)
{
    // The vertical centring and the gradient both depend on the size, so the whole bar repaints;
    // Skip lets the default size handling run as well.
    Refresh(false);
    event.Skip();
}
