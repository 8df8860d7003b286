/*
 * Implements a custom-drawn button whose look follows its hover, press, check, open-menu and focus
 * state. Mouse, key, focus and activation handlers update m_hover, m_mouseDown and m_mouseInside
 * and then call Refresh. OnPaint draws the background, border, picture, caption and focus
 * rectangle in that order, and each painter reads the same state to pick from m_colours and
 * ChooseImage. Click does the button's own action (toggle, drop-down menu or web link) and then
 * sends wxEVT_BUTTON. Setters store a value, repaint only when asked and return 0 or a small error
 * code.
 */
#include "controls/IconButton.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "controls/Edges.h"
#include "controls/UiResources.h"
#include "platform/StringTable.h"

namespace
{
// This is a count of bytes of the UTF-8 string, not of characters.
constexpr std::size_t kMaxWebAddress = 260;
}  // namespace

CIconButton::CIconButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, bool checkbox, bool isDefault)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_isDefault(isDefault), m_checkbox(checkbox)
{
    SetLabel(caption);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ResetStateColours(false);
    SetInitialSize(size);

    Bind(wxEVT_PAINT, &CIconButton::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CIconButton::OnMouseEnterOrMove, this);
    Bind(wxEVT_MOTION, &CIconButton::OnMouseEnterOrMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &CIconButton::OnMouseLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CIconButton::OnLeftDown, this);
    // Fast clicks count as single clicks.
    Bind(wxEVT_LEFT_DCLICK, &CIconButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CIconButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CIconButton::OnCaptureLost, this);
    Bind(wxEVT_KILL_FOCUS, &CIconButton::OnKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &CIconButton::OnKeyDown, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CIconButton::OnSysColourChanged, this);
    // The top-level window is remembered so that its deactivation ends the hover and the
    // destructor can unbind from the same window.
    m_topLevel = wxGetTopLevelParent(this);
    if (m_topLevel)
        m_topLevel->Bind(wxEVT_ACTIVATE, &CIconButton::OnActivate, this);
}

CIconButton::~CIconButton()
{
    // Without this, the top-level window would keep a handler bound to a destroyed button.
    if (m_topLevel)
        m_topLevel->Unbind(wxEVT_ACTIVATE, &CIconButton::OnActivate, this);
    if (HasCapture())
        ReleaseMouse();
}

int CIconButton::SetTrackAlways(bool always)
{
    m_trackAlways = always;
    return 0;
}

int CIconButton::SetIconsById(int hoverId, int normalId, bool repaint)
{
    const wxBitmap hover = LoadResBitmap(hoverId);
    if (!hover.IsOk())
        return 1;
    wxBitmap normal;
    // -2 builds a grey normal picture from the hover picture. 0 leaves the normal picture unset,
    // so ChooseImage falls back to the hover picture.
    if (normalId == -2)
        normal = wxBitmap(MakeGrayImage(hover.ConvertToImage()));
    else if (normalId != 0)
    {
        normal = LoadResBitmap(normalId);
        if (!normal.IsOk())
            return 1;
    }
    return SetIcons(hover, normal, repaint);
}

int CIconButton::SetIcons(const wxBitmap& hover, const wxBitmap& normal, bool repaint)
{
    if (!hover.IsOk())
        return 1;
    m_hoverImage = hover;
    m_normalImage = normal;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetBitmaps(const wxBitmap& hover, const wxColour& hoverTransparent, const wxBitmap& normal,
                            const wxColour& normalTransparent, bool repaint)
{
    if (!hover.IsOk())
        return 1;
    // The stored pictures change only after every mask is made, so a return of 2 leaves the button
    // as it was.
    wxBitmap hoverCopy = hover;
    wxBitmap normalCopy = normal;
    for (auto [bitmap, colour] : {std::pair{&hoverCopy, &hoverTransparent}, std::pair{&normalCopy, &normalTransparent}})
    {
        // A missing normal picture is allowed and simply gets no mask.
        if (!bitmap->IsOk())
            continue;
        auto* mask = new wxMask;
        if (!mask->Create(*bitmap, *colour))
        {
            delete mask;
            return 2;
        }
        bitmap->SetMask(mask);
    }
    m_hoverImage = hoverCopy;
    m_normalImage = normalCopy;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetFlatLook(bool flat, bool repaint)
{
    m_flat = flat;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetImageAlign(int align, bool repaint)
{
    if (align < 0 || align > 3)
        return 4;
    m_imageAlign = align;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetPressOffset(int style, bool repaint)
{
    if (style == 0)
        m_pressOffset = {1, 1};
    else if (style == 1)
        m_pressOffset = {0, 2};
    else
        return 6;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetCheck(bool checked, bool repaint)
{
    if (m_checkbox)
    {
        m_checked = checked;
        Repaint(repaint);
    }
    return 0;
}

int CIconButton::ResetStateColours(bool repaint)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    for (int i = 0; i < stateColourCount; ++i)
        m_colours[i] = (i % 2 == 0) ? face : text;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetStateColour(int index, const wxColour& colour, bool repaint)
{
    if (index < 0 || index >= stateColourCount)
        return 3;
    m_colours[index] = colour;
    Repaint(repaint);
    return 0;
}

int CIconButton::GetStateColour(int index, wxColour& colour) const
{
    if (index < 0 || index >= stateColourCount)
        return 3;
    colour = m_colours[index];
    return 0;
}

int CIconButton::ShadeStateColour(int index, int shade, bool repaint)
{
    if (index < 0 || index >= stateColourCount)
        return 3;
    if (shade < -255 || shade > 255)
        return 5;
    const wxColour& c = m_colours[index];
    // The same amount for every channel, shrunk until none leaves 0..255.
    const int room = shade > 0 ? 255 - std::max({c.Red(), c.Green(), c.Blue()})
                               : std::min({c.Red(), c.Green(), c.Blue()});
    // Example: (200, 100, 50) with shade +80 has room 55, giving (255, 155, 105). With shade -80
    // it has room 50, giving (150, 50, 0).
    const int amount = shade > 0 ? std::min(shade, room) : -std::min(-shade, room);
    m_colours[index] = wxColour(c.Red() + amount, c.Green() + amount, c.Blue() + amount);
    Repaint(repaint);
    return 0;
}

int CIconButton::SetHoverCursor(int stockCursor)
{
    if (stockCursor == 0)
    {
        SetCursor(wxNullCursor);
        return 0;
    }
    // Only ids strictly between wxCURSOR_NONE and wxCURSOR_MAX name stock cursors.
    if (stockCursor <= wxCURSOR_NONE || stockCursor >= wxCURSOR_MAX)
        return 1;
    SetCursor(wxCursor(static_cast<wxStockCursor>(stockCursor)));
    return 0;
}

int CIconButton::SetHoverBorder(bool border, bool repaint)
{
    m_hoverBorder = border;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetFlatFocus(bool focus, bool repaint)
{
    m_flatFocus = focus;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetTipText(const std::string& text, bool activate)
{
    m_tipText = text;
    return ShowTip(activate);
}

int CIconButton::SetTipTextById(int stringId, bool activate)
{
    return SetTipText(LoadResString(stringId), activate);
}

int CIconButton::ShowTip(bool activate)
{
    // Empty text removes the tooltip even when activate is true.
    if (activate && !m_tipText.empty())
        SetToolTip(wxString::FromUTF8(m_tipText));
    else
        UnsetToolTip();
    return 0;
}

int CIconButton::UseBalloonTip(bool balloon)
{
    m_balloonTip = balloon;
    return 0;
}

int CIconButton::UseParentBackground(bool use, bool repaint)
{
    m_useParentBackground = use;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetWebAddress(const std::string& address)
{
    // Never cut inside a UTF-8 sequence.
    std::size_t length = std::min(address.size(), kMaxWebAddress);
    // Bytes of the form 10xxxxxx continue a sequence, so the cut steps back to a lead byte. For
    // example, a two-byte character at bytes 259 and 260 is dropped whole, and 259 bytes are kept.
    while (length < address.size() && length > 0 && (static_cast<unsigned char>(address[length]) & 0xC0) == 0x80)
        --length;
    m_webAddress = address.substr(0, length);
    return 0;
}

int CIconButton::SetDropMenu(wxMenu* menu, wxWindow* owner)
{
    // reset deletes any earlier menu; a null menu turns the drop-down off.
    m_dropMenu.reset(menu);
    m_menuOwner = owner;
    return 0;
}

int CIconButton::SetMenuNotify(std::function<void(wxMenu*)> notify)
{
    m_menuNotify = std::move(notify);
    return 0;
}

int CIconButton::FitToImage(bool repaint)
{
    // The margins are zeroed even without a picture, so the picture, when there is one, fills the
    // client area.
    const wxBitmap& image = m_hoverImage.IsOk() ? m_hoverImage : m_normalImage;
    if (image.IsOk())
        SetClientSize(image.GetSize());
    m_marginX = 0;
    m_marginY = 0;
    Repaint(repaint);
    return 0;
}

int CIconButton::SetSound(const std::string& name, Sound which)
{
    m_sounds[which] = name;
    return 0;
}

wxImage CIconButton::MakeGrayImage(const wxImage& image)
{
    wxImage gray = image.Copy();
    unsigned char* data = gray.GetData();
    const long pixels = static_cast<long>(gray.GetWidth()) * gray.GetHeight();
    // wxImage data holds three RGB bytes per pixel, with alpha kept apart, hence the step of 3.
    for (long i = 0; i < pixels; ++i, data += 3)
    {
        if (data[0] == 0 && data[1] == 0 && data[2] == 0)
            continue;
        // Example: (100, 150, 200) gives 29.9 + 88.05 + 22.8 = 140.75, stored as 140.
        const auto level = static_cast<unsigned char>(0.299 * data[0] + 0.587 * data[1] + 0.114 * data[2]);
        data[0] = data[1] = data[2] = level;
    }
    return gray;
}

wxSize CIconButton::DoGetBestClientSize() const
{
    // wxClientDC needs a non-const window, so const is cast away here.
    wxClientDC dc(const_cast<CIconButton*>(this));
    dc.SetFont(GetFont());
    wxSize size = dc.GetMultiLineTextExtent(GetLabel());
    const wxBitmap* image = ChooseImage();
    if (image)
        size.x += image->GetWidth() + m_marginX;
    // Example: text 50x14, a 16-wide picture and margins of 3 give 50 + 16 + 3 + 6 + 8 = 83 by 14
    // + 6 + 4 = 24.
    return size + wxSize(2 * m_marginX + 8, 2 * m_marginY + 4);
}

void CIconButton::DoEnable(bool enable)
{
    if (!enable)
    {
        // A disabled button gives the focus on instead of keeping it.
        if (HasFocus())
        {
            // Navigate passes the focus to the next control; the parent takes it when there is
            // none.
            if (!Navigate())
                GetParent()->SetFocus();
        }
        // Hover, capture and press are cleared so that a re-enabled button starts in its plain
        // state.
        EndHover();
        if (HasCapture())
            ReleaseMouse();
        m_mouseDown = false;
    }
    wxControl::DoEnable(enable);
    Refresh();
}

void CIconButton::OnPaint(wxPaintEvent&)
{
    // wxBG_STYLE_PAINT, set in the constructor, means no background erase happens; this handler
    // paints every pixel through a buffer.
    wxAutoBufferedPaintDC dc(this);
    wxRect rect = GetClientRect();
    if (m_useParentBackground)
    {
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }
    else
        PaintBackground(dc, rect);
    // PaintBackground may have shrunk rect by one pixel for the black frame, so the border,
    // picture and caption are all placed inside it.
    PaintBorder(dc, rect);

    wxRect caption = rect;
    if (const wxBitmap* image = ChooseImage())
    {
        wxRect imageRect;
        PlaceImage(image->GetSize(), rect, imageRect, caption);
        PaintImage(dc, imageRect);
    }
    if (!GetLabel().empty())
        PaintCaption(dc, caption);

    const bool focused = HasFocus();
    // A flat button shows the focus rectangle only after SetFlatFocus(true).
    if (focused && (!m_flat || m_flatFocus))
    {
        wxRect focus = rect;
        focus.Deflate(3);
        dc.SetPen(wxPen(m_colours[focusText], 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(focus);
    }
}

void CIconButton::PaintBackground(wxDC& dc, wxRect& rect)
{
    // Pressed covers a mouse held down inside the button, a checked check box and an open
    // drop-down menu.
    const bool pressed = IsPressed() || (m_checkbox && m_checked) || m_menuOpen;
    const bool focused = HasFocus();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The black outer frame marks a non-flat button that is focused or is the default; rect is
    // deflated so everything painted after it stays inside.
    if (!m_flat && (focused || m_isDefault))
    {
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(rect);
        rect.Deflate(1);
    }
    // Hover or press comes first, then focus, then the normal colour.
    const wxColour& fill = (m_hover || pressed) ? m_colours[hoverBackground]
                           : focused            ? m_colours[focusBackground]
                                                : m_colours[normalBackground];
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
}

void CIconButton::PaintBorder(wxDC& dc, const wxRect& rect)
{
    const bool pressed = IsPressed() || (m_checkbox && m_checked) || m_menuOpen;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    auto frame = [&](const wxColour& topLeft, const wxColour& bottomRight, int inset) {
        DrawFrame(dc, wxRect(rect).Deflate(inset), topLeft, bottomRight);
    };
    // A pressed button gets a single sunken frame; a raised, non-flat button gets two frames,
    // highlight outside and shadow inside.
    if (pressed)
    {
        if (!m_flat)
            frame(shadow, shadow, 0);
        else if (m_hoverBorder)
            frame(shadow, highlight, 0);
    }
    else if (!m_flat)
    {
        frame(highlight, dark, 0);
        frame(light, shadow, 1);
    }
    else if (m_hover && m_hoverBorder)
        frame(highlight, shadow, 0);
}

void CIconButton::PaintImage(wxDC& dc, const wxRect& image)
{
    const wxBitmap* bitmap = ChooseImage();
    if (!bitmap)
        return;
    if (!IsEnabled() && m_grayOut)
    {
        dc.DrawBitmap(wxBitmap(bitmap->ConvertToImage().ConvertToDisabled()), image.GetTopLeft(), true);
        return;
    }
    dc.DrawBitmap(*bitmap, image.GetTopLeft(), true);
}

void CIconButton::PaintCaption(wxDC& dc, const wxRect& caption)
{
    wxRect text = caption;
    // Check boxes do not shift their caption when pressed.
    if (IsPressed() && !m_checkbox)
        text.Offset(m_pressOffset);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (!IsEnabled())
    {
        // Embossed: highlight one pixel down-right, then the shadow on top.
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        wxRect embossed = text;
        embossed.Offset(1, 1);
        dc.DrawLabel(GetLabel(), embossed, wxALIGN_CENTER);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        dc.DrawLabel(GetLabel(), text, wxALIGN_CENTER);
        return;
    }
    const bool pressed = IsPressed() || (m_checkbox && m_checked) || m_menuOpen;
    dc.SetTextForeground((m_hover || pressed) ? m_colours[hoverText]
                         : HasFocus()         ? m_colours[focusText]
                                              : m_colours[normalText]);
    dc.DrawLabel(GetLabel(), text, wxALIGN_CENTER);
}

const wxBitmap* CIconButton::ChooseImage() const
{
    const bool pressed = IsPressed() || (m_checkbox && m_checked) || m_menuOpen;
    // In checkbox mode only the checked state shows the hover picture.
    const bool lit = m_checkbox ? pressed : (pressed || m_hover);
    // Null is returned only when there is no hover picture.
    if (lit || !m_normalImage.IsOk())
        return m_hoverImage.IsOk() ? &m_hoverImage : nullptr;
    return &m_normalImage;
}

void CIconButton::PlaceImage(const wxSize& imageSize, const wxRect& client, wxRect& image, wxRect& caption) const
{
    // With no caption, or with align 3, the picture is centred in the client area.
    const bool hasCaption = !GetLabel().empty() && m_imageAlign != 3;
    image = wxRect(wxPoint(), imageSize);
    caption = client;
    if (!hasCaption)
        image = image.CentreIn(client);
    else if (m_imageAlign == 1)
    {
        // Example: an 80x40 client, a 16x16 picture and m_marginY 3 put the picture at (32, 3);
        // the caption then starts at y 19 with a height of 21.
        image.x = client.x + (client.width - imageSize.x) / 2;
        image.y = client.y + m_marginY;
        caption.y = image.GetBottom() + 1;
        caption.height = client.GetBottom() - caption.y + 1;
    }
    else
    {
        image.y = client.y + (client.height - imageSize.y) / 2;
        if (m_imageAlign == 0)
        {
            image.x = client.x + m_marginX;
            caption.x = image.GetRight() + 1 + m_marginX;
            caption.width = client.GetRight() - caption.x + 1;
        }
        else
        {
            // The picture ends m_marginX before the client's right edge, and the caption stops
            // m_marginX before the picture.
            image.x = client.GetRight() + 1 - m_marginX - imageSize.x;
            caption.width = image.x - m_marginX - client.x;
        }
    }
    if (IsPressed() && !m_checkbox)
        image.Offset(m_pressOffset);
}

void CIconButton::OnMouseEnterOrMove(wxMouseEvent& event)
{
    event.Skip();
    // Only flat buttons track hover.
    if (!m_flat || !IsEnabled())
        return;
    // Dragging in from outside with the left button held does not light the button.
    if (event.LeftIsDown() && !m_hover && !m_mouseDown)
        return;
    const bool inside = GetClientRect().Contains(event.GetPosition());
    m_mouseInside = inside;
    // Unless tracking always, a button in an inactive application stays unlit.
    if (inside && (m_trackAlways || wxTheApp->IsActive()))
        StartHover();
    else
        EndHover();
}

void CIconButton::OnMouseLeave(wxMouseEvent& event)
{
    event.Skip();
    m_mouseInside = false;
    EndHover();
}

void CIconButton::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    SetFocus();
    m_mouseDown = true;
    m_mouseInside = true;
    // The capture makes the release come here even outside the button, where OnLeftUp then drops
    // the click.
    if (!HasCapture())
        CaptureMouse();
    Refresh();
    event.Skip(false);
}

void CIconButton::OnLeftUp(wxMouseEvent& event)
{
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    if (HasCapture())
        ReleaseMouse();
    const bool inside = GetClientRect().Contains(event.GetPosition());
    Refresh();
    // Releasing outside the button cancels the click.
    if (inside)
        Click();
}

void CIconButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Losing the capture ends the press without a click.
    m_mouseDown = false;
    EndHover();
}

void CIconButton::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    EndHover();
    Refresh();
}

void CIconButton::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        EndHover();
}

void CIconButton::OnKeyDown(wxKeyEvent& event)
{
    // Space clicks on key down; every other key passes on.
    if (event.GetKeyCode() == WXK_SPACE && IsEnabled())
    {
        Click();
        return;
    }
    event.Skip();
}

void CIconButton::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    event.Skip();
    // Custom state colours are replaced by the new system colours.
    ResetStateColours(true);
}

void CIconButton::StartHover()
{
    // This guard means the hover sound plays once per entry, not on every move.
    if (m_hover)
        return;
    m_hover = true;
    Refresh();
    PlaySound(hoverSound);
}

void CIconButton::EndHover()
{
    // Only flat buttons hover, so non-flat ones have nothing to end.
    if (!m_flat || !m_hover)
        return;
    m_hover = false;
    Refresh();
}

void CIconButton::Click()
{
    SetFocus();
    PlaySound(clickSound);
    // Toggle, menu and link exclude one another, in that order; wxEVT_BUTTON is sent in every
    // case.
    if (m_checkbox)
    {
        m_checked = !m_checked;
        Refresh();
    }
    else if (m_dropMenu)
        OpenDropMenu();
    else if (!m_webAddress.empty())
        // As a web address only: never handed to a shell that could run a program it names.
        OpenLink(m_webAddress);

    wxCommandEvent clicked(wxEVT_BUTTON, GetId());
    clicked.SetEventObject(this);
    // The int is 1 only for a checked check box, since m_checked changes only in check-box mode.
    clicked.SetInt(m_checked ? 1 : 0);
    ProcessWindowEvent(clicked);
}

void CIconButton::OpenDropMenu()
{
    // m_menuOpen keeps the button drawn pressed. Update paints that now, before the menu's modal
    // loop starts.
    m_menuOpen = true;
    Refresh();
    Update();
    if (m_menuNotify)
        m_menuNotify(m_dropMenu.get());
    // The menu opens at the button's bottom-left corner.
    const int chosen = GetPopupMenuSelectionFromUser(*m_dropMenu, wxPoint(0, GetClientSize().y));
    m_menuOpen = false;
    Refresh();
    if (chosen == wxID_NONE)
        return;
    wxWindow* owner = m_menuOwner ? m_menuOwner : GetParent();
    wxCommandEvent command(wxEVT_MENU, chosen);
    // The command is posted, so the owner handles it after this call and after wxEVT_BUTTON is
    // processed.
    wxPostEvent(owner, command);
}

void CIconButton::PlaySound(Sound which)
{
    const std::string& name = m_sounds[which];
    if (name.empty())
        return;
    if (name[0] == '#')
    {
        try
        {
            // "#12", for example, plays resource sound 12. std::stoi throws on text that is not a
            // number or is out of range, and the catch below drops it.
            PlayResSound(std::stoi(name.substr(1)));
        }
        catch (const std::exception&)
        {
            // a malformed id plays nothing
        }
        return;
    }
    PlaySoundFile(name);
}

void CIconButton::Repaint(bool repaint)
{
    if (repaint)
        Refresh();
}
