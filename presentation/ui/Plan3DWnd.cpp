/*
 * Makes the screen-sized scene before the window, then binds paint, size, mouse, context-menu and
 * command events. A paint renders into the scene only when CurrentSource differs from the kept
 * m_pictureSource, and otherwise blits the cached bitmap. A left-button drag is held with mouse
 * capture from press to release, and the release turns azimuth and elevation by the drag's share
 * of the client size. The view commands set fixed angles from one table, and the two exports pass
 * the scene, the draw state and the client size on to the picture export functions.
 */
#include "presentation/ui/Plan3DWnd.h"

#include <array>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "controls/CommandId.h"
#include "controls/PopupMenu.h"
#include "presentation/ui/PlanPictureExport.h"

namespace
{
// These commands are bound and enabled the same way as the view commands, but go to their own
// handlers.
constexpr int kSavePictureCommand = 32826;
constexpr int kCopyToClipboardCommand = 32827;

// One fixed view: its command number, its menu text, and the azimuth and elevation in radians set
// on the scene.
struct ViewDirection
{
    int command;
    const char* text;
    double azimuth;
    double elevation;
};

// Straight views first, then the oblique ones, as the context menu lists them.
constexpr std::array<ViewDirection, 10> kViewDirections{{
    {32809, "前视图", kPlanPi / 2, 0},
    {32815, "后视图", -kPlanPi / 2, 0},
    {32814, "左视图", 0, 0},
    {32813, "右视图", kPlanPi, 0},
    {32811, "顶视图", 0, kPlanPi / 2},
    {32816, "底视图", 0, -kPlanPi / 2},
    {32817, "前右视图", kPlanPi / 4, kPlanPi / 8},
    {32818, "前左视图", 3 * kPlanPi / 4, kPlanPi / 8},
    {32819, "后右视图", 7 * kPlanPi / 4, kPlanPi / 8},
    {32820, "后左视图", 5 * kPlanPi / 4, kPlanPi / 8},
}};
// The first six table entries go into the straight submenu and the other four into the oblique
// one, so reordering the table moves entries between the submenus.
constexpr std::size_t kStraightViewCount = 6;

// Linear search over the table; nullptr for a number not in it, which OnViewDirection ignores.
const ViewDirection* FindViewDirection(int command)
{
    for (const ViewDirection& view : kViewDirections)
    {
        if (view.command == command)
            return &view;
    }
    return nullptr;
}

// The submenus are made with new and handed to AppendSubMenu, which gives them to the top menu;
// only the top menu is held by the unique_ptr.
std::unique_ptr<wxMenu> BuildPlanViewMenu()
{
    auto straight = new wxMenu;
    auto oblique = new wxMenu;
    for (std::size_t i = 0; i < kViewDirections.size(); ++i)
    {
        wxMenu* submenu = i < kStraightViewCount ? straight : oblique;
        submenu->Append(CommandId(kViewDirections[i].command), wxString::FromUTF8(kViewDirections[i].text));
    }
    auto exports = new wxMenu;
    exports->Append(CommandId(kSavePictureCommand), wxString::FromUTF8("图片"));
    exports->Append(CommandId(kCopyToClipboardCommand), wxString::FromUTF8("剪贴板"));
    auto menu = std::make_unique<wxMenu>();
    menu->AppendSubMenu(straight, wxString::FromUTF8("正面图"));
    menu->AppendSubMenu(oblique, wxString::FromUTF8("斜面图"));
    menu->AppendSubMenu(exports, wxString::FromUTF8("导出"));
    return menu;
}
}  // namespace

bool CPlan3DWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The image is made as large as the display, so OnSize rarely has to grow it; a failure
    // returns before the window exists.
    const wxSize screen = wxGetDisplaySize();
    if (!m_scene.Create(screen.x, screen.y))
        return false;
    // Nothing is erased before a paint, so OnPaint alone decides what the client area shows.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, pos, size, style | wxCLIP_CHILDREN | wxCLIP_SIBLINGS))
        return false;
    RegisterMenu(kContextMenuId, BuildPlanViewMenu);
    Bind(wxEVT_PAINT, &CPlan3DWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CPlan3DWnd::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CPlan3DWnd::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CPlan3DWnd::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPlan3DWnd::OnCaptureLost, this);
    Bind(wxEVT_CONTEXT_MENU, &CPlan3DWnd::OnContextMenu, this);
    // Every view command goes to one handler, which finds its angles by the event's id.
    for (const ViewDirection& view : kViewDirections)
        Bind(wxEVT_MENU, &CPlan3DWnd::OnViewDirection, this, CommandId(view.command));
    Bind(wxEVT_MENU, &CPlan3DWnd::OnSavePicture, this, CommandId(kSavePictureCommand));
    Bind(wxEVT_MENU, &CPlan3DWnd::OnCopyToClipboard, this, CommandId(kCopyToClipboardCommand));
    // Wherever the routing reaches the window, its commands are on.
    const auto enable = [](wxUpdateUIEvent& event) { event.Enable(true); };
    for (const ViewDirection& view : kViewDirections)
        Bind(wxEVT_UPDATE_UI, enable, CommandId(view.command));
    Bind(wxEVT_UPDATE_UI, enable, CommandId(kSavePictureCommand));
    Bind(wxEVT_UPDATE_UI, enable, CommandId(kCopyToClipboardCommand));
    return true;
}

// OnPaint compares this with m_pictureSource through the defaulted ==, so a value the picture
// depends on but this leaves out would let a stale picture show. The background is the button face
// that OnPaint clears to, so a colour change also forces a new render.
CPlan3DWnd::PictureSource CPlan3DWnd::CurrentSource() const
{
    PictureSource source;
    source.loadChanges = m_scene.GetLoadChanges();
    source.state = m_state;
    source.azimuth = m_scene.GetAzimuth();
    source.elevation = m_scene.GetElevation();
    source.cornerHighlight = m_scene.GetCornerHighlight();
    source.size = GetClientSize();
    source.background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE).GetRGB();
    return source;
}

void CPlan3DWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    // The paint DC is still made, as every paint handler needs, but nothing is drawn.
    if (m_scene.GetLoadResult() == nullptr || client.x <= 0 || client.y <= 0)
        return;
    if (client.x > m_scene.GetImageWidth() || client.y > m_scene.GetImageHeight())
        return;  // a failed resize left no image large enough
    const PictureSource source = CurrentSource();
    // A new render happens when there is no picture yet or any source field changed; for example,
    // after a drag changes the azimuth, source.azimuth differs and the scene is drawn again.
    if (!m_picture.IsOk() || !(source == m_pictureSource))
    {
        // The viewport sits at the image's lower left, the corner GetViewportPicture reads.
        m_scene.SetViewport(CRect{0, 0, client.x, client.y});
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        m_scene.SetClearColor(face.Red(), face.Green(), face.Blue(), 255);
        // Returning here leaves m_pictureSource as it was and draws nothing, so the next paint
        // tries the render again.
        if (!m_scene.MakeCurrent())
            return;
        m_scene.BeginScene();
        DrawPlanByState(m_scene, m_state);
        m_scene.EndScene();
        m_scene.ReleaseCurrent();
        // An invalid bitmap here is retried on the next paint, since !m_picture.IsOk() forces a
        // render.
        m_picture = m_scene.GetViewportPicture(client.x, client.y);
        m_pictureSource = source;
    }
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, 0, 0);
}

void CPlan3DWnd::OnSize(wxSizeEvent& event)
{
    // The image only grows: after a shrink the larger image stays, and OnPaint uses just its
    // client-sized corner.
    event.Skip();
    const wxSize client = GetClientSize();
    if (client.x > m_scene.GetImageWidth() || client.y > m_scene.GetImageHeight())
        m_scene.Resize(client.x, client.y);
}

void CPlan3DWnd::OnLeftDown(wxMouseEvent& event)
{
    m_dragStart = event.GetPosition();
    m_bDragging = true;
    // With the mouse captured, the release still arrives when the pointer has left the window.
    if (!HasCapture())
        CaptureMouse();
    SetCursor(wxCursor(wxCURSOR_SIZING));
    event.Skip();
}

void CPlan3DWnd::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // A release with no press in this window first, such as one whose press began elsewhere, turns
    // nothing.
    if (!m_bDragging)
        return;
    const wxSize client = GetClientSize();
    // An empty client area (minimised, a hidden page) would divide by zero and spoil the angles
    // for good, so such a drag turns nothing.
    if (client.x > 0 && client.y > 0)
    {
        const wxPoint delta = event.GetPosition() - m_dragStart;
        // A drag across the whole client width turns the view by a quarter turn: with delta.x =
        // 200 in a 400-pixel window, azimuth grows by 200 / 400 * pi * 0.5 = pi / 4. The vertical
        // drag changes elevation the same way.
        m_scene.SetAzimuth(m_scene.GetAzimuth() + static_cast<double>(delta.x) / client.x * kPlanPi * 0.5);
        m_scene.SetElevation(m_scene.GetElevation() + static_cast<double>(delta.y) / client.y * kPlanPi * 0.5);
    }
    EndDrag();
    // The new angles make CurrentSource differ, so this refresh renders a new picture.
    Refresh(false);
}

void CPlan3DWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Losing capture mid-drag ends the drag without turning the view.
    EndDrag();
}

void CPlan3DWnd::EndDrag()
{
    m_bDragging = false;
    // The capture is released only while still held, since the release may follow a capture loss.
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
}

void CPlan3DWnd::OnContextMenu(wxContextMenuEvent&)
{
    TrackPopupMenuAtCursor(kContextMenuId, this);
}

void CPlan3DWnd::OnViewDirection(wxCommandEvent& event)
{
    // The event id is turned back into the table's command number before the lookup.
    const ViewDirection* view = FindViewDirection(CommandResourceId(event.GetId()));
    if (view == nullptr)
        return;
    m_scene.SetAzimuth(view->azimuth);
    m_scene.SetElevation(view->elevation);
    Refresh(false);
}

void CPlan3DWnd::OnSavePicture(wxCommandEvent&)
{
    // The file is drawn again from the scene and draw state at the client size, not copied from
    // m_picture.
    ExportPlanPictureFile(this, m_scene, m_state, GetClientSize());
}

void CPlan3DWnd::OnCopyToClipboard(wxCommandEvent&)
{
    CopyPlanPictureToClipboard(m_scene, m_state, GetClientSize());
}
