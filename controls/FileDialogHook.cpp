#include "controls/FileDialogHook.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/toplevel.h>
#include <wx/tokenzr.h>

#include "platform/StringTable.h"

namespace
{
constexpr int kOpenTitleId = 63360;
constexpr int kSaveTitleId = 63361;

// The pair of the wildcard ("description|patterns|...") whose patterns hold "*.extension";
// 0 when none does.
int FilterIndexOf(const wxString& wildcard, const std::string& extension)
{
    if (extension.empty())
        return 0;
    const wxString wanted = (wxString::FromUTF8("*.") + wxString::FromUTF8(extension)).Lower();
    const wxArrayString parts = wxStringTokenize(wildcard, wxString::FromUTF8("|"), wxTOKEN_RET_EMPTY_ALL);
    for (size_t i = 1; i < parts.size(); i += 2)
    {
        for (const wxString& pattern : wxStringTokenize(parts[i], wxString::FromUTF8(";")))
        {
            if (pattern.Strip(wxString::both).Lower() == wanted)
                return static_cast<int>(i / 2);
        }
    }
    return 0;
}
}  // namespace

std::optional<std::string> CFileDialogHook::Ask(const FileQuestion& question)
{
    wxWindow* parent = wxGetActiveWindow();
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    long style = question.kind == FileQuestionKind::save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (question.kind == FileQuestionKind::save && question.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    const wxString wildcard = wxString::FromUTF8(FileFilterPatterns(question.filter));
    // The window says what it does, as the command that opened it.
    const int titleId = question.kind == FileQuestionKind::save ? kSaveTitleId : kOpenTitleId;
    const wxString title = wxString::FromUTF8(LoadResString(titleId));
    wxFileDialog dialog(parent, title, wxString(), wxString::FromUTF8(question.initialName), wildcard, style);
    dialog.SetFilterIndex(FilterIndexOf(wildcard, question.defaultExtension));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    wxString path = dialog.GetPath();
    // GTK reads the path from its chooser; a path set on a dialog that was never shown (as a
    // scripted answer does) is kept by the base.
    if (path.empty())
        path = dialog.wxFileDialogBase::GetPath();
    if (path.empty())
        return std::nullopt;
    return path.utf8_string();
}
