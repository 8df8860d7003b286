#include "controls/TabPageDlg.h"

#include "controls/KeyTakers.h"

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
