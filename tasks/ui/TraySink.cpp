/*
 * Backs CTrayIcon with a wxTaskBarIcon: icon and tip changes go through SetIcon, the icon's mouse
 * events are re-sent to the owner, and the single animation timer delivers its ticks to the owner
 * as well. MakeTraySink uses an installed maker first; otherwise it builds this sink only when the
 * desktop has a notification area.
 */
#include "tasks/ui/TraySink.h"

#include <cstring>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "controls/UiResources.h"

class CTaskBarSink::Icon : public wxTaskBarIcon
{
public:
    explicit Icon(wxEvtHandler& owner) : m_owner(owner)
    {
        Bind(wxEVT_TASKBAR_LEFT_DOWN, &Icon::Forward, this);
        Bind(wxEVT_TASKBAR_LEFT_DCLICK, &Icon::Forward, this);
        Bind(wxEVT_TASKBAR_RIGHT_DOWN, &Icon::Forward, this);
        Bind(wxEVT_TASKBAR_MOVE, &Icon::Forward, this);
    }

private:
    void Forward(wxTaskBarIconEvent& event)
    {
        // A new event with this icon as its origin carries the event type on. SafelyProcessEvent
        // keeps a throwing handler from escaping into the icon's dispatch.
        wxTaskBarIconEvent copy(event.GetEventType(), this);
        m_owner.SafelyProcessEvent(copy);
    }

    wxEvtHandler& m_owner;
};

CTaskBarSink::CTaskBarSink(wxEvtHandler& owner) : m_owner(owner), m_icon(std::make_unique<Icon>(owner)) {}

CTaskBarSink::~CTaskBarSink()
{
    m_timer.Stop();
    if (m_icon->IsIconInstalled())
        m_icon->RemoveIcon();
}

wxIcon CTaskBarSink::MakeBlankIcon()
{
    wxImage image(32, 32);
    image.SetAlpha();
    // Every pixel is fully transparent.
    std::memset(image.GetAlpha(), 0, 32 * 32);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

wxIcon CTaskBarSink::GetIcon(int iconId)
{
    // kBlankIcon and kNoIcon are never loaded; both show the cached blank icon.
    if (iconId != CTrayIcon::kBlankIcon && iconId != CTrayIcon::kNoIcon)
    {
        wxIcon icon = LoadResIcon(iconId);
        if (icon.IsOk())
            return icon;
    }
    // A picture that cannot be loaded shows as blank: the desktop refuses an invalid icon.
    if (!m_blank.IsOk())
        m_blank = MakeBlankIcon();
    return m_blank;
}

bool CTaskBarSink::Add(int iconId, const std::string& tip)
{
    return Modify(iconId, tip);
}

bool CTaskBarSink::Modify(int iconId, const std::string& tip)
{
    m_shownIcon = GetIcon(iconId);
    return m_icon->SetIcon(m_shownIcon, wxString::FromUTF8(tip));
}

bool CTaskBarSink::ModifyTip(const std::string& tip)
{
    // A tip can change only on an icon already set, since without one there is no picture to keep.
    if (!m_shownIcon.IsOk())
        return false;
    return m_icon->SetIcon(m_shownIcon, wxString::FromUTF8(tip));
}

bool CTaskBarSink::Delete()
{
    // Nothing installed counts as already deleted.
    if (!m_icon->IsIconInstalled())
        return true;
    return m_icon->RemoveIcon();
}

void CTaskBarSink::SetTimer(int timerId, int milliseconds)
{
    // Ticks go to the owner under timerId, so the owner's timer handler sees them. There is only
    // one timer, which is why KillTimer ignores its id.
    m_timer.SetOwner(&m_owner, timerId);
    m_timer.Start(milliseconds);
}

void CTaskBarSink::KillTimer(int)
{
    m_timer.Stop();
}

namespace
{
TraySinkMaker g_maker;
}  // namespace

TraySinkMaker SetTraySinkMaker(TraySinkMaker maker)
{
    TraySinkMaker previous = std::move(g_maker);
    g_maker = std::move(maker);
    return previous;
}

std::unique_ptr<CTrayIconSink> MakeTraySink(wxEvtHandler& owner)
{
    if (g_maker)
        return g_maker(owner);
    // On GTK, setting an icon succeeds even with no notification area to show it; asking first
    // keeps the program from hiding itself with no way back.
    if (!wxTaskBarIcon::IsAvailable())
        return nullptr;
    return std::make_unique<CTaskBarSink>(owner);
}
