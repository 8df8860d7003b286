/*
 * Picks the owner of a new window: the parent given, else the active window's top-level parent,
 * else the application's top window.
 */
#include "controls/OwnerWindow.h"

#include <wx/app.h>
#include <wx/window.h>

wxWindow* GetOwnerWindow()
{
    if (wxWindow* active = wxGetActiveWindow())
        if (wxWindow* top = wxGetTopLevelParent(active))
            return top;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxWindow* GetOwnerWindow(wxWindow* parent)
{
    return parent ? parent : GetOwnerWindow();
}
