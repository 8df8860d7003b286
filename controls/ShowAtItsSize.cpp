#include "controls/ShowAtItsSize.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void ShowAtItsSize(wxTopLevelWindow& window)
{
    window.Layout();
    // Realized, the window is shown as soon as it is asked to be.
    gtk_widget_realize(static_cast<GtkWidget*>(window.GetHandle()));
    window.Show();
}
