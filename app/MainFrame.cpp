#include "app/MainFrame.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "app/MenuBuilder.h"
#include "app/MenuCommands.h"
#include "app/TaskDocManager.h"
#include "controls/CommandId.h"
#include "controls/ShowAtItsSize.h"
#include "controls/TabAccessibles.h"
#include "controls/UiResources.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kTitleId = 128;
constexpr int kToolBarPictures = 128;
constexpr int kToolSize = 16;
// Status-bar indicators: Caps Lock, Num Lock, Scroll Lock.
constexpr int kIndicatorTexts[] = {59137, 59138, 59139};
constexpr wxKeyCode kIndicatorKeys[] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};
constexpr int kIndicatorWidth = 48;
// The smallest main window: every page still shows its grids and buttons at this size.
const wxSize kSmallestFrame(640, 480);

// Task commands that only a task window answers: shown disabled when nothing did.
constexpr int kTaskCommands[] = {57603, 57604, 57607, 57608, 57609, 32793, 32843, 32846, 32809, 32811, 32813,
                                 32814, 32815, 32816, 32817, 32818, 32819, 32820, 32826, 32827};

// The frame's size for when the user un-maximises it: most of the work area (at least 800 × 600
// where the area has room), centred, leaving room for the window manager's frame.
wxRect RestoredRect(const wxRect& area)
{
    const int width = std::min(area.width, std::max(800, area.width * 4 / 5));
    const int height = std::min(area.height, std::max(600, area.height * 4 / 5));
    return wxRect(area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height);
}

// Whether a window manager on the display maximises windows.
bool WindowManagerMaximises()
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr && GDK_IS_X11_SCREEN(screen) &&
           gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// Whether the keyboard focus is in a grid or in one of its parts (its cells' editors included):
// a grid may use Ctrl+Tab itself.
bool FocusIsInGrid()
{
    for (wxWindow* window = wxWindow::FindFocus(); window != nullptr && !window->IsTopLevel();
         window = window->GetParent())
    {
        if (dynamic_cast<wxGrid*>(window) != nullptr)
            return true;
    }
    return false;
}

// The task windows the key moves through: 1 on, -1 back, 0 for any other key. Ctrl+F6 from
// anywhere, Ctrl+Tab where no grid takes it; Shift goes back.
int TaskWindowStep(const wxKeyEvent& event)
{
    if (!event.ControlDown() || event.AltDown() || event.MetaDown())
        return 0;
    const int key = event.GetKeyCode();
    if (key != WXK_F6 && !(key == WXK_TAB && !FocusIsInGrid()))
        return 0;
    return event.ShiftDown() ? -1 : 1;
}

// GTK's notebook keeps its row of tabs after its last page goes, and with it the look of a
// notebook with pages (a white sheet in a frame). Without pages it shows no tabs, so the empty
// task area looks as it does at the start; the tabs come back with the first page.
void OnTaskWindowAddedOrRemoved(GtkNotebook* notebook, GtkWidget*, guint, gpointer)
{
    const gboolean hasPages = gtk_notebook_get_n_pages(notebook) > 0;
    if (gtk_notebook_get_show_tabs(notebook) != hasPages)
        gtk_notebook_set_show_tabs(notebook, hasPages);
}

// The task window's tree (its only one).
wxTreeCtrl* FindTaskTree(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(child))
            return tree;
        if (wxTreeCtrl* inside = FindTaskTree(*child))
            return inside;
    }
    return nullptr;
}

bool IsTaskCommand(int wxId)
{
    return std::any_of(std::begin(kTaskCommands), std::end(kTaskCommands),
                       [wxId](int command) { return MenuCommandId(command) == wxId; });
}
}  // namespace

CMainFrame::~CMainFrame()
{
    if (m_onDestroy)
        m_onDestroy();
    if (m_manager != nullptr)
        m_manager->RemoveFileMenu(m_fileMenu);
    m_ownedManager.reset();
}

void CMainFrame::TakeManager(std::unique_ptr<CTaskDocManager> manager)
{
    m_ownedManager = std::move(manager);
}

bool CMainFrame::Create(CTaskDocManager* manager)
{
    const wxRect area = wxGetClientDisplayRect();
    if (!wxDocMDIParentFrame::Create(manager, nullptr, wxID_ANY, wxString::FromUTF8(LoadResString(kTitleId)),
                                     area.GetPosition(), area.GetSize(), wxDEFAULT_FRAME_STYLE | wxMAXIMIZE))
        return false;
    m_manager = manager;
    SetMinSize(kSmallestFrame);
    const CBuiltMenu menu = BuildMenuBar(MenuId::kMain);
    SetMenuBar(menu.bar);
    m_fileMenu = menu.fileMenu;
    if (!CreateToolBarWithPictures() || !CreateStatusBarWithIndicators())
    {
        m_manager = nullptr;
        Destroy();
        return false;
    }
    manager->AddFileMenu(m_fileMenu);
    manager->SetMainFrame(this);
    if (GetClientWindow() != nullptr)
    {
        for (const char* signal : {"page-added", "page-removed"})
            g_signal_connect(GetClientWindow()->GetHandle(), signal, G_CALLBACK(OnTaskWindowAddedOrRemoved), nullptr);
        KeepTabAccessiblesQuiet(*GetClientWindow());
    }
    DragAcceptFiles(true);
    BindCommands();
    // The task area takes its size now: a task file named on the command line opens before the
    // frame is shown, and its window is built at the size of this area.
    SendSizeEvent();
    return true;
}

bool CMainFrame::CreateToolBarWithPictures()
{
    wxToolBar* toolBar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TOP);
    if (toolBar == nullptr)
        return false;
    toolBar->SetToolBitmapSize(wxSize(kToolSize, kToolSize));
    const wxBitmap strip = LoadResBitmap(kToolBarPictures);
    int picture = 0;
    for (int command : kToolCommands)
    {
        if (command == 0)
        {
            toolBar->AddSeparator();
            continue;
        }
        wxBitmap bitmap;
        if (strip.IsOk() && (picture + 1) * kToolSize <= strip.GetWidth())
            bitmap = strip.GetSubBitmap(wxRect(picture * kToolSize, 0, kToolSize, kToolSize));
        ++picture;
        wxToolBarToolBase* tool = toolBar->AddTool(MenuCommandId(command), CommandToolTip(command), bitmap,
                                                   CommandToolTip(command));
        tool->SetLongHelp(CommandPrompt(command));
    }
    return toolBar->Realize();
}

bool CMainFrame::CreateStatusBarWithIndicators()
{
    wxStatusBar* statusBar = CreateStatusBar(4);
    if (statusBar == nullptr)
        return false;
    const int widths[] = {-1, kIndicatorWidth, kIndicatorWidth, kIndicatorWidth};
    statusBar->SetStatusWidths(4, widths);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    return true;
}

void CMainFrame::BindCommands()
{
    Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
    Bind(wxEVT_MENU, &CMainFrame::OnWindowListItem, this, WindowListItemId(0), WindowListItemId(kWindowListSize - 1));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (wxToolBar* toolBar = GetToolBar())
        {
            toolBar->Show(!toolBar->IsShown());
            SendSizeEvent();
        }
    }, MenuCommandId(MenuCommand::kToolBar));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Check(GetToolBar() != nullptr && GetToolBar()->IsShown());
    }, MenuCommandId(MenuCommand::kToolBar));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (wxStatusBar* statusBar = GetStatusBar())
        {
            statusBar->Show(!statusBar->IsShown());
            SendSizeEvent();
        }
    }, MenuCommandId(MenuCommand::kStatusBar));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Check(GetStatusBar() != nullptr && GetStatusBar()->IsShown());
    }, MenuCommandId(MenuCommand::kStatusBar));
}

void CMainFrame::ShowMaximized()
{
    // A window manager maximises the frame, which keeps its own size for when the user
    // un-maximises it; without one nothing maximises it, and it takes the work area itself.
    const wxRect area = wxGetClientDisplayRect();
    SetSize(WindowManagerMaximises() ? RestoredRect(area) : area);
    Maximize();
    // Shown at once, the frame is also mapped before the dialog that start-up opens over it.
    ShowAtItsSize(*this);
    Update();
}

// wx 3.2's wxMDIParentFrame::OnInternalIdle (GTK), when m_justInserted is set, makes the last tab
// current and then calls wxMenuBar::Attach on the active child's menu bar without asking whether
// it is attached already. When the inserted task window has gone again before that pass (tasks
// opened and closed quickly), the active child is a task shown before, whose bar is attached,
// and Attach fails its "already attached" assertion. Check that pass again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "CMainFrame::OnInternalIdle works round wx 3.2's wxMDIParentFrame::OnInternalIdle: check it"
#endif

void CMainFrame::OnInternalIdle()
{
    // The toolkit's pass for a newly inserted task window is done here instead: the tab change is
    // followed by the toolkit's page-change pass below, which attaches only a bar not attached.
    if (m_justInserted && GetClientWindow() != nullptr)
    {
        m_justInserted = false;
        gtk_notebook_set_current_page(GTK_NOTEBOOK(GetClientWindow()->GetHandle()), -1);
    }
    wxDocMDIParentFrame::OnInternalIdle();
}

void CMainFrame::SetTitle(const wxString& title)
{
    wxDocMDIParentFrame::SetTitle(title);
    // A task window inserted last and now active is in front already: the toolkit's idle pass
    // must not bring it back after the user has gone to another one.
    const std::vector<wxMDIChildFrame*> windows = GetTaskWindows();
    if (m_justInserted && !windows.empty() && GetActiveTaskWindow() == windows.back())
        m_justInserted = false;
    ShowActiveMenuBar();
    UpdateWindowLists();
    wxMDIChildFrame* active = GetActiveTaskWindow();
    if (active != nullptr && active != m_shownTask.get())
    {
        // The toolkit moves the keyboard into the page it shows once this change is done.
        CallAfter(&CMainFrame::RestoreTaskFocus);
    }
    m_shownTask = active;
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    wxWindow* focus = event.GetWindow();
    std::erase_if(m_taskFocus, [](const auto& entry) { return !entry.first; });
    for (wxMDIChildFrame* window : GetTaskWindows())
    {
        if (focus == nullptr || !window->IsDescendant(focus))
            continue;
        const auto known = std::find_if(m_taskFocus.begin(), m_taskFocus.end(),
                                        [window](const auto& entry) { return entry.first.get() == window; });
        if (known != m_taskFocus.end())
            known->second = focus;
        else
            m_taskFocus.emplace_back(window, focus);
    }
}

void CMainFrame::RestoreTaskFocus()
{
    wxMDIChildFrame* active = GetActiveTaskWindow();
    if (active == nullptr)
        return;
    for (const auto& [window, focus] : m_taskFocus)
    {
        if (window.get() != active || !focus || !focus->IsShownOnScreen() || !focus->IsEnabled())
            continue;
        if (wxWindow::FindFocus() != focus.get())
            focus->SetFocus();
        return;
    }
    // A window that never had the keyboard, or lost the control that had it, starts in its tree,
    // unless the keyboard is on one of its controls already.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != nullptr && focus != active && active->IsDescendant(focus) && focus->IsShownOnScreen())
        return;
    if (wxTreeCtrl* tree = FindTaskTree(*active))
        tree->SetFocus();
}

std::vector<wxMDIChildFrame*> CMainFrame::GetTaskWindows() const
{
    std::vector<wxMDIChildFrame*> windows;
    wxMDIClientWindowBase* client = GetClientWindow();
    if (client == nullptr)
        return windows;
    GtkNotebook* notebook = GTK_NOTEBOOK(client->GetHandle());
    // The children in the order of their tabs.
    for (int page = 0; page < gtk_notebook_get_n_pages(notebook); ++page)
    {
        GtkWidget* widget = gtk_notebook_get_nth_page(notebook, page);
        for (wxWindow* child : client->GetChildren())
        {
            auto frame = dynamic_cast<wxMDIChildFrame*>(child);
            if (frame != nullptr && frame->GetHandle() == widget && !frame->IsBeingDeleted() &&
                (wxTheApp == nullptr || !wxTheApp->IsScheduledForDestruction(frame)))
                windows.push_back(frame);
        }
    }
    return windows;
}

wxMDIChildFrame* CMainFrame::GetActiveTaskWindow() const
{
    wxView* view = m_manager != nullptr ? m_manager->GetCurrentView() : nullptr;
    auto frame = view != nullptr ? dynamic_cast<wxMDIChildFrame*>(view->GetFrame()) : nullptr;
    const std::vector<wxMDIChildFrame*> windows = GetTaskWindows();
    return std::find(windows.begin(), windows.end(), frame) != windows.end() ? frame : nullptr;
}

void CMainFrame::ActivateTaskWindow(int step)
{
    const std::vector<wxMDIChildFrame*> windows = GetTaskWindows();
    if (windows.empty())
        return;
    const int count = static_cast<int>(windows.size());
    const auto active = std::find(windows.begin(), windows.end(), GetActiveTaskWindow());
    const int from = active != windows.end() ? static_cast<int>(active - windows.begin()) : 0;
    wxMDIChildFrame* next = windows[static_cast<size_t>(((from + step) % count + count) % count)];
    next->Activate();
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    // With fewer than two task windows there is nowhere to go: the key goes on as it would.
    const int step = TaskWindowStep(event);
    if (step == 0 || GetTaskWindows().size() < 2)
    {
        event.Skip();
        return;
    }
    ActivateTaskWindow(step);
}

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    // Back from a window over it (a dialog, a preview): every pane draws itself again. The web
    // panes do not on their own: where the window lay, they would stay blank.
    if (event.GetActive())
    {
        Refresh();
        CallAfter(&CMainFrame::GiveBackLostKeyboard);
    }
}

void CMainFrame::GiveBackLostKeyboard()
{
    // A control hidden while a window lay over the frame (the goods page when 求解 shows the
    // report), or the frame disabled under a progress dialog, leaves the keyboard nowhere: F6, Tab
    // and the arrows would reach nothing. It goes back where the user left it in the active task
    // window, else to that window's tree, where the pages are chosen.
    const wxWindow* focus = wxWindow::FindFocus();
    wxMDIChildFrame* active = GetActiveTaskWindow();
    if ((focus != nullptr && focus->IsShownOnScreen()) || active == nullptr || !IsActive())
        return;
    for (const auto& [window, kept] : m_taskFocus)
    {
        if (window.get() == active && kept && kept->IsShownOnScreen() && kept->IsEnabled())
        {
            kept->SetFocus();
            return;
        }
    }
    if (wxTreeCtrl* tree = FindTaskTree(*active))
        tree->SetFocus();
}

void CMainFrame::OnWindowListItem(wxCommandEvent& event)
{
    const std::vector<wxMDIChildFrame*> windows = GetTaskWindows();
    const int index = WindowListIndex(event.GetId());
    if (index >= 0 && static_cast<size_t>(index) < windows.size())
        windows[static_cast<size_t>(index)]->Activate();
}

void CMainFrame::ShowActiveMenuBar()
{
    wxMDIChildFrame* active = GetActiveTaskWindow();
    bool taskMenuShown = false;
    for (wxMDIChildFrame* window : GetTaskWindows())
    {
        wxMenuBar* bar = window->GetMenuBar();
        if (bar == nullptr)
            continue;
        if (window != active)
        {
            if (bar->Show(false))
                bar->Detach();
            continue;
        }
        // Attached only when it is not: attaching twice fails an assertion.
        if (bar->Show(true) && bar->GetFrame() != window)
            bar->Attach(window);
        taskMenuShown = true;
    }
    if (m_frameMenuBar != nullptr && m_frameMenuBar->IsShown() == taskMenuShown)
    {
        m_frameMenuBar->Show(!taskMenuShown);
        if (taskMenuShown)
            m_frameMenuBar->Detach();
        else
            m_frameMenuBar->Attach(this);
    }
}

void CMainFrame::UpdateWindowLists()
{
    CWindowList list;
    const wxMDIChildFrame* active = GetActiveTaskWindow();
    for (wxMDIChildFrame* window : GetTaskWindows())
    {
        if (window == active)
            list.active = static_cast<int>(list.windows.size());
        wxMenuBar* bar = window->GetMenuBar();
        list.windows.push_back({window, window->GetTitle(), bar != nullptr ? FindWindowMenu(*bar) : nullptr});
    }
    if (list == m_listed)
        return;
    m_listed = list;
    std::vector<wxString> titles;
    for (const CListedWindow& listed : list.windows)
        titles.push_back(listed.title);
    for (const CListedWindow& listed : list.windows)
    {
        if (listed.windowMenu != nullptr)
            ShowWindowList(*listed.windowMenu, titles, list.active);
    }
}

bool CMainFrame::TryAfter(wxEvent& event)
{
    if (wxDocMDIParentFrame::TryAfter(event))
        return true;
    if (event.GetEventType() == wxEVT_UPDATE_UI && IsTaskCommand(event.GetId()))
    {
        static_cast<wxUpdateUIEvent&>(event).Enable(false);
        return true;
    }
    return false;
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        m_manager->OpenDocumentFile(event.GetFiles()[i]);
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A task window renamed (saved under another name) or gone without a change of title.
    UpdateWindowLists();
    wxStatusBar* statusBar = GetStatusBar();
    if (statusBar == nullptr)
        return;
    for (std::size_t i = 0; i < m_lockShown.size(); ++i)
    {
        const bool on = wxGetKeyState(kIndicatorKeys[i]);
        if (on == m_lockShown[i])
            continue;
        m_lockShown[i] = on;
        statusBar->SetStatusText(on ? wxString::FromUTF8(LoadResString(kIndicatorTexts[i])) : wxString(),
                                 static_cast<int>(i) + 1);
    }
}
