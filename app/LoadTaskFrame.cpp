#include "app/LoadTaskFrame.h"

#include <malloc.h>

#include <wx/app.h>

#include "app/MenuBuilder.h"
#include "app/TaskDocManager.h"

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
}  // namespace

CLoadTaskFrame::CLoadTaskFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, TabAreaSize(parent),
                         wxDEFAULT_FRAME_STYLE | wxMAXIMIZE)
{
    Maximize();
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
