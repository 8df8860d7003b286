/*
 * Implements the colour button: a sunken frame, a swatch filled with the colour (the button face
 * for CLR_DEFAULT or when disabled) and a combo-box drop arrow, with a CColourPalettePopup opened
 * by a click inside it or by Space. While the popup lives, m_popup points at it, and the char hook
 * and key-down handlers pass keys to it. The popup reports back through OnPaletteHighlight and
 * OnPaletteEnd; OnPaletteEnd clears m_popup. Each report reaches the parent at once as a command
 * event whose extra long holds the colour.
 */
#include "controls/ColourPicker.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "controls/ColourPalettePopup.h"
#include "controls/ControlEvents.h"
#include "controls/Edges.h"
#include "controls/SystemMetrics.h"

namespace
{
// Packs a system colour with MakeColour so it can be stored like any picked colour.
COLORREF SystemColourRef(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

wxColour ToWx(COLORREF colour)
{
    return wxColour(GetRed(colour), GetGreen(colour), GetBlue(colour));
}
}  // namespace

// The colour starts as the system button face and the text as the button text colour; both box
// texts start as fixed UTF-8 strings that SetAutoBoxText and SetMoreBoxText replace.
CColourPicker::CColourPicker(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS),
      m_bkColour(SystemColourRef(wxSYS_COLOUR_BTNFACE)),
      m_textColour(SystemColourRef(wxSYS_COLOUR_BTNTEXT)),
      m_defaultText(wxString::FromUTF8("自动获取")),
      m_customText(wxString::FromUTF8("更多颜色..."))
{
    // OnPaint clears the whole client area itself, which wxAutoBufferedPaintDC needs with this
    // style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The button keeps its width (at least the edges and two arrows) and takes the arrow's height,
    // however high it was asked to be: the toolkit took the asked size as the least one.
    SetMinSize(wxDefaultSize);
    const wxSize best = GetBestSize();
    // Example: edges of 2 and an arrow side of 16 give best (36, 20); asking for (20, 50) gives
    // (36, 20), and asking for (80, 50) gives (80, 20).
    SetSize(std::max(size.x > 0 ? size.x : best.x, best.x), best.y);
    SetMinSize(best);
    Bind(wxEVT_PAINT, &CColourPicker::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColourPicker::OnLeftDown, this);
    // A double click presses the button like a single one, so a quick second click is not lost.
    Bind(wxEVT_LEFT_DCLICK, &CColourPicker::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CColourPicker::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &CColourPicker::OnLeave, this);
    Bind(wxEVT_CHAR_HOOK, &CColourPicker::OnCharHook, this);
    Bind(wxEVT_KEY_DOWN, &CColourPicker::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &CColourPicker::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CColourPicker::OnFocusChange, this);
}

CColourPicker::~CColourPicker()
{
    // The popup is a child window: it goes with the button, without telling anyone.
    m_popup = nullptr;
}

int CColourPicker::ArrowSide() const
{
    // The square is the larger of five edge widths and the scroll thumb metric in either
    // direction, with 16 as the fallback given to GetMetricOr.
    const int across = std::max(5 * GetEdgeX(this), GetMetricOr(wxSYS_HTHUMB_X, this, 16));
    const int down = std::max(5 * GetEdgeY(this), GetMetricOr(wxSYS_VTHUMB_Y, this, 16));
    return std::max(across, down);
}

wxSize CColourPicker::DoGetBestClientSize() const
{
    const int side = ArrowSide();
    // Two arrow sides wide, so the swatch is never narrower than the arrow.
    return wxSize(2 * GetEdgeX(this) + 2 * side, side + 2 * GetEdgeY(this));
}

wxRect CColourPicker::ArrowRect() const
{
    const int side = ArrowSide();
    const wxSize client = GetClientSize();
    // The arrow sits against the right edge, inside the edge widths.
    return wxRect(client.x - GetEdgeX(this) - side, GetEdgeY(this), side, side);
}

COLORREF CColourPicker::GetColour() const
{
    return m_bkColour;
}

void CColourPicker::SetColour(COLORREF colour)
{
    SetBkColour(colour);
}

void CColourPicker::SetBkColour(COLORREF colour)
{
    m_bkColour = colour;
    // Update paints at once instead of at the next paint pass, so highlights tracked from the
    // palette show while it holds the mouse.
    Refresh(false);
    Update();
}

void CColourPicker::SetTextColour(COLORREF colour)
{
    m_textColour = colour;
    Refresh(false);
    Update();
}

void CColourPicker::Notify(wxEventType type, COLORREF colour)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetExtraLong(static_cast<long>(colour));
    // ProcessEvent runs the parent's handler synchronously; that handler may do anything, even
    // destroy this button.
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

void CColourPicker::OpenPalette()
{
    // A second click while the palette is open, or any click while disabled, does nothing.
    if (m_popup != nullptr || !IsEnabled())
        return;
    const wxPoint lowerLeft = ClientToScreen(wxPoint(0, GetClientSize().y));
    m_popup = new CColourPalettePopup(this, lowerLeft, GetColour(), m_defaultText, m_customText);
    // Repaints the arrow as pressed, since OnPaint checks m_popup.
    Refresh(false);
    Notify(EVT_COLOUR_DROPDOWN, GetColour());
}

void CColourPicker::OnPaletteHighlight(COLORREF colour)
{
    // With tracking on, the button follows every highlight; OnPaletteEnd then sets whatever colour
    // the palette ends with.
    if (m_trackSelection)
        SetColour(colour);
    Notify(EVT_COLOUR_HIGHLIGHT, colour);
}

void CColourPicker::OnPaletteEnd(bool accepted, COLORREF colour)
{
    // Cleared first so that handlers of the events below see the palette closed and may open it
    // again.
    m_popup = nullptr;
    SetColour(colour);
    // The close-up handler may destroy the button; the accept or cancel event is sent only if it
    // still exists.
    const wxWeakRef<CColourPicker> alive(this);
    Notify(EVT_COLOUR_CLOSEUP, colour);
    if (alive)
        Notify(accepted ? EVT_COLOUR_ACCEPT : EVT_COLOUR_CANCEL, colour);
}

void CColourPicker::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    // Takes the focus so that later keys reach the char hook and key-down handlers.
    SetFocus();
    m_pressed = true;
    Refresh(false);
}

void CColourPicker::OnLeftUp(wxMouseEvent& event)
{
    // A click needs both a press on the button and a release inside it; OnLeave drops the press,
    // so dragging out and back in opens nothing.
    const bool click = m_pressed && wxRect(GetClientSize()).Contains(event.GetPosition());
    m_pressed = false;
    Refresh(false);
    if (click)
        OpenPalette();
}

void CColourPicker::OnLeave(wxMouseEvent&)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    Refresh(false);
}

void CColourPicker::OnCharHook(wxKeyEvent& event)
{
    // The palette never has the focus: its keys come through here, before the dialog's own
    // Enter and Esc handling.
    if (m_popup != nullptr)
    {
        if (!m_popup->HandleKey(event.GetKeyCode()))
            event.Skip();
        return;
    }
    // Only an unmodified Space opens the palette; every other key goes on to default handling.
    if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers())
    {
        OpenPalette();
        return;
    }
    event.Skip();
}

void CColourPicker::OnKeyDown(wxKeyEvent& event)
{
    // While the palette holds the mouse the toolkit hands keys to the focused window as plain key
    // presses, without the char hook: this is how the palette's keys arrive then.
    if (m_popup != nullptr && m_popup->HandleKey(event.GetKeyCode()))
        return;
    event.Skip();
}

void CColourPicker::OnFocusChange(wxFocusEvent& event)
{
    Refresh(false);
    event.Skip();
}

void CColourPicker::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect client(GetClientSize());
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(face));
    dc.Clear();

    const wxRect arrow = ArrowRect();
    int arrowFlags = 0;
    // The arrow stays pressed while the mouse is down or the palette is open.
    if (m_pressed || m_popup != nullptr)
        arrowFlags |= wxCONTROL_PRESSED;
    if (!IsEnabled())
        arrowFlags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawComboBoxDropButton(this, dc, arrow, arrowFlags);

    DrawEdge(dc, client, EdgeStyle::sunken);
    // The swatch is the client area inside the edges, less the arrow's width on the right.
    wxRect swatch = client.Deflate(GetEdgeX(this), GetEdgeY(this));
    swatch.width -= arrow.width;
    const bool automatic = m_bkColour == CLR_DEFAULT;
    // The swatch has a frame of its own on every side: where the theme's highlight is the face
    // colour, the sunken edge alone leaves its bottom and right side open.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(!IsEnabled() || automatic ? face : ToWx(m_bkColour)));
    dc.DrawRectangle(swatch);

    const wxString label = GetLabel();
    if (!label.empty())
    {
        dc.SetFont(GetFont());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // A disabled label is drawn twice, first in the highlight colour one pixel down and right,
        // then in the shadow colour, which gives an embossed look.
        if (!IsEnabled())
        {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
            wxRect embossed = swatch;
            embossed.Offset(1, 1);
            dc.DrawLabel(label, embossed, wxALIGN_CENTER);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        }
        else
            dc.SetTextForeground(automatic ? *wxBLACK : ToWx(m_textColour));
        dc.DrawLabel(label, swatch, wxALIGN_CENTER);
    }
    if (HasFocus())
        wxRendererNative::Get().DrawFocusRect(this, dc, swatch.Deflate(1));
}

void ExchangeColour(bool saving, CColourPicker& button, COLORREF& colour)
{
    if (saving)
        colour = button.GetColour();
    else
        button.SetColour(colour);
}
