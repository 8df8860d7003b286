#include "app/TaskViews.h"

#include <memory>

#include "app/LoadTaskView.h"

CLoadTaskView* CreateTaskView(int /*kindIndex*/)
{
    // Every kind shows the base view until the kinds' own views come.
    return new CLoadTaskView;
}

void InitialUpdateTaskView(CLoadTaskView& view)
{
    wxPanel* panel = view.GetPanel();
    if (panel == nullptr)
        return;
    view.PlaceSplitBar();
    // A tab gets its final size only once the main window lays it out: until the view is first
    // painted, every new size puts the bar at a quarter again.
    auto seen = std::make_shared<bool>(false);
    panel->Bind(wxEVT_PAINT, [seen](wxPaintEvent& event) {
        event.Skip();
        *seen = true;
    });
    panel->Bind(wxEVT_SIZE, [&view, seen](wxSizeEvent& event) {
        event.Skip();
        if (!*seen)
            view.PlaceSplitBar();
    });
}
