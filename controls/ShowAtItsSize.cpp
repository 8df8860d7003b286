#include "controls/ShowAtItsSize.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

// wx 3.2's wxTopLevelWindowGTK::Show defers showing a window that is not realized yet, under a
// window manager that supports _NET_REQUEST_FRAME_EXTENTS, until the manager has sent the frame
// extents (m_deferShow); a realized window is shown at once. Check that Show again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "ShowAtItsSize works round wx 3.2's deferred show: check wxTopLevelWindowGTK::Show"
#endif

void ShowAtItsSize(wxTopLevelWindow& window)
{
    window.Layout();
    // Realized, the window is shown as soon as it is asked to be.
    gtk_widget_realize(static_cast<GtkWidget*>(window.GetHandle()));
    window.Show();
}
