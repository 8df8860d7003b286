#pragma once

#include <memory>

#include <wx/popupwin.h>

#include "controls/ColourPalette.h"

class CColourPicker;

// The palette a colour button drops down: the default box, 40 colour cells and the custom box
// (CColourPaletteLayout). It holds the mouse capture while it lives; a lost capture cancels.
// A popup never has the keyboard focus here, so the button hands its keys to HandleKey (keys
// sent to the popup itself go there too).
//
// Hovering or a key highlights a cell and tells the button its colour (CLR_DEFAULT for the
// default box, the initial colour for the custom box). Releasing the left button inside the
// popup, Enter or Space accept; a release outside or Esc cancel. Accepting the default box
// gives a random colour; accepting the custom box opens the colour dialog, whose Cancel cancels
// the whole choice. The popup then tells the button and destroys itself.
class CColourPalettePopup : public wxPopupWindow
{
public:
    // Shows the popup with its top-left corner at the screen point (moved to stay on the
    // screen) and takes the capture. An empty text leaves that box out.
    CColourPalettePopup(CColourPicker* button, const wxPoint& screenPoint, COLORREF colour,
                        const wxString& defaultText, const wxString& customText);
    ~CColourPalettePopup() override;

    // Arrows move the highlight, Enter and Space accept, Esc cancels; false for other keys.
    bool HandleKey(int keyCode);

    const CColourPaletteLayout& GetLayout() const { return *m_layout; }
    int GetHighlighted() const { return m_highlighted; }
    int GetChosen() const { return m_chosen; }
    // A cell or box in screen coordinates (empty when it is not there).
    wxRect GetItemScreenRect(int index) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    void SelectCell(int index);
    void EndPopup(bool accept);
    void DrawCell(wxDC& dc, int index);
    void DrawBox(wxDC& dc, int index, const wxString& text);

    CColourPicker* m_button;
    std::unique_ptr<CColourPaletteLayout> m_layout;
    wxString m_defaultText;
    wxString m_customText;
    wxFont m_font;
    int m_highlighted = kPaletteNone;
    int m_chosen = kPaletteNone;
    COLORREF m_initialColour;
    COLORREF m_currentColour;
    bool m_ending = false;  // an end is under way (the colour dialog may be open)
};
