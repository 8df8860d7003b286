#include "controls/FileDialogHook.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/toplevel.h>

std::optional<std::string> CFileDialogHook::Ask(const FileQuestion& question)
{
    wxWindow* parent = wxGetActiveWindow();
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    long style = question.kind == FileQuestionKind::save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (question.kind == FileQuestionKind::save && question.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(parent, wxString(), wxString(), wxString::FromUTF8(question.initialName),
                        wxString::FromUTF8(FileFilterPatterns(question.filter)), style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath().utf8_string();
}
