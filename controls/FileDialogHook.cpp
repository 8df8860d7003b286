#include "controls/FileDialogHook.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/toplevel.h>
#include <wx/tokenzr.h>

#include "controls/ButtonLabels.h"
#include "controls/TooltipsHeld.h"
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
// The dialog's buttons in the program's words: GTK's stock captions follow the system's locale.
void LabelButtons(wxFileDialog& dialog, const wxString& acceptLabel)
{
    GtkWidget* widget = static_cast<GtkWidget*>(dialog.GetHandle());
    if (widget == nullptr || !GTK_IS_DIALOG(widget))
        return;
    const std::pair<int, wxString> labels[] = {
        {GTK_RESPONSE_CANCEL, wxString::FromUTF8(LoadResString(ButtonLabel::kCancel))},
        {GTK_RESPONSE_ACCEPT, acceptLabel},
    };
    for (const auto& [response, label] : labels)
    {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), response);
        if (button == nullptr || !GTK_IS_BUTTON(button))
            continue;
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_button_set_use_stock(GTK_BUTTON(button), FALSE);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_button_set_label(GTK_BUTTON(button), label.utf8_str());
    }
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
    wxFileDialog dialog(parent, title, wxString::FromUTF8(question.initialFolder), wxString::FromUTF8(question.initialName), wildcard, style);
    dialog.SetFilterIndex(FilterIndexOf(wildcard, question.defaultExtension));
    LabelButtons(dialog, title);
    // The tool that opened it shows no tool tip over it.
    const CTooltipsHeld tooltips(parent != nullptr ? wxGetTopLevelParent(parent) : nullptr);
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
