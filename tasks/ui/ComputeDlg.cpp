/*
 * Runs a computation behind a modal progress dialog that ends only once the job reports done. The
 * constructor builds the controls, sends both timers, the tray icon's mouse events, keys and close
 * requests to this dialog, and starts the timers. DoModal then runs a nested event loop that only
 * End exits. The poll timer starts the job, and once the job is done it plays a sound and posts
 * Close, whose handler calls End.
 */
#include "tasks/ui/ComputeDlg.h"

#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "controls/IconButton.h"
#include "controls/UiResources.h"
#include "platform/StringTable.h"
#include "tasks/ui/TraySink.h"

CComputeDlg::CComputeDlg(wxWindow* parent, CComputeJob& job)
    : wxDialog(parent, IDD, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_job(job), m_pollTimer(this, kPollTimerId), m_iconTimer(this, kIconTimerId)
{
    CreateControls();

    // Both timers arrive in OnTimer, which tells them apart by id.
    Bind(wxEVT_TIMER, &CComputeDlg::OnTimer, this);
    Bind(wxEVT_BUTTON, &CComputeDlg::OnBackground, this, kBackgroundId);
    // A move over the icon needs nothing.
    Bind(wxEVT_TASKBAR_LEFT_DOWN, &CComputeDlg::OnIconClick, this);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, &CComputeDlg::OnIconClick, this);
    Bind(wxEVT_TASKBAR_RIGHT_DOWN, &CComputeDlg::OnIconClick, this);
    Bind(wxEVT_CHAR_HOOK, &CComputeDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CComputeDlg::OnClose, this);

    m_backgroundButton->SetTrackAlways(true);
    m_pollTimer.Start(kPollMilliseconds);
    m_iconTimer.Start(kIconMilliseconds);
    // The icon is built after the bindings because the sink sends icon clicks and its animation
    // ticks to this dialog.
    CreateTrayIcon();
}

CComputeDlg::~CComputeDlg()
{
    m_pollTimer.Stop();
    m_iconTimer.Stop();
    m_trayIcon.reset();  // takes the icon out of the notification area
    // The tray icon was built on a reference to the sink, so it is destroyed first.
    m_traySink.reset();
}

void CComputeDlg::CreateControls()
{
    SetClientSize(ConvertDialogToPixels(wxSize(167, 61)));
    new wxStaticText(this, wxID_ANY, wxString::FromUTF8("正在计算，请稍候"), ConvertDialogToPixels(wxPoint(64, 17)),
                     ConvertDialogToPixels(wxSize(96, 8)));

    m_animation = new wxAnimationCtrl(this, kAnimationId, wxNullAnimation, ConvertDialogToPixels(wxPoint(9, 8)),
                                      ConvertDialogToPixels(wxSize(43, 46)), wxAC_NO_AUTORESIZE);
    wxAnimation clip;
    // When the clip cannot be loaded, the control stays empty and nothing plays.
    if (LoadResAnimation(kAnimationResource, clip))
    {
        m_animation->SetAnimation(clip);
        m_animation->Play();
    }

    m_backgroundButton = new CIconButton(this, kBackgroundId, wxString::FromUTF8("后台计算"),
                                         ConvertDialogToPixels(wxPoint(112, 43)), ConvertDialogToPixels(wxSize(50, 12)));
    CentreOnParent();
}

void CComputeDlg::CreateTrayIcon()
{
    // Without a notification area the dialog runs without the icon and the button does nothing.
    m_traySink = MakeTraySink(*this);
    if (!m_traySink)
        return;
    m_trayIcon = std::make_unique<CTrayIcon>(*m_traySink, 1, 2);
    m_trayIcon->SetFrame(0, 0, kIconFrame0, 500);
    m_trayIcon->SetFrame(0, 1, kIconFrame1, 500);
    m_trayIcon->SetMode(0, CTrayIcon::animated);
    m_trayIcon->SetDurations(0, 250);
    m_trayIcon->SetTip(0, LoadResString(kTipString));
    m_trayIcon->Hide();
}

void CComputeDlg::DoModal()
{
    Show();
    {
        wxWindowDisabler disabler(this);
        wxGUIEventLoop loop;
        // Stored so End can exit this loop. If End has already run, the loop is not started,
        // because nothing would be left to exit it.
        m_loop = &loop;
        // The loop ends only through End(), which runs once the job is done; hiding the dialog
        // or the main window does not end it.
        if (!m_ended)
            loop.Run();
        // Cleared before the loop object goes out of scope, so a later End does not touch it.
        m_loop = nullptr;
    }
    Hide();
}

void CComputeDlg::OnTimer(wxTimerEvent& event)
{
    const int id = event.GetId();
    const CComputeJob::State state = m_job.GetState();
    if (id == kPollTimerId)
    {
        // An idle job is started on the first tick that sees it idle.
        if (state == CComputeJob::idle)
            m_job.Start();
        else if (state == CComputeJob::done && !m_closing)
        {
            m_closing = true;
            PlayResSound(kDoneSound);
            // Close is posted rather than called, so it runs after this handler returns; OnClose
            // then sees done and calls End. m_closing keeps later ticks from repeating this.
            CallAfter([this] { Close(); });
            if (m_inNotificationArea)
            {
                if (wxWindow* main = GetParent())
                    main->Show();
                m_inNotificationArea = false;
            }
        }
    }
    else if (id == kIconTimerId && state == CComputeJob::running && m_inNotificationArea && m_trayIcon)
        m_trayIcon->OnTimer(CTrayIcon::kAnimationTimerId);
    // Any other tick, the icon's own animation timer included, needs nothing here.
}

void CComputeDlg::OnBackground(wxCommandEvent&)
{
    wxWindow* main = GetParent();
    // Without a main window or an icon there is nothing to hide behind, and once closing has begun
    // the program must stay visible.
    if (!main || !m_trayIcon || m_closing)
        return;
    main->Hide();
    Hide();
    m_trayIcon->Show(0, 0);
    m_inNotificationArea = true;
}

void CComputeDlg::OnIconClick(wxTaskBarIconEvent&)
{
    // Clicks count only while the program is in the background.
    if (!m_inNotificationArea)
        return;
    m_inNotificationArea = false;
    if (m_trayIcon)
        m_trayIcon->Hide();
    Show();
    if (wxWindow* main = GetParent())
        main->Show();
}

void CComputeDlg::OnCharHook(wxKeyEvent& event)
{
    // Keys never reach the controls; Enter and Esc end the dialog once the job is done.
    const int key = event.GetKeyCode();
    const bool endKey = key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (endKey && m_job.GetState() == CComputeJob::done)
        End();
}

void CComputeDlg::OnClose(wxCloseEvent& event)
{
    if (m_job.GetState() != CComputeJob::done)
    {
        // A close request that comes before the job is done is vetoed where possible.
        if (event.CanVeto())
            event.Veto();
        return;
    }
    End();
}

void CComputeDlg::End()
{
    // Its steps run once, however many of Enter, Esc and Close reach it.
    if (m_ended)
        return;
    m_ended = true;
    m_pollTimer.Stop();
    m_iconTimer.Stop();
    if (m_trayIcon)
        m_trayIcon->Hide();
    if (m_animation)
        m_animation->Stop();
    if (m_loop)
        m_loop->Exit();
}

// Installs this hook on construction and keeps the hook it replaced for the destructor to put
// back.
CComputeDlgHook::CComputeDlgHook() : m_previous(SetComputeHook(this)) {}

CComputeDlgHook::~CComputeDlgHook()
{
    SetComputeHook(m_previous);
}

void CComputeDlgHook::Run(CComputeJob& job)
{
    // Without an application object the dialog has no parent, so OnBackground does nothing.
    CComputeDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, job);
    dialog.DoModal();
}
