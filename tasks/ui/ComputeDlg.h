#pragma once

#include <memory>

#include <wx/animate.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/taskbar.h>
#include <wx/timer.h>

#include "platform/ComputeHook.h"
#include "tasks/TrayIcon.h"

class CIconButton;

// The small dialog a computation runs behind. It cannot be cancelled: on the first tick of its
// polling timer it starts the job's worker, then waits for the job to read done, plays the
// completion sound and closes itself. Meanwhile the user may hide the program behind an
// animated notification-area icon and bring it back with a click on the icon.
class CComputeDlg : public wxDialog
{
public:
    enum
    {
        IDD = 147,
        kAnimationId = 1016,
        kBackgroundId = 1168,
        kPollTimerId = 1,
        kIconTimerId = 2,
        kPollMilliseconds = 100,
        kIconMilliseconds = 200,
        kAnimationResource = 143,
        kDoneSound = 187,
        kIconFrame0 = 189,
        kIconFrame1 = 190,
        kTipString = 63213,
    };

    // parent is the main window; it is hidden and shown again with the dialog.
    CComputeDlg(wxWindow* parent, CComputeJob& job);
    ~CComputeDlg() override;

    // Shows the dialog and returns once it has closed, which is only after the job is done.
    // Other windows are disabled meanwhile.
    void DoModal();

    CComputeJob::State GetState() const { return m_job.GetState(); }
    bool IsInNotificationArea() const { return m_inNotificationArea; }
    // Null when the notification area is not available.
    CTrayIcon* GetTrayIcon() { return m_trayIcon.get(); }
    CIconButton* GetBackgroundButton() { return m_backgroundButton; }
    wxAnimationCtrl* GetAnimation() { return m_animation; }

private:
    void CreateControls();
    void CreateTrayIcon();
    void OnTimer(wxTimerEvent& event);
    void OnBackground(wxCommandEvent& event);
    void OnIconClick(wxTaskBarIconEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void End();

    CComputeJob& m_job;
    CIconButton* m_backgroundButton = nullptr;
    wxAnimationCtrl* m_animation = nullptr;
    wxTimer m_pollTimer;
    wxTimer m_iconTimer;
    std::unique_ptr<CTrayIconSink> m_traySink;
    std::unique_ptr<CTrayIcon> m_trayIcon;
    bool m_inNotificationArea = false;
    bool m_closing = false;
    bool m_ended = false;
    wxGUIEventLoop* m_loop = nullptr;
};

// Runs every computation behind a CComputeDlg whose parent is the application's main window.
// Installs itself for its lifetime and puts back the hook it replaced.
class CComputeDlgHook : public CComputeHook
{
public:
    CComputeDlgHook();
    ~CComputeDlgHook() override;
    CComputeDlgHook(const CComputeDlgHook&) = delete;
    CComputeDlgHook& operator=(const CComputeDlgHook&) = delete;

    void Run(CComputeJob& job) override;

private:
    CComputeHook* m_previous = nullptr;
};
