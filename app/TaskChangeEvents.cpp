#include "app/TaskChangeEvents.h"

#include <wx/docview.h>

#include "tasks/LoadTaskDoc.h"

wxDEFINE_EVENT(EVT_TASK_GOODS_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TASK_CONTAINERS_CHANGED, wxCommandEvent);

namespace
{
void QueueTo(CTaskDocView* view, wxEventType type)
{
    // Only views that are wx event handlers can receive it; the window-free stand-ins of the
    // task tests are not.
    if (auto* handler = dynamic_cast<wxEvtHandler*>(view))
        wxQueueEvent(handler, new wxCommandEvent(type));
}
}  // namespace

void QueueGoodsChanged(const CLoadTaskDoc& task)
{
    for (CTaskDocView* view : task.GetViews())
        QueueTo(view, EVT_TASK_GOODS_CHANGED);
}

void QueueContainersChanged(CTaskDocView* view)
{
    QueueTo(view, EVT_TASK_CONTAINERS_CHANGED);
}
