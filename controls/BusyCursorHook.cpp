#include "controls/BusyCursorHook.h"

#include <wx/utils.h>

void CBusyCursorHook::Begin()
{
    wxBeginBusyCursor();
}

void CBusyCursorHook::End()
{
    wxEndBusyCursor();
}
