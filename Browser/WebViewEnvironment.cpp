#include "Browser/WebViewEnvironment.h"

#include <cstdlib>

#include "presentation/HtmlPageWriter.h"

namespace
{
void KeepWxExtensionOut()
{
    // wx looks for its extension under WXPREFIX (lib/wx/3.2/web-extensions), then beside the
    // program: the private folder holds no extension. Without one, the default prefix of the
    // Debian package holds none either.
    const std::string& privateFolder = CTempHtmlPage::GetPrivateTempFolder();
    if (!privateFolder.empty())
        setenv("WXPREFIX", privateFolder.c_str(), 1);
}
}  // namespace

void PrepareWebViewEnvironment()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    KeepWxExtensionOut();
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
}
