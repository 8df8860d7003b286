#include "controls/ClosesDuringWork.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/stockitem.h>
#include <wx/toplevel.h>

namespace
{
// The closes of windows the toolkit keeps from input reach no handler of theirs: the hook sees
// every window's close before any handler does.
gboolean OnDelete(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    const gpointer widget = g_value_get_object(&values[0]);
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetHandle() == widget && !window->IsEnabled())
            static_cast<CClosesDuringWork*>(data)->KeepClose(static_cast<wxTopLevelWindow*>(window));
    return TRUE;  // stays installed
}

bool IsQuitKey(const GdkEventKey& key)
{
    const wxAcceleratorEntry quit = wxGetStockAccelerator(wxID_EXIT);
    if (!quit.IsOk() || key.type != GDK_KEY_PRESS)
        return false;
    const guint modifiers = key.state & gtk_accelerator_get_default_mod_mask();
    guint wanted = 0;
    if (quit.GetFlags() & wxACCEL_CTRL)
        wanted |= GDK_CONTROL_MASK;
    if (quit.GetFlags() & wxACCEL_ALT)
        wanted |= GDK_MOD1_MASK;
    if (quit.GetFlags() & wxACCEL_SHIFT)
        wanted |= GDK_SHIFT_MASK;
    return modifiers == wanted && gdk_keyval_to_upper(key.keyval) == static_cast<guint>(quit.GetKeyCode());
}

// Keys meant for a window kept from input never reach it; the snooper sees them first.
gint OnKey(GtkWidget*, GdkEventKey* key, gpointer data)
{
    if (key != nullptr && IsQuitKey(*key))
        static_cast<CClosesDuringWork*>(data)->KeepQuit();
    return FALSE;  // the key goes on as it would
}
}  // namespace

CClosesDuringWork::CClosesDuringWork()
{
    const guint deleteSignal = g_signal_lookup("delete-event", GTK_TYPE_WIDGET);
    if (deleteSignal != 0)
        m_deleteHook = g_signal_add_emission_hook(deleteSignal, 0, OnDelete, this, nullptr);
    // The toolkit's one way to see a key before the window it is meant for, sensitive or not.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    m_keySnooper = gtk_key_snooper_install(OnKey, this);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

CClosesDuringWork::~CClosesDuringWork()
{
    if (m_deleteHook != 0)
        g_signal_remove_emission_hook(g_signal_lookup("delete-event", GTK_TYPE_WIDGET), m_deleteHook);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (m_keySnooper != 0)
        gtk_key_snooper_remove(m_keySnooper);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (wxTheApp == nullptr)
        return;
    // Carried out once the work's caller is done too, as if asked then.
    if (m_quit)
    {
        wxTheApp->CallAfter([] {
            if (wxWindow* main = wxTheApp->GetTopWindow())
                wxQueueEvent(main, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
        });
        return;
    }
    for (const wxWeakRef<wxTopLevelWindow>& window : m_closes)
        wxTheApp->CallAfter([window] {
            if (window)
                window->Close();
        });
}

void CClosesDuringWork::KeepClose(wxTopLevelWindow* window)
{
    if (std::none_of(m_closes.begin(), m_closes.end(), [window](const auto& kept) { return kept.get() == window; }))
        m_closes.emplace_back(window);
}
