#include "app/LoadTaskFrame.h"

#include <malloc.h>

#include <wx/app.h>
#include <wx/treectrl.h>

#include "app/MenuBuilder.h"
#include "app/TaskDocManager.h"
#include "controls/TabStops.h"

namespace
{
// A tab takes the size of the main window's task area. The task window is built and laid out at
// this size: built at the toolkit's default of a few pixels, its tabs and scroll bars would be
// squeezed below their least size on the way.
wxSize TabAreaSize(wxMDIParentFrame* parent)
{
    wxWindow* area = parent != nullptr ? parent->GetClientWindow() : nullptr;
    return area != nullptr ? area->GetClientSize() : wxDefaultSize;
}

// The window's tree (its only one).
wxTreeCtrl* FindTree(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(child))
            return tree;
        if (wxTreeCtrl* inside = FindTree(*child))
            return inside;
    }
    return nullptr;
}
}  // namespace

CLoadTaskFrame::CLoadTaskFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, TabAreaSize(parent),
                         wxDEFAULT_FRAME_STYLE | wxMAXIMIZE)
{
    Maximize();
    // The toolkit gives the keyboard to the first window of a tab it shows (a second task window
    // opened over the first), and its arrow moves end on the window round the controls. Taken
    // there, the keyboard would stay on a window without keys of its own, Tab going only to the
    // tabs: the window does not take it, and where it gets it all the same the tree takes it.
    SetCanFocus(false);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter(&CLoadTaskFrame::GiveKeyboardToTree);
    });
    Bind(wxEVT_CHAR_HOOK, &CLoadTaskFrame::OnCharHook, this);
}

void CLoadTaskFrame::GiveKeyboardToTree()
{
    if (wxWindow::FindFocus() != this)
        return;
    if (wxTreeCtrl* tree = FindTree(*this); tree != nullptr && tree->IsShownOnScreen())
        tree->SetFocus();
}

void CLoadTaskFrame::OnCharHook(wxKeyEvent& event)
{
    // Heard here only when the keyboard is on no control of the view (the view's panel takes F6
    // and Tab from its controls): both bring it into the tree.
    const bool moves = (event.GetKeyCode() == WXK_F6 || IsTabKey(event)) && !event.ControlDown() && !event.AltDown();
    wxTreeCtrl* tree = moves ? FindTree(*this) : nullptr;
    if (tree == nullptr || !tree->IsShownOnScreen())
    {
        event.Skip();
        return;
    }
    tree->SetFocus();
}

CLoadTaskFrame::~CLoadTaskFrame()
{
    if (auto manager = dynamic_cast<CTaskDocManager*>(wxDocManager::GetDocumentManager()))
        manager->RemoveFileMenu(m_fileMenu);
    // glibc keeps freed memory in the arena of each thread that had it (the solver's, the 3-D
    // renderer's, the toolkit's): once the task's windows are all gone, it goes back to the system.
    if (wxTheApp != nullptr)
        wxTheApp->CallAfter([] { malloc_trim(0); });
}

void CLoadTaskFrame::SetTaskMenu(int menuId)
{
    const CBuiltMenu menu = BuildMenuBar(menuId);
    if (menu.bar == nullptr)
        return;
    SetMenuBar(menu.bar);
    m_fileMenu = menu.fileMenu;
    if (auto manager = dynamic_cast<CTaskDocManager*>(wxDocManager::GetDocumentManager()))
        manager->AddFileMenu(m_fileMenu);
}

void CLoadTaskFrame::DoGiveHelp(const wxString& text, bool show)
{
    if (wxMDIParentFrame* mainFrame = GetMDIParent())
        mainFrame->DoGiveHelp(text, show);
}
