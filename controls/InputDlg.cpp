/*
 * Builds and runs a one-line text prompt: the constructor lays out the prompt, the edit and
 * standard OK/Cancel buttons, GetValue reads the edit back as UTF-8, and InputText shows the
 * dialog modally and copies the text back only on OK.
 */
#include "controls/InputDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CInputDlg::CInputDlg(wxWindow* parent, const std::string& value, const std::string& prompt, const std::string& title)
    : wxDialog(parent, kDialogId, wxString::FromUTF8(title))
{
    auto* promptLabel = new wxStaticText(this, kPromptId, wxString::FromUTF8(prompt));
    m_edit = new wxTextCtrl(this, kEditId, wxString::FromUTF8(value), wxDefaultPosition, wxSize(220, -1));

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(promptLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    line->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(line, 0, wxEXPAND | wxALL, 12);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    // SetSizerAndFit sizes the dialog to what the sizers need first, so CentreOnParent centres the
    // final size.
    SetSizerAndFit(column);
    CentreOnParent();

    // All selected, the caret (and the view) at the end.
    m_edit->SetFocus();
    m_edit->SelectAll();
}

std::string CInputDlg::GetValue() const
{
    return m_edit->GetValue().utf8_string();
}

int InputText(std::string& value, const std::string& prompt, const std::string& title, wxWindow* parent)
{
    // With no parent given, the app's top window owns the dialog; with no app object it has no
    // parent.
    if (!parent)
        parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CInputDlg dialog(parent, value, prompt, title);
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    value = dialog.GetValue();
    return 1;
}
