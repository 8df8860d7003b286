#include "app/LoadTaskFrame.h"

#include "app/MenuBuilder.h"
#include "app/TaskDocManager.h"

CLoadTaskFrame::CLoadTaskFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE | wxMAXIMIZE)
{
    Maximize();
}

CLoadTaskFrame::~CLoadTaskFrame()
{
    if (auto manager = dynamic_cast<CTaskDocManager*>(wxDocManager::GetDocumentManager()))
        manager->RemoveFileMenu(m_fileMenu);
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
