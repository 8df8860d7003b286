#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/imaglist.h>
#include <wx/window.h>

// A strip with one line of text in a chosen font and colour over a solid or gradient
// background, and a small picture at its left. The owner makes its settings once, before the
// first paint; only SetText repaints.
class CCaptionBar : public wxWindow
{
public:
    enum
    {
        kCaptionId = 119,
        kImageSide = 16,
        kImageLeft = 8,   // the picture's distance from the left edge
        kTextLeft = 32,   // the text's
    };

    CCaptionBar();
    bool Create(wxWindow* parent, wxWindowID id = kCaptionId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    void SetText(const wxString& text);
    const wxString& GetText() const { return m_text; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    void SetBkColour(const wxColour& colour) { m_bkColour = colour; }
    // With the gradient, the background runs from the background colour at the left to the
    // system's inactive-caption gradient colour at the right.
    void SetGradient(bool on) { m_gradient = on; }
    void SetFontName(const wxString& faceName) { m_font.SetFaceName(faceName); }
    void SetFontSize(int points) { m_font.SetPointSize(points); }
    void SetBold(bool bold) { m_font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL); }
    void SetItalic(bool italic) { m_font.SetStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL); }
    void SetUnderline(bool underline) { m_font.SetUnderlined(underline); }
    const wxFont& GetCaptionFont() const { return m_font; }
    // Adds the compiled-in picture, white counting as transparent; false when it is missing or
    // cannot be added. Only the first picture is drawn.
    bool SetIcon(int bitmapId);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxFont m_font;
    wxColour m_textColour;
    wxColour m_bkColour;
    wxColour m_gradientEndColour;
    bool m_gradient = false;
    wxImageList m_images;
    wxString m_text;
};
