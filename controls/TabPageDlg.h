#pragma once

#include <wx/panel.h>

// Base of the pages shown in a CPageTabCtrl. Enter in a page does not press the dialog's default
// button (a page has no OK of its own); controls that handle Enter themselves still get it. The
// commands of a page's controls rise to the tab control's owner with the controls' ids.
class CTabPageDlg : public wxPanel
{
public:
    CTabPageDlg() = default;
    explicit CTabPageDlg(wxWindow* parent, wxWindowID id = wxID_ANY);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

private:
    void OnCharHook(wxKeyEvent& event);
};
