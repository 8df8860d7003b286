#include "controls/TabPageDlg.h"

#include <wx/anybutton.h>
#include <wx/textctrl.h>

namespace
{
// Controls for which Enter is their own key: buttons, multi-line and Enter-handling text, and
// windows that ask for every key, with whatever they hold (a grid and its cell editor).
bool TakesEnterItself(const wxWindow* focus, const wxWindow* page)
{
    if (!focus)
        return false;
    if (dynamic_cast<const wxAnyButton*>(focus))
        return true;
    if (auto* text = dynamic_cast<const wxTextCtrl*>(focus); text && (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER)))
        return true;
    for (const wxWindow* window = focus; window && window != page; window = window->GetParent())
        if (window->HasFlag(wxWANTS_CHARS))
            return true;
    return false;
}
}  // namespace

CTabPageDlg::CTabPageDlg(wxWindow* parent, wxWindowID id)
{
    Create(parent, id);
}

bool CTabPageDlg::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxPanel::Create(parent, id))
        return false;
    Bind(wxEVT_CHAR_HOOK, &CTabPageDlg::OnCharHook, this);
    return true;
}

void CTabPageDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Enter goes on only to a control that takes it; otherwise it would press the dialog's
    // default button.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || TakesEnterItself(wxWindow::FindFocus(), this))
        event.Skip();
}
