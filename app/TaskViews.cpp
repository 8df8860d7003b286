#include "app/TaskViews.h"

#include <memory>

#include <string_view>

#include "app/LoadTaskView.h"
#include "app/ModeViews.h"
#include "tasks/TaskKinds.h"

CLoadTaskView* CreateTaskView(int kindIndex)
{
    const auto kinds = GetTaskKinds();
    if (kindIndex < 0 || kindIndex >= static_cast<int>(kinds.size()))
        return new CLoadTaskView;
    const std::string_view tag = kinds[static_cast<std::size_t>(kindIndex)].tag;
    if (tag == "MBMC")
        return new CMBMCView;
    if (tag == "SBMC")
        return new CSBMCView;
    if (tag == "VLRT")
        return new CVolRatioView;
    if (tag == "MBLF")
        return new CMBLFView;
    return new CLoadTaskView;
}

void InitialUpdateTaskView(CLoadTaskView& view)
{
    wxPanel* panel = view.GetPanel();
    if (panel == nullptr)
        return;
    view.OnInitialUpdate();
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
