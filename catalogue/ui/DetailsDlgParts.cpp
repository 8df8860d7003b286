/*
 * Shared helpers for the catalogue's details dialogs: labels from UTF-8 text, the width of a
 * numeric edit, the 确定 and 取消 button row, blank trimming, and a name check that shows a message
 * and focuses the field when the trimmed name is empty.
 */
#include "catalogue/ui/DetailsDlgParts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/MessageHook.h"

wxStaticText* Label(wxWindow* parent, const char* text, int id)
{
    // The text is taken as UTF-8; the id defaults to -1.
    return new wxStaticText(parent, id, wxString::FromUTF8(text));
}

wxSize NumberEditSize(wxWindow* parent)
{
    // Room for "-12345678.99" and the edit's frame.
    const wxSize text = parent->GetTextExtent(wxString::FromUTF8("-12345678.99"));
    // 16 DIP are added for the frame; a height of -1 keeps the control's default height.
    return {text.x + parent->FromDIP(16), -1};
}

wxSizer* ButtonRow(wxWindow* parent, int okId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, okId, wxString::FromUTF8("确定")), 0, wxRIGHT, 8);
    // wxID_CANCEL lets wxDialog close the dialog with no handler of its own.
    row->Add(new wxButton(parent, wxID_CANCEL, wxString::FromUTF8("取消")));
    return row;
}

std::string TrimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // A text made only of blanks, or an empty one, gives an empty string.
    if (first == std::string::npos)
        return {};
    // For example, "  ab\n" gives first 2 and last 3, so it takes 2 characters from index 2: "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SaveName(wxTextCtrl& field, std::string& name, int blankMessageId)
{
    // The name is overwritten even when it turns out empty, so a failure leaves an empty name
    // behind.
    name = TrimBlanks(field.GetValue().utf8_string());
    if (!name.empty())
        return true;
    ShowMessage(blankMessageId);
    field.SetFocus();
    return false;
}
