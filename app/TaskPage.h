#pragma once

#include <wx/event.h>
#include <wx/panel.h>

// Asks a page to bring itself up to date: the task view queues it each time it places the page
// as the current one, on a change of page and after every resize.
wxDECLARE_EVENT(EVT_ACTIVATE_PAGE, wxCommandEvent);

// The base of the four pages of a task window. A page is a panel in the view's page area: Enter
// and Esc never close it, and it is told when it becomes current.
class CTaskPage : public wxPanel
{
public:
    CTaskPage();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

protected:
    // Refreshes the page's contents when it becomes current; the base does nothing.
    virtual void OnActivatePage() {}
    // A page has nothing to confirm or dismiss: both do nothing.
    virtual void OnOK() {}
    virtual void OnCancel() {}

private:
    void OnCharHook(wxKeyEvent& event);
};
