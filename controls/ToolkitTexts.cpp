#include "controls/ToolkitTexts.h"

#include <wx/translation.h>

bool UseChineseToolkitTexts()
{
    // wx finds its catalogue below its install prefix (WXPREFIX when the user set one).
    auto translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_CHINESE_SIMPLIFIED);
    const bool found = translations->AddStdCatalog();
    wxTranslations::Set(translations);
    return found;
}
