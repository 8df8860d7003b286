#include "controls/TabAccessibles.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace
{
// Set on a notebook whose tabs were hidden for a page's leaving.
constexpr const char* kTabsHiddenKey = "merovane-tabs-hidden";
constexpr const char* kCouldFocusKey = "merovane-could-focus";

// Before the tabs' accessibles hear of the leaving (they listen from when a client first looked).
void OnPageLeaving(GtkNotebook* notebook, GtkWidget*, guint, gpointer)
{
    if (!gtk_notebook_get_show_tabs(notebook))
        return;
    GObject* object = G_OBJECT(notebook);
    // Hiding the tabs also takes the notebook's focusability, which showing them gives back.
    g_object_set_data(object, kCouldFocusKey, GINT_TO_POINTER(gtk_widget_get_can_focus(GTK_WIDGET(notebook))));
    g_object_set_data(object, kTabsHiddenKey, GINT_TO_POINTER(TRUE));
    gtk_notebook_set_show_tabs(notebook, FALSE);
}

void OnPageLeft(GtkNotebook* notebook, GtkWidget*, guint, gpointer)
{
    GObject* object = G_OBJECT(notebook);
    if (g_object_steal_data(object, kTabsHiddenKey) == nullptr)
        return;
    const gboolean couldFocus = GPOINTER_TO_INT(g_object_steal_data(object, kCouldFocusKey));
    gtk_notebook_set_show_tabs(notebook, TRUE);
    gtk_widget_set_can_focus(GTK_WIDGET(notebook), couldFocus);
}
}  // namespace

void KeepTabAccessiblesQuiet(wxWindow& notebook)
{
    GtkWidget* widget = notebook.GetHandle();
    if (widget == nullptr || !GTK_IS_NOTEBOOK(widget))
        return;
    g_signal_connect(widget, "page-removed", G_CALLBACK(OnPageLeaving), nullptr);
    g_signal_connect_after(widget, "page-removed", G_CALLBACK(OnPageLeft), nullptr);
}
