#include "controls/BusyCursorHook.h"

#include <gdk/gdk.h>

#include <vector>

#include <wx/utils.h>

namespace
{
// The toolkit sets a window's cursor on the screen only while it knows the pointer to be in that
// window. Right after a dialog has closed over a window it does not know that yet: the server
// has told it, but the news waits in the queue until the main loop runs again, which long work
// on this thread puts off to its end. Taking every waiting event and putting it back, in order,
// lets the toolkit follow the pointer (and set the cursor it now rests on) without handling any
// of them here.
void FollowThePointer()
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr)
        return;
    gdk_display_sync(display);
    std::vector<GdkEvent*> waiting;
    while (GdkEvent* event = gdk_display_get_event(display))
        waiting.push_back(event);
    for (GdkEvent* event : waiting)
    {
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
    gdk_display_flush(display);
}
}  // namespace

void CBusyCursorHook::Begin()
{
    wxBeginBusyCursor();
    FollowThePointer();
}

void CBusyCursorHook::End()
{
    wxEndBusyCursor();
}
