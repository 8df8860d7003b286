#include "controls/ClosesDuringWork.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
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

// The key of 退出 in the menus: the toolkit's own for the quit item, Ctrl+Q.
bool IsQuitKey(const GdkEventKey& key)
{
    const guint modifiers = key.state & gtk_accelerator_get_default_mod_mask();
    return key.type == GDK_KEY_PRESS && modifiers == GDK_CONTROL_MASK && gdk_keyval_to_lower(key.keyval) == GDK_KEY_q;
}

// Runs the action from the program's main loop, once the command that did the work is over: that
// command may go on in a loop of its own (a window being made, a question) that would otherwise
// run the action in its midst.
class CMainLoopAction : public wxTimer
{
public:
    explicit CMainLoopAction(std::function<void()> action) : m_action(std::move(action)) { Start(100); }

    void Notify() override
    {
        wxEventLoopBase* active = wxEventLoopBase::GetActive();
        if (active == nullptr || active != wxTheApp->GetMainLoop() || active->IsYielding())
            return;
        Stop();
        const std::function<void()> action = std::move(m_action);
        wxTheApp->CallAfter([this] { delete this; });
        action();
    }

private:
    std::function<void()> m_action;
};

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
        new CMainLoopAction([] {
            if (wxWindow* main = wxTheApp->GetTopWindow())
                wxQueueEvent(main, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
        });
        return;
    }
    if (!m_closes.empty())
        new CMainLoopAction([closes = m_closes] {
            for (const wxWeakRef<wxTopLevelWindow>& window : closes)
                if (window)
                    window->Close();
        });
}

void CClosesDuringWork::KeepClose(wxTopLevelWindow* window)
{
    if (std::none_of(m_closes.begin(), m_closes.end(), [window](const auto& kept) { return kept.get() == window; }))
        m_closes.emplace_back(window);
}
