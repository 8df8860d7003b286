#include "controls/TabPageDlg.h"

#include <wx/anybutton.h>
#include <wx/textctrl.h>

namespace
{
// Controls for which Enter is their own key: buttons, multi-line and Enter-handling text, and
// windows that ask for every key (grids).
bool TakesEnterItself(const wxWindow* focus)
{
    if (!focus)
        return false;
    if (dynamic_cast<const wxAnyButton*>(focus) || focus->HasFlag(wxWANTS_CHARS))
        return true;
    if (auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER);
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
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER)
    {
        event.Skip();
        return;
    }
    // Kept from the dialog either way; the focused control still sees it when it wants it.
    if (TakesEnterItself(wxWindow::FindFocus()))
        event.DoAllowNextEvent();
}
