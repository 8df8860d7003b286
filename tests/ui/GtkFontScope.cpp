/*
 * Sets GTK's default font for the object's lifetime: the constructor saves the current name, or
 * "Sans 10" if none, and the destructor restores it; an empty font changes nothing.
 */
#include "GtkFontScope.h"

#include <gtk/gtk.h>

CGtkFontScope::CGtkFontScope(const char* font)
{
    if (*font == 0)
        return;
    GtkSettings* settings = gtk_settings_get_default();
    gchar* name = nullptr;
    g_object_get(settings, "gtk-font-name", &name, nullptr);
    m_usual = name != nullptr ? name : "Sans 10";
    g_free(name);
    g_object_set(settings, "gtk-font-name", font, nullptr);
}

CGtkFontScope::~CGtkFontScope()
{
    if (!m_usual.empty())
        g_object_set(gtk_settings_get_default(), "gtk-font-name", m_usual.c_str(), nullptr);
}
