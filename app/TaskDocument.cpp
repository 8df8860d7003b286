#include "app/TaskDocument.h"

#include "app/LoadTaskView.h"
#include "controls/CommandId.h"

CTaskDocument::CTaskDocument()
{
    BindCommands();
}

CTaskDocument::CTaskDocument(std::unique_ptr<CLoadTaskDoc> task) : m_task(std::move(task))
{
    BindCommands();
}

CTaskDocument::~CTaskDocument()
{
    for (wxView* view : GetViewsVector())
    {
        if (auto taskView = dynamic_cast<CLoadTaskView*>(view))
            taskView->DetachTask();
    }
}

void CTaskDocument::BindCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (m_task)
            m_task->OnSolve();
        else
            event.Skip();
    }, CommandId(kSolveCommand));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        if (m_task)
            event.Enable(true);
        else
            event.Skip();
    }, CommandId(kSolveCommand));
}

bool CTaskDocument::IsModified() const
{
    return m_task ? m_task->IsModified() : wxDocument::IsModified();
}

void CTaskDocument::Modify(bool modified)
{
    if (m_task)
        m_task->SetModifiedFlag(modified);
    wxDocument::Modify(modified);
}
