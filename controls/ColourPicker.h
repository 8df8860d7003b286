#pragma once

#include <string>

#include <wx/control.h>

#include "controls/ColourPalette.h"

class CColourPalettePopup;

// A button that shows a colour as a swatch beside a drop-down arrow. A click (or Space) drops
// down a palette (CColourPalettePopup); while it is open the button hands its keys to it. The
// button tells its parent, through the events of controls/ControlEvents.h, when the palette
// opens, what it highlights, that it closed and then whether a colour was accepted or the
// choice cancelled.
class CColourPicker : public wxControl
{
public:
    CColourPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    ~CColourPicker() override;

    // The colour the button stands for (CLR_DEFAULT for the automatic colour).
    COLORREF GetColour() const;
    void SetColour(COLORREF colour);
    void SetBkColour(COLORREF colour);
    void SetTextColour(COLORREF colour);
    // Texts of the default and custom boxes; an empty text leaves that box out.
    void SetAutoBoxText(const std::string& text) { m_defaultText = wxString::FromUTF8(text); }
    void SetMoreBoxText(const std::string& text) { m_customText = wxString::FromUTF8(text); }
    // When set, every colour the palette highlights becomes the button's colour at once.
    void SetTrackSelection(bool track) { m_trackSelection = track; }
    bool GetTrackSelection() const { return m_trackSelection; }

    // What a click does: drops the palette down under the button.
    void OpenPalette();
    bool IsPaletteOpen() const { return m_popup != nullptr; }
    CColourPalettePopup* GetPalette() const { return m_popup; }

    // Called by the palette.
    void OnPaletteHighlight(COLORREF colour);
    void OnPaletteEnd(bool accepted, COLORREF colour);

protected:
    wxSize DoGetBestClientSize() const override;
    bool AcceptsFocusFromKeyboard() const override { return IsEnabled(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);

    void Notify(wxEventType type, COLORREF colour);
    // The side of the arrow's square and the edge widths, from the system metrics.
    int ArrowSide() const;
    wxRect ArrowRect() const;

    CColourPalettePopup* m_popup = nullptr;
    bool m_trackSelection = false;
    bool m_pressed = false;
    COLORREF m_bkColour;
    COLORREF m_textColour;
    wxString m_defaultText;
    wxString m_customText;
};

// Dialog data exchange for a colour button: saving reads its colour, loading sets it.
void ExchangeColour(bool saving, CColourPicker& button, COLORREF& colour);
