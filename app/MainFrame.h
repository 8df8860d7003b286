#pragma once

#include <array>
#include <functional>
#include <memory>

#include <wx/docmdi.h>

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

protected:
    bool TryAfter(wxEvent& event) override;

private:
    bool CreateToolBarWithPictures();
    bool CreateStatusBarWithIndicators();
    void BindCommands();
    void OnDropFiles(wxDropFilesEvent& event);
    void OnIdle(wxIdleEvent& event);

    CTaskDocManager* m_manager = nullptr;
    std::unique_ptr<CTaskDocManager> m_ownedManager;
    std::function<void()> m_onDestroy;
    wxMenu* m_fileMenu = nullptr;
    std::array<bool, 3> m_lockShown{};
};
