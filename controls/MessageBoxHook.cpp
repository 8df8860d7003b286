#include "controls/MessageBoxHook.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "controls/OwnerWindow.h"
#include "platform/StringTable.h"

namespace
{
// The buttons' captions: the program's own, not the toolkit's.
constexpr int retryLabelId = 63293;
constexpr int okLabelId = 63356;
constexpr int cancelLabelId = 63357;
constexpr int yesLabelId = 63358;
constexpr int noLabelId = 63359;

wxString Label(int id)
{
    return wxString::FromUTF8(LoadResString(id));
}

void LabelButtons(wxMessageDialog& dialog, MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::ok: dialog.SetOKLabel(Label(okLabelId)); break;
    case MessageButtons::okCancel: dialog.SetOKCancelLabels(Label(okLabelId), Label(cancelLabelId)); break;
    case MessageButtons::retryCancel: dialog.SetOKCancelLabels(Label(retryLabelId), Label(cancelLabelId)); break;
    case MessageButtons::yesNo: dialog.SetYesNoLabels(Label(yesLabelId), Label(noLabelId)); break;
    case MessageButtons::yesNoCancel:
        dialog.SetYesNoCancelLabels(Label(yesLabelId), Label(noLabelId), Label(cancelLabelId));
        break;
    }
}

long ButtonStyle(MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::okCancel:
    case MessageButtons::retryCancel: return wxOK | wxCANCEL;
    case MessageButtons::yesNo: return wxYES_NO;
    case MessageButtons::yesNoCancel: return wxYES_NO | wxCANCEL;
    case MessageButtons::ok: break;
    }
    return wxOK;
}

long IconStyle(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::information: return wxICON_INFORMATION;
    case MessageIcon::warning: return wxICON_WARNING;
    case MessageIcon::error: return wxICON_ERROR;
    case MessageIcon::question: return wxICON_QUESTION;
    case MessageIcon::none: break;
    }
    return wxICON_NONE;
}

// The request's default answer is always one of its buttons.
long DefaultStyle(int defaultAnswer)
{
    switch (defaultAnswer)
    {
    case IDNO: return wxNO_DEFAULT;
    case IDCANCEL: return wxCANCEL_DEFAULT;
    default: return 0;  // OK, Retry or Yes: the box's own default
    }
}

int AnswerOf(int result, MessageButtons buttons)
{
    switch (result)
    {
    case wxID_OK: return buttons == MessageButtons::retryCancel ? IDRETRY : IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: break;
    }
    // Closed without a button: the answer of the box's way out.
    switch (buttons)
    {
    case MessageButtons::ok: return IDOK;
    case MessageButtons::yesNo: return IDNO;
    default: return IDCANCEL;
    }
}
}  // namespace

int CMessageBoxHook::Show(const MessageRequest& request)
{
    const long style = ButtonStyle(request.buttons) | IconStyle(request.icon) | DefaultStyle(request.defaultAnswer);
    wxMessageDialog dialog(GetOwnerWindow(), wxString::FromUTF8(request.text), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), style);
    LabelButtons(dialog, request.buttons);
    return AnswerOf(dialog.ShowModal(), request.buttons);
}
