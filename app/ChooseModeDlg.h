#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class CBrowserCtrl;
class CReportListCtrl;
class wxListEvent;

// One kind of task as the choose-mode dialog lists it.
struct CTaskKindChoice
{
    wxString name;            // the template's document name, e.g. "多货多柜"
    std::string description;  // shown in the pane beside the list
};

// What File New shows: the kinds of task, one a row, with the selected kind's description in
// a browser pane. OK (or a double click on a row) ends with the chosen row; OK without a chosen
// row says so (63166) and stays. The rows and the first selection are there once constructed.
class CChooseModeDlg : public wxDialog
{
public:
    static constexpr int kDialogId = 173;
    static constexpr int kListId = 136;
    static constexpr int kBrowserId = 1151;

    CChooseModeDlg(wxWindow* parent, const std::vector<CTaskKindChoice>& kinds);

    // The row chosen; -1 when none.
    int GetChosenIndex() const { return m_chosen; }
    CReportListCtrl* GetList() const { return m_list; }
    CBrowserCtrl* GetBrowser() const { return m_browser; }

    // OK: ends the dialog when a row is chosen, else 63166 and the dialog stays.
    void ConfirmChoice();

private:
    void OnItemChanged(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void ShowDescription();

    std::vector<CTaskKindChoice> m_kinds;
    CReportListCtrl* m_list = nullptr;
    CBrowserCtrl* m_browser = nullptr;
    int m_chosen = -1;
};
