/*
 * Moves the keyboard focus between the push buttons of one window with Left and Right. ArrowStep
 * turns the key into a step, and MoveAlongButtonRow gathers the buttons on the focused one's line,
 * orders them left to right and focuses the neighbour. Any arrow on a button is consumed, even
 * when the focus does not move.
 */
#include "controls/ButtonRowKeys.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <wx/button.h>
#include <wx/event.h>

namespace
{
// -1 and 1 step along the row, 0 is an arrow that stays put, and -2 means the key is no arrow.
int ArrowStep(int key)
{
    switch (key)
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return -1;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return 1;
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
        return 0;
    default:
        return -2;
    }
}
}  // namespace

bool MoveAlongButtonRow(const wxKeyEvent& event)
{
    const int step = ArrowStep(event.GetKeyCode());
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindFocus());
    if (step == -2 || button == nullptr || event.HasAnyModifiers() || button->GetParent() == nullptr)
        return false;
    if (step == 0)
        return true;
    // The row: shown, enabled buttons whose middles lie within the focused one's height.
    const wxRect own = button->GetRect();
    std::vector<wxButton*> row;
    for (wxWindow* child : button->GetParent()->GetChildren())
    {
        auto* other = dynamic_cast<wxButton*>(child);
        // The focused button is never skipped, even when hidden or disabled, so the search below
        // finds it in the row.
        if (other == nullptr || (other != button && (!other->IsShown() || !other->IsEnabled())))
            continue;
        const int middle = other->GetRect().y + other->GetRect().height / 2;
        if (middle >= own.y && middle < own.GetBottom() + 1)
            row.push_back(other);
    }
    std::sort(row.begin(), row.end(), [](wxButton* a, wxButton* b) { return a->GetRect().x < b->GetRect().x; });
    const auto at = std::find(row.begin(), row.end(), button);
    // With three buttons and the focus on the last, Right gives index 3, past the end, so the
    // focus stays where it is but the key still counts as done.
    const long index = (at - row.begin()) + step;
    if (index >= 0 && index < static_cast<long>(row.size()))
        row[static_cast<size_t>(index)]->SetFocus();
    return true;
}
