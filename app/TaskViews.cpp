#include "app/TaskViews.h"

#include "app/LoadTaskView.h"

CLoadTaskView* CreateTaskView(int /*kindIndex*/)
{
    // Every kind shows the base view until the kinds' own views come.
    return new CLoadTaskView;
}

void InitialUpdateTaskView(CLoadTaskView& view)
{
    view.PlaceSplitBar();
}
