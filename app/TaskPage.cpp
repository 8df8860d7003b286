#include "app/TaskPage.h"

#include "controls/ButtonRowKeys.h"
#include "controls/KeyTakers.h"

wxDEFINE_EVENT(EVT_ACTIVATE_PAGE, wxCommandEvent);

CTaskPage::CTaskPage()
{
    Bind(EVT_ACTIVATE_PAGE, [this](wxCommandEvent&) { OnActivatePage(); });
    // The buttons a dialog would close with stop here, so they never reach a window that closes.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &CTaskPage::OnCharHook, this);
}

bool CTaskPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // A page fills the page area: built at that size, its controls are laid out at a size that
    // holds them from the start.
    const wxSize pageSize = size == wxDefaultSize && parent != nullptr ? parent->GetClientSize() : size;
    if (!wxPanel::Create(parent, id, pos, pageSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN))
        return false;
    // The size it was built at is no least size (the toolkit takes it for one): a page that needs
    // one sets it as it lays out, and the task window keeps that much room for it.
    SetMinSize(wxDefaultSize);
    return true;
}

void CTaskPage::OnCharHook(wxKeyEvent& event)
{
    // Enter would press the top window's default button and Esc would cancel a dialog around
    // the page; in a page both go no further than the focused control, and only to a control
    // that uses them (a grid ends or cancels its edit with them).
    if (MoveAlongButtonRow(event))
        return;
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (!enter && key != WXK_ESCAPE)
    {
        event.Skip();
        return;
    }
    const wxWindow* focus = wxWindow::FindFocus();
    if (enter ? TakesEnterItself(focus, this) : WantsAllKeys(focus, this))
    {
        // Unhandled, so the control gets the key, and no window around the page hears of it.
        event.StopPropagation();
        event.Skip();
        return;
    }
    if (enter)
        OnOK();
    else
        OnCancel();
}
