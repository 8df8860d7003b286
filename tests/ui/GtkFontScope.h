#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// GTK's font ("gtk-font-name", "Sans 15") for the scope: windows made inside it are drawn with it;
// the usual font comes back at the end, whatever the test did.
class CGtkFontScope
{
public:
    explicit CGtkFontScope(const char* font);
    ~CGtkFontScope();
    CGtkFontScope(const CGtkFontScope&) = delete;
    CGtkFontScope& operator=(const CGtkFontScope&) = delete;

private:
    std::string m_usual;
};

// The pixel size of a text in the font the control's widget draws with, and the frame the theme
// draws around it: a control smaller than the two together cuts its text.
wxSize TextWithFrame(wxWindow& control, const wxString& text);
