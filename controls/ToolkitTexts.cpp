#include "controls/ToolkitTexts.h"

#include <wx/translation.h>

namespace
{
// Where the distribution's wx catalogues are installed. wx also looks below its install prefix,
// but the browser host points that prefix at a private folder (so no web extension loads).
constexpr const char* kSystemCatalogues = "/usr/share/locale";
}  // namespace

bool UseChineseToolkitTexts()
{
    static const bool lookupAdded = [] {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(kSystemCatalogues));
        return true;
    }();
    (void)lookupAdded;
    auto translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_CHINESE_SIMPLIFIED);
    const bool found = translations->AddStdCatalog();
    wxTranslations::Set(translations);
    return found;
}
