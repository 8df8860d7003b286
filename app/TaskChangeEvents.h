#pragma once

#include <wx/event.h>

class CLoadTaskDoc;
class CTaskDocView;

// A page that changed the task's goods or containers tells the views by a queued event, so the
// views refill their sections once the page's own handler has finished.
wxDECLARE_EVENT(EVT_TASK_GOODS_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TASK_CONTAINERS_CHANGED, wxCommandEvent);

// The goods are shared by every view of the task: each one is told.
void QueueGoodsChanged(const CLoadTaskDoc& task);
// A container change is refilled by the view whose page made it.
void QueueContainersChanged(CTaskDocView* view);
