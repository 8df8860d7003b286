/*
 * Tells whether the focused control, or a window between it and the page, handles Enter or all
 * keys itself.
 */
#include "controls/KeyTakers.h"

#include <wx/anybutton.h>
#include <wx/textctrl.h>

bool TakesEnterItself(const wxWindow* focus, const wxWindow* container)
{
    if (!focus)
        return false;
    if (dynamic_cast<const wxAnyButton*>(focus))
        return true;
    if (auto* text = dynamic_cast<const wxTextCtrl*>(focus); text && (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER)))
        return true;
    return WantsAllKeys(focus, container);
}

bool WantsAllKeys(const wxWindow* focus, const wxWindow* container)
{
    // The walk stops before container, which is not tested, or at the top when container is not an
    // ancestor.
    for (const wxWindow* window = focus; window && window != container; window = window->GetParent())
        if (window->HasFlag(wxWANTS_CHARS))
            return true;
    return false;
}
