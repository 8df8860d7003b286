#pragma once

class CLoadTaskView;

// The view each kind of task is shown in (the index into GetTaskKinds), made empty: its windows
// come when the template places it into its frame. The one place where the kinds' views are
// named.
CLoadTaskView* CreateTaskView(int kindIndex);

// What a view does once its document is ready (new or loaded), before it is first shown.
void InitialUpdateTaskView(CLoadTaskView& view);
