/*
 * Shows the colour palette as a borderless popup for a CColourPicker and drives it from the mouse
 * and the keys. The constructor builds a CColourPaletteLayout, places and shows the popup and
 * captures the mouse. Motion and arrows move the highlight through SelectCell, which previews each
 * colour on the button. A release, Return, Space, Escape or a lost capture ends the popup through
 * EndPopup, which runs once, may open the colour dialog for the custom box, reports to the button
 * and schedules the deletion.
 */
#include "controls/ColourPalettePopup.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include "Element/RandomColour.h"
#include "controls/ColourPicker.h"
#include "controls/Edges.h"
#include "controls/SystemMetrics.h"

namespace
{
wxColour ToWx(COLORREF colour)
{
    return wxColour(GetRed(colour), GetGreen(colour), GetBlue(colour));
}

COLORREF FromWx(const wxColour& colour)
{
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

wxRect ToWx(const CRect& rect)
{
    return wxRect(rect.left, rect.top, rect.Width(), rect.Height());
}

wxColour SystemColour(wxSystemColour index)
{
    return wxSystemSettings::GetColour(index);
}
}  // namespace

CColourPalettePopup::CColourPalettePopup(CColourPicker* button, const wxPoint& screenPoint, COLORREF colour,
                                         const wxString& defaultText, const wxString& customText)
    : wxPopupWindow(button, wxBORDER_NONE),
      m_button(button),
      m_defaultText(defaultText),
      m_customText(customText),
      m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      m_initialColour(colour),
      m_currentColour(colour)
{
    // A modal dialog holds the toolkit's grab over the windows of its group, and would take
    // every event meant for a popup among them: the popup keeps a group of its own.
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(GetHandle()));
    g_object_unref(group);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(m_font);
    int textWidth = 0;
    int textHeight = 0;
    // Only the texts of boxes that will appear count toward the box size.
    for (const wxString& text : {m_defaultText, m_customText})
    {
        if (text.empty())
            continue;
        const wxSize extent = GetTextExtent(text);
        textWidth = std::max(textWidth, extent.x);
        textHeight = std::max(textHeight, extent.y);
    }
    // The edge width serves as the margin, and an empty text leaves its box out of the layout.
    m_layout = std::make_unique<CColourPaletteLayout>(GetEdgeX(this), textWidth, textHeight, !m_defaultText.empty(),
                                                      !m_customText.empty());

    const int display = wxDisplay::GetFromWindow(button);
    // A button on no known display falls back to display 0; GetRight and GetBottom are inclusive,
    // hence the +1 for CRect's exclusive edges.
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry();
    int x = screenPoint.x;
    int y = screenPoint.y;
    PlacePalettePopup(x, y, m_layout->GetWidth(), m_layout->GetHeight(), button->GetSize().y,
                      CRect{screen.GetLeft(), screen.GetTop(), screen.GetRight() + 1, screen.GetBottom() + 1});
    SetSize(x, y, m_layout->GetWidth(), m_layout->GetHeight());
    // The incoming colour's cell, box or kPaletteNone stays marked as chosen for the popup's whole
    // life, apart from the highlight.
    m_chosen = m_layout->FindColourCell(colour);

    Bind(wxEVT_PAINT, &CColourPalettePopup::OnPaint, this);
    Bind(wxEVT_MOTION, &CColourPalettePopup::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CColourPalettePopup::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColourPalettePopup::OnCaptureLost, this);
    // Keys normally reach the button, which has the focus; a toolkit that sends them to the
    // window holding the capture sends them here.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!HandleKey(event.GetKeyCode()))
            event.Skip();
    });
    // The capture is taken once the popup is shown; with it, motion and the button release arrive
    // here wherever the pointer is.
    Show();
    CaptureMouse();
}

CColourPalettePopup::~CColourPalettePopup()
{
    // EndPopup normally has released the capture already; this covers a popup destroyed without
    // ending.
    if (HasCapture())
        ReleaseMouse();
}

wxRect CColourPalettePopup::GetItemScreenRect(int index) const
{
    const CRect rect = m_layout->GetRect(index);
    // Absent boxes and indices outside the table give an empty wxRect.
    if (rect.IsEmpty())
        return wxRect();
    return wxRect(ClientToScreen(wxPoint(rect.left, rect.top)), wxSize(rect.Width(), rect.Height()));
}

bool CColourPalettePopup::HandleKey(int keyCode)
{
    // Once ending, every key counts as handled, so none is passed on while the popup closes.
    if (m_ending)
        return true;
    PaletteKey key;
    switch (keyCode)
    {
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        key = PaletteKey::down;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        key = PaletteKey::up;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        key = PaletteKey::right;
        break;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        key = PaletteKey::left;
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        EndPopup(true);
        return true;
    case WXK_ESCAPE:
        EndPopup(false);
        return true;
    default:
        return false;
    }
    SelectCell(m_layout->Navigate(m_highlighted, key));
    return true;
}

void CColourPalettePopup::SelectCell(int index)
{
    m_highlighted = index;
    // The button's highlight callback may destroy this popup, and the weak reference below tells
    // whether Update can still run.
    Refresh(false);
    // The highlighted cell's name is the popup's tip.
    if (index >= 0)
        SetToolTip(wxString::FromUTF8(GetPaletteColours()[index].name));
    else
        UnsetToolTip();
    const wxWeakRef<CColourPalettePopup> alive(this);
    // The custom box previews the initial colour, because the real choice is made only in the
    // dialog.
    if (index == kPaletteCustomBox)
        m_button->OnPaletteHighlight(m_initialColour);
    else if (index == kPaletteDefaultBox)
    {
        // The default box reports CLR_DEFAULT to the button, while m_currentColour takes
        // DrawRandomColour's result as the colour an accept would hand over.
        m_currentColour = DrawRandomColour();
        m_button->OnPaletteHighlight(CLR_DEFAULT);
    }
    else if (index >= 0)
    {
        m_currentColour = GetPaletteColours()[index].colour;
        m_button->OnPaletteHighlight(m_currentColour);
    }
    if (alive)
        Update();
}

void CColourPalettePopup::OnMotion(wxMouseEvent& event)
{
    if (m_ending)
        return;
    const int index = m_layout->HitTest(event.GetX(), event.GetY());
    // Gaps report kPaletteNone and keep the last highlight, and an unchanged cell makes no second
    // callback.
    if (index != kPaletteNone && index != m_highlighted)
        SelectCell(index);
}

void CColourPalettePopup::OnLeftUp(wxMouseEvent& event)
{
    // With the capture held, a release outside the client area cancels; one inside accepts
    // whatever is highlighted, and with nothing highlighted that is the initial colour.
    EndPopup(wxRect(GetClientSize()).Contains(event.GetPosition()));
}

void CColourPalettePopup::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    EndPopup(false);
}

void CColourPalettePopup::EndPopup(bool accept)
{
    // One end only: a second request (a lost capture while the colour dialog is open, a key
    // after the release) changes nothing.
    if (m_ending)
        return;
    m_ending = true;
    // The capture is released before any colour dialog, which needs the pointer itself.
    if (HasCapture())
        ReleaseMouse();
    // Hidden first: a popup stays above every dialog, so a shown one would cover the colour dialog.
    Hide();
    if (accept && m_highlighted == kPaletteCustomBox)
    {
        wxColourData data;
        // The dialog opens on the initial colour with its full custom-colour part; cancelling it
        // turns the accept into a reject.
        data.SetChooseFull(true);
        data.SetColour(ToWx(m_initialColour));
        wxColourDialog dialog(wxGetTopLevelParent(m_button), &data);
        if (dialog.ShowModal() == wxID_OK)
            m_currentColour = FromWx(dialog.GetColourData().GetColour());
        else
            accept = false;
    }
    if (!accept)
        m_currentColour = m_initialColour;
    // OnPaletteEnd always gets a colour, the accepted one or the initial one. The weak reference
    // tells whether the popup survived that call, and ScheduleForDestruction then deletes it later
    // instead of inside this handler.
    const wxWeakRef<CColourPalettePopup> alive(this);
    m_button->OnPaletteEnd(accept, m_currentColour);
    // The button's parent may have closed everything, this popup with it.
    if (alive)
        wxTheApp->ScheduleForDestruction(this);
}

void CColourPalettePopup::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(SystemColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetFont(m_font);
    if (m_layout->HasDefaultBox())
        DrawBox(dc, kPaletteDefaultBox, m_defaultText);
    for (int i = 0; i < kPaletteColourCount; ++i)
        DrawCell(dc, i);
    if (m_layout->HasCustomBox())
        DrawBox(dc, kPaletteCustomBox, m_customText);
    // The outer raised edge is drawn last, on top of everything else.
    DrawEdge(dc, wxRect(GetClientSize()), EdgeStyle::raised);
}

void CColourPalettePopup::DrawCell(wxDC& dc, int index)
{
    const wxRect rect = ToWx(m_layout->GetRect(index));
    const bool highlighted = index == m_highlighted;
    const bool chosen = index == m_chosen;
    dc.SetPen(*wxTRANSPARENT_PEN);
    // A chosen cell that is not highlighted gets the lighter face and a sunken edge; when both
    // apply, the highlight's raised edge wins.
    dc.SetBrush(wxBrush(SystemColour(chosen && !highlighted ? wxSYS_COLOUR_BTNHIGHLIGHT : wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(rect);
    if (highlighted)
        DrawEdge(dc, rect, EdgeStyle::raisedInner);
    else if (chosen)
        DrawEdge(dc, rect, EdgeStyle::sunkenOuter);
    // The swatch sits margin+1 inside the cell: a cell of 18 with margin 2 gives a 12 x 12 swatch,
    // 3 pixels in.
    const wxRect swatch = wxRect(rect).Deflate(m_layout->GetMargin() + 1);
    dc.SetBrush(wxBrush(ToWx(GetPaletteColours()[index].colour)));
    dc.SetPen(wxPen(SystemColour(wxSYS_COLOUR_BTNSHADOW), 1));
    dc.DrawRectangle(swatch);
}

void CColourPalettePopup::DrawBox(wxDC& dc, int index, const wxString& text)
{
    wxRect rect = ToWx(m_layout->GetRect(index));
    const int margin = m_layout->GetMargin();
    if (index == kPaletteCustomBox)
    {
        // An etched line over the custom box, which starts a little lower.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(SystemColour(wxSYS_COLOUR_BTNSHADOW)));
        // The etched line is two 1-pixel rows, shadow over highlight, inset 2*margin on each side;
        // the box body then starts 2*margin lower.
        dc.DrawRectangle(rect.x + 2 * margin, rect.y, rect.width - 4 * margin, 1);
        dc.SetBrush(wxBrush(SystemColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
        dc.DrawRectangle(rect.x + 2 * margin, rect.y + 1, rect.width - 4 * margin, 1);
        rect.y += 2 * margin;
        rect.height -= 2 * margin;
    }
    const bool highlighted = index == m_highlighted;
    const bool chosen = index == m_chosen;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(SystemColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(rect);
    dc.SetBrush(wxBrush(SystemColour(chosen && !highlighted ? wxSYS_COLOUR_3DLIGHT : wxSYS_COLOUR_BTNFACE)));
    // Deflate on this non-const rect shrinks rect itself, so the outline, the edge and the label
    // each work on the rectangle the steps before them left.
    dc.DrawRectangle(rect.Deflate(1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(SystemColour(wxSYS_COLOUR_BTNSHADOW), 1));
    dc.DrawRectangle(rect.Deflate(1 + 2 * margin));
    if (highlighted)
        DrawEdge(dc, rect, EdgeStyle::raisedInner);
    else if (chosen)
        DrawEdge(dc, rect, EdgeStyle::sunkenOuter);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(SystemColour(wxSYS_COLOUR_BTNTEXT));
    dc.DrawLabel(text, rect, wxALIGN_CENTER);
}
