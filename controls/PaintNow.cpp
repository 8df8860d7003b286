#include "controls/PaintNow.h"

#include <gdk/gdk.h>

#include <wx/toplevel.h>

void PaintWindowsNow()
{
    // Once the server has taken the closing (and sent the exposures), each window takes its paint
    // events and paints what is still invalid at once.
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_sync(display);
    for (wxWindow* window : wxTopLevelWindows)
        window->Update();
}
