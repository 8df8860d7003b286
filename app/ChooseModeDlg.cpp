/*
 * Builds a dialog that lists task kinds one per row, with a browser pane beside the list showing
 * the selected kind's description, and OK and Cancel below. m_chosen holds the chosen row.
 * Selection changes read it back from the list, a double click takes it from the event, and
 * ShowDescription redraws the pane from it. Both OK and a double click go through ConfirmChoice,
 * which ends the dialog only when m_chosen indexes a kind.
 */
#include "app/ChooseModeDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "Browser/BrowserCtrl.h"
#include "controls/BitmapImageList.h"
#include "controls/ReportListCtrl.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/HtmlTemplate.h"

namespace
{
constexpr int kRowPicture = 161;
constexpr int kColumnTitle = 63167;
constexpr int kNoChoiceMessage = 63166;
}  // namespace

CChooseModeDlg::CChooseModeDlg(wxWindow* parent, const std::vector<CTaskKindChoice>& kinds)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("选择一种装柜方式")), m_kinds(kinds)
{
    m_list = new CReportListCtrl(this, kListId, wxDefaultPosition, FromDIP(wxSize(180, 240)));
    auto images = new CBitmapImageList;
    images->AddBitmap(kRowPicture);
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    m_list->AddColumn(0, wxString::FromUTF8(LoadResString(kColumnTitle)));
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
    {
        const long row = m_list->InsertRow(static_cast<long>(i));
        m_list->SetCellText(row, 0, m_kinds[i].name);
        m_list->SetItemImage(row, 0, 0);
    }
    m_list->AutoSizeColumns();

    m_browser = new CBrowserCtrl;
    m_browser->Create(this, kBrowserId, wxDefaultPosition, FromDIP(wxSize(380, 240)), wxBORDER_SUNKEN);

    auto panes = new wxBoxSizer(wxHORIZONTAL);
    panes->Add(m_list, 0, wxEXPAND | wxRIGHT, FromDIP(8));
    panes->Add(m_browser, 1, wxEXPAND);
    auto buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, wxString::FromUTF8("确定")), 0, wxRIGHT, FromDIP(8));
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    auto top = new wxBoxSizer(wxVERTICAL);
    top->Add(panes, 1, wxEXPAND | wxALL, FromDIP(10));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(top);
    CentreOnParent();

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CChooseModeDlg::OnItemChanged, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CChooseModeDlg::OnItemChanged, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CChooseModeDlg::OnActivated, this);
    // This handler does not skip the event, so the dialog's own OK handling never runs and the
    // dialog ends only through ConfirmChoice.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ConfirmChoice(); }, wxID_OK);

    if (!m_kinds.empty())
        m_list->SelectRow(0);
    // Read back from the list rather than set to 0: with no kinds nothing is selected, and
    // ShowDescription, which checks the range, leaves the pane empty.
    m_chosen = static_cast<int>(m_list->GetSelectedItem());
    ShowDescription();
}

void CChooseModeDlg::OnItemChanged(wxListEvent& event)
{
    event.Skip();
    // Deselecting one row and selecting another come as two events: read the list as it is.
    m_chosen = static_cast<int>(m_list->GetSelectedItem());
    ShowDescription();
}

void CChooseModeDlg::ShowDescription()
{
    // Any out-of-range index, such as -1 with no row selected, empties the pane; otherwise the
    // description is escaped before it goes into the template, so its text shows as written and
    // not as markup.
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_kinds.size()))
        m_browser->WriteDocument(std::string());
    else
        m_browser->WriteDocument(FormatHtmlResource(
            HtmlTemplateId::kModeDescription, {EscapeHtml(m_kinds[static_cast<std::size_t>(m_chosen)].description)}));
    m_browser->CloseDocument();
}

void CChooseModeDlg::OnActivated(wxListEvent& event)
{
    // The row comes from the event, not from the selection; a double click that lands off the
    // kinds confirms nothing and, unlike OK, shows no message.
    m_chosen = static_cast<int>(event.GetIndex());
    if (m_chosen >= 0 && m_chosen < static_cast<int>(m_kinds.size()))
        ConfirmChoice();
}

void CChooseModeDlg::ConfirmChoice()
{
    if (m_chosen >= 0 && m_chosen < static_cast<int>(m_kinds.size()))
    {
        EndModal(wxID_OK);
        return;
    }
    ShowMessage(kNoChoiceMessage, MessageButtons::ok, MessageIcon::warning);
}
