/*
 * Switches off the tool tips of a window's GTK widget tree while the object lives: the constructor
 * walks the tree depth first, turning off each widget that has a tool tip and keeping a reference
 * to it, and the destructor turns those same widgets back on and releases them.
 */
#include "controls/TooltipsHeld.h"

#include <vector>

#include <gtk/gtk.h>
#include <wx/window.h>

namespace
{
void HoldOff(GtkWidget* widget, std::vector<void*>& held)
{
    if (gtk_widget_get_has_tooltip(widget))
    {
        gtk_widget_set_has_tooltip(widget, FALSE);
        // The reference keeps the widget valid for the destructor.
        held.push_back(g_object_ref(widget));
    }
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            HoldOff(GTK_WIDGET(child->data), held);
        g_list_free(children);
    }
}
}  // namespace

CTooltipsHeld::CTooltipsHeld(wxWindow* window)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return;
    HoldOff(GTK_WIDGET(window->GetHandle()), m_held);
    // Asked again where the pointer is, the toolkit finds no tool tip there and hides the one shown.
    if (!m_held.empty())
        gtk_tooltip_trigger_tooltip_query(gtk_widget_get_display(GTK_WIDGET(window->GetHandle())));
}

CTooltipsHeld::~CTooltipsHeld()
{
    for (void* widget : m_held)
    {
        gtk_widget_set_has_tooltip(GTK_WIDGET(widget), TRUE);
        g_object_unref(widget);
    }
}
