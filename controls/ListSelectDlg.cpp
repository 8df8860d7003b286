/*
 * Implements the list pick dialog: the constructor places a virtual list box and OK/Cancel buttons
 * at fixed dialog-unit positions, the init-dialog handler loads the caller's title and item count,
 * and OK or a double click records the selection and ends the dialog. Because title and items are
 * read only at init, the caller may fill them after construction.
 */
#include "controls/ListSelectDlg.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

namespace
{
// The dialog's list: plain text rows of a fixed height, read from the dialog's items.
class CListPickBox : public wxVListBox
{
public:
    CListPickBox(wxWindow* parent, const std::vector<CListSelectItem>& items, const wxPoint& pos,
                 const wxSize& size)
        : wxVListBox(parent, CListSelectDlg::kListId, pos, size, wxBORDER_SUNKEN | wxVSCROLL | wxWANTS_CHARS),
          m_items(items)
    {
    }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        // A row past the end of items draws nothing.
        if (n >= m_items.size())
            return;
        dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                           : wxSYS_COLOUR_LISTBOXTEXT));
        wxRect textRect = rect;
        // A 2-pixel inset keeps the text off the list's left border.
        textRect.x += 2;
        dc.DrawLabel(wxString::FromUTF8(m_items[n].text), textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    }

    wxCoord OnMeasureItem(size_t) const override { return CListSelectDlg::kRowHeight; }

private:
    const std::vector<CListSelectItem>& m_items;
};
}  // namespace

CListSelectDlg::CListSelectDlg(wxWindow* parent) : wxDialog(parent, kDialogId, wxString())
{
    // The layout in dialog units, as the template has it.
    auto units = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    // The list holds a reference to items, not a copy, so rows drawn later show whatever the
    // caller has put there.
    m_list = new CListPickBox(this, items, units(7, 7), size(80, 172));
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("确定"), units(95, 142), size(50, 14));
    new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"), units(95, 165), size(50, 14));
    ok->SetDefault();
    SetClientSize(size(151, 186));

    Bind(wxEVT_INIT_DIALOG, &CListSelectDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CListSelectDlg::OnOk, this, wxID_OK);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &CListSelectDlg::OnOk, this);
}

void CListSelectDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The count is set here, not in the constructor, because items are filled between construction
    // and ShowModal.
    m_list->SetItemCount(items.size());
    if (!items.empty())
        m_list->SetSelection(0);
    SetTitle(wxString::FromUTF8(title));
    m_list->SetFocus();
    event.Skip();
}

void CListSelectDlg::OnOk(wxCommandEvent&)
{
    const int selection = m_list->GetSelection();
    // An out-of-range selection, including wxNOT_FOUND (-1) when nothing is chosen, is stored as
    // -1.
    selected = selection >= 0 && selection < static_cast<int>(items.size()) ? selection : -1;
    // The event is not skipped, so OK and a double click end the dialog only here, and only when
    // validation and transfer succeed.
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
}
