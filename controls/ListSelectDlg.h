#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class wxVListBox;

// One entry of a list pick: the text shown and the value the caller reads back.
struct CListSelectItem
{
    std::string text;
    int value = 0;
};

// A small modal dialog that picks one entry of a list of texts. The caller (or a derived class
// in its constructor) sets the title and the items, shows it modally and, on OK, reads
// items[selected].value; selected is -1 after Cancel and when nothing was chosen.
class CListSelectDlg : public wxDialog
{
public:
    enum
    {
        kDialogId = 196,
        kListId = 1183,
        kRowHeight = 20,
    };

    explicit CListSelectDlg(wxWindow* parent);

    std::string title;
    std::vector<CListSelectItem> items;
    int selected = -1;

    wxVListBox* GetList() const { return m_list; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOk(wxCommandEvent& event);

    wxVListBox* m_list = nullptr;
};
