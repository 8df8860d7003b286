#pragma once

#include <string>

// GTK's font ("gtk-font-name", "Sans 15") for the scope: windows made inside it are drawn with it;
// the usual font comes back at the end, whatever the test did. An empty name keeps the usual font.
class CGtkFontScope
{
public:
    explicit CGtkFontScope(const char* font);
    ~CGtkFontScope();
    CGtkFontScope(const CGtkFontScope&) = delete;
    CGtkFontScope& operator=(const CGtkFontScope&) = delete;

private:
    // The font to put back; empty when the scope changed none.
    std::string m_usual;
};
