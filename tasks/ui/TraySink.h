#pragma once

#include <functional>
#include <memory>

#include <wx/event.h>
#include <wx/icon.h>
#include <wx/taskbar.h>
#include <wx/timer.h>

#include "tasks/TrayIcon.h"

// The desktop side of CTrayIcon: a wxTaskBarIcon. Mouse actions on the icon are passed on to
// the owner as the same wxTaskBarIconEvent; the animation timer ticks on the owner.
class CTaskBarSink : public CTrayIconSink
{
public:
    explicit CTaskBarSink(wxEvtHandler& owner);
    ~CTaskBarSink() override;

    bool Add(int iconId, const std::string& tip) override;
    bool Modify(int iconId, const std::string& tip) override;
    bool ModifyTip(const std::string& tip) override;
    bool Delete() override;
    void SetTimer(int timerId, int milliseconds) override;
    void KillTimer(int timerId) override;

    // A frame whose picture is missing shows this fully transparent 32 x 32 icon.
    static wxIcon MakeBlankIcon();

private:
    class Icon;

    wxIcon GetIcon(int iconId);

    wxEvtHandler& m_owner;
    std::unique_ptr<Icon> m_icon;
    wxTimer m_timer;
    wxIcon m_blank;
    wxIcon m_shownIcon;
};

// Makes the sink for an owner, or nullptr when there is no notification area. Tests install
// their own maker; nullptr puts back the one that asks the desktop.
using TraySinkMaker = std::function<std::unique_ptr<CTrayIconSink>(wxEvtHandler& owner)>;
TraySinkMaker SetTraySinkMaker(TraySinkMaker maker);
std::unique_ptr<CTrayIconSink> MakeTraySink(wxEvtHandler& owner);
