#include "GtkFontScope.h"

#include <wx/window.h>

#include <gtk/gtk.h>

CGtkFontScope::CGtkFontScope(const char* font)
{
    GtkSettings* settings = gtk_settings_get_default();
    gchar* name = nullptr;
    g_object_get(settings, "gtk-font-name", &name, nullptr);
    m_usual = name != nullptr ? name : "Sans 10";
    g_free(name);
    g_object_set(settings, "gtk-font-name", font, nullptr);
}

CGtkFontScope::~CGtkFontScope()
{
    g_object_set(gtk_settings_get_default(), "gtk-font-name", m_usual.c_str(), nullptr);
}

wxSize TextWithFrame(wxWindow& control, const wxString& text)
{
    GtkWidget* widget = control.GetHandle();
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.utf8_str());
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GtkBorder frame{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &frame);
    return {width + frame.left + frame.right, height + frame.top + frame.bottom};
}
