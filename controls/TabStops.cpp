#include "controls/TabStops.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/event.h>
#include <wx/grid.h>

#include "controls/SplitBar.h"

namespace
{
constexpr unsigned kLeftTabKeySym = 0xFE20;  // X's ISO_Left_Tab

void CollectStops(wxWindow& window, std::vector<wxWindow*>& stops)
{
    for (wxWindow* child : window.GetChildren())
    {
        // A split bar is moved with the mouse: no stop on the way.
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled() || dynamic_cast<CSplitBar*>(child))
            continue;
        if (dynamic_cast<wxGrid*>(child) != nullptr)
        {
            stops.push_back(child);
            continue;
        }
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
        {
            // The toolkit gives a tab control's focus on to its page: the page's stops are its.
            if (wxWindow* page = book->GetCurrentPage())
                CollectStops(*page, stops);
            continue;
        }
        if (child->GetChildren().empty())
        {
            if (child->CanAcceptFocusFromKeyboard())
                stops.push_back(child);
        }
        else
        {
            CollectStops(*child, stops);
        }
    }
}

bool Holds(const wxWindow* stop, const wxWindow* focus)
{
    return focus != nullptr && (stop == focus || stop->IsDescendant(const_cast<wxWindow*>(focus)));
}
}  // namespace

std::vector<wxWindow*> KeyboardStops(wxWindow& window)
{
    std::vector<wxWindow*> stops;
    CollectStops(window, stops);
    return stops;
}

bool MoveFocusAmongStops(const std::vector<wxWindow*>& stops, bool forward)
{
    if (stops.empty())
        return false;
    const wxWindow* focus = wxWindow::FindFocus();
    // The innermost stop that holds the focus (a tab control holds the stops of its page).
    int current = -1;
    for (int i = 0; i < static_cast<int>(stops.size()); ++i)
    {
        if (Holds(stops[i], focus))
            current = i;
    }
    if (current >= 0)
    {
        if (auto* grid = dynamic_cast<wxGrid*>(stops[current]); grid && grid->IsCellEditControlEnabled())
            grid->DisableCellEditControl();
    }
    const int count = static_cast<int>(stops.size());
    const int next = current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    stops[next]->SetFocus();
    return true;
}

bool IsTabKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_TAB || event.GetRawKeyCode() == kLeftTabKeySym;
}

bool IsBackTab(const wxKeyEvent& event)
{
    return event.ShiftDown() || event.GetRawKeyCode() == kLeftTabKeySym;
}
