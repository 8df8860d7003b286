#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <wx/docmdi.h>
// after the frame: it needs the standard type traits that the window headers bring
#include <wx/weakref.h>

class CTaskDocManager;

// The program's one top-level window: the task windows live in it as tabs. It carries menu 128,
// the toolbar and a status bar with the Caps, Num and Scroll Lock indicators, accepts dropped task
// files, and disables the task commands that nothing answers while no task window is active.
class CMainFrame : public wxDocMDIParentFrame
{
public:
    // Toolbar 128, in order; 0 is a separator.
    static constexpr std::array<int, 10> kToolCommands = {57600, 57601, 57603, 0, 57609, 57607, 0, 32793, 0, 57664};

    CMainFrame() = default;
    ~CMainFrame() override;
    // False, with no window, when the frame, its toolbar or its status bar cannot be made.
    bool Create(CTaskDocManager* manager);

    // Maximised; un-maximised by the user, a centred window of most of the work area. Without a
    // window manager to maximise it, sized to the display's work area.
    void ShowMaximized();

    // The frame keeps the manager to its end: events reach the manager while the frame lives.
    void TakeManager(std::unique_ptr<CTaskDocManager> manager);
    // Runs first when the frame goes, while the manager is still there.
    void SetOnDestroy(std::function<void()> onDestroy) { m_onDestroy = std::move(onDestroy); }

    // Brings a newly inserted task window to the front before the toolkit's own idle pass, which
    // then shows and attaches its menu bar the way it does on every page change.
    void OnInternalIdle() override;

    // The title names the active task: its menu bar and the window lists follow at once, not on
    // the toolkit's next idle pass (a busy program may not reach one for seconds).
    void SetTitle(const wxString& title) override;

    // The task windows in the order of their tabs (those going away left out), and the active
    // one: the window of the current view, or nullptr.
    std::vector<wxMDIChildFrame*> GetTaskWindows() const;
    wxMDIChildFrame* GetActiveTaskWindow() const;
    // Activates the task window `step` tabs on (back when negative), round past either end.
    void ActivateTaskWindow(int step);

protected:
    bool TryAfter(wxEvent& event) override;

private:
    bool CreateToolBarWithPictures();
    bool CreateStatusBarWithIndicators();
    void BindCommands();
    void OnDropFiles(wxDropFilesEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    // Gives the keyboard back to the control of the active task window that last had it, else to
    // its tree.
    void RestoreTaskFocus();
    void GiveBackLostKeyboard();
    void OnWindowListItem(wxCommandEvent& event);
    // Shows the menu bar of the active task window and hides the others (the main menu when no
    // task window is active), as the toolkit's idle pass does.
    void ShowActiveMenuBar();
    // Lists the task windows in every task window's 窗口 menu, when the list has changed.
    void UpdateWindowLists();

    // What the window lists show now: the windows with their titles and 窗口 menus, and the index
    // of the active one (-1 when none is).
    struct CListedWindow
    {
        wxMDIChildFrame* window;
        wxString title;
        wxMenu* windowMenu;
        bool operator==(const CListedWindow&) const = default;
    };
    struct CWindowList
    {
        std::vector<CListedWindow> windows;
        int active = -1;
        bool operator==(const CWindowList&) const = default;
    };

    CTaskDocManager* m_manager = nullptr;
    std::unique_ptr<CTaskDocManager> m_ownedManager;
    std::function<void()> m_onDestroy;
    wxMenu* m_fileMenu = nullptr;
    std::array<bool, 3> m_lockShown{};
    CWindowList m_listed;
    // The control of each task window that last had the keyboard, and the task window shown last.
    std::vector<std::pair<wxWeakRef<wxMDIChildFrame>, wxWeakRef<wxWindow>>> m_taskFocus;
    wxWeakRef<wxMDIChildFrame> m_shownTask;
};
