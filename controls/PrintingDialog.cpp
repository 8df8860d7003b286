#include "controls/PrintingDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "controls/ButtonLabels.h"
#include "controls/OwnerWindow.h"
#include "controls/PaintNow.h"
#include "controls/PrintSetup.h"
#include "controls/ShowAtItsSize.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kTitleId = 63400;
constexpr int kPageOfPagesId = 63135;
constexpr int kMinimumWidth = 320;

wxString Text(int id)
{
    return wxString::FromUTF8(LoadResString(id));
}
}  // namespace

CPrintingDialog* CPrintingDialog::Open(wxWindow* parent, const wxString& document, int pageCount)
{
    auto dialog = new CPrintingDialog(GetOwnerWindow(parent), document, pageCount);
    ShowAtItsSize(*dialog);
    // Only now: the disabler leaves alone the window it is given, and the dialog must be there.
    dialog->m_others = std::make_unique<wxWindowDisabler>(dialog);
    return dialog;
}

CPrintingDialog::CPrintingDialog(wxWindow* parent, const wxString& document, int pageCount)
    : wxDialog(parent, wxID_ANY, Text(kTitleId), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_pageCount(pageCount)
{
    auto sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, document), wxSizerFlags().Border(wxALL, 12).Centre());
    m_page = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    sizer->Add(m_page, wxSizerFlags().Border(wxLEFT | wxRIGHT, 12).Expand());
    auto cancel = new wxButton(this, wxID_CANCEL, Text(ButtonLabel::kCancel));
    sizer->Add(cancel, wxSizerFlags().Border(wxALL, 12).Centre());
    sizer->SetMinSize(wxSize(kMinimumWidth, -1));
    SetSizerAndFit(sizer);
    ShowPage(1);
    CentreOnParent();
    // 取消 ends the job; the job then ends this dialog.
    cancel->Bind(wxEVT_BUTTON, [cancel](wxCommandEvent&) {
        cancel->Disable();
        CancelRunningPrint();
    });
    // The window manager's close (and Esc) is 取消 too.
    Bind(wxEVT_CLOSE_WINDOW, [cancel](wxCloseEvent&) {
        cancel->Disable();
        CancelRunningPrint();
    });
}

CPrintingDialog::~CPrintingDialog() = default;

void CPrintingDialog::ShowPage(int page)
{
    m_page->SetLabel(wxString::Format(Text(kPageOfPagesId), page, m_pageCount));
    // The page is drawn before the loop paints again: the dialog would name the page before.
    if (IsShown())
        PaintWindowsNow();
}

void CPrintingDialog::Finish()
{
    m_others.reset();
    Hide();
    Destroy();
}
