/*
 * Chains each window after the last one seen; null entries are skipped. A window whose parent
 * differs from the previous one's is left in place but becomes the anchor for the next.
 */
#include "controls/TabOrder.h"

#include <wx/window.h>

void SetTabOrder(std::initializer_list<wxWindow*> windows)
{
    wxWindow* previous = nullptr;
    for (wxWindow* window : windows)
    {
        if (window == nullptr)
            continue;
        if (previous != nullptr && window->GetParent() == previous->GetParent())
            window->MoveAfterInTabOrder(previous);
        previous = window;
    }
}
