#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

// A one-line text question: a prompt on the left, the edit, OK and Cancel.
class CInputDlg : public wxDialog
{
public:
    enum
    {
        kDialogId = 137,
        kEditId = 1011,
        kPromptId = 1012
    };

    CInputDlg(wxWindow* parent, const std::string& value, const std::string& prompt, const std::string& title);

    std::string GetValue() const;
    wxTextCtrl* GetEdit() const { return m_edit; }

private:
    wxTextCtrl* m_edit = nullptr;
};

// Asks for a text: on OK the edited text goes back into value and the result is 1; on Cancel
// value stays as it was and the result is 0.
int InputText(std::string& value, const std::string& prompt, const std::string& title, wxWindow* parent = nullptr);
