#include "Browser/WebViewEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "presentation/HtmlPageWriter.h"

namespace
{
void PointWxAtItsPlugins()
{
    if (std::getenv("WXPREFIX") != nullptr)
        return;
    const std::string& privateFolder = CTempHtmlPage::GetPrivateTempFolder();
    if (privateFolder.empty())
        return;
    namespace fs = std::filesystem;
    const fs::path prefix = fs::path(privateFolder) / "wxprefix";
    std::error_code error;
    fs::create_directories(prefix / "lib", error);
    if (!fs::exists(prefix / "lib" / "wx", error))
        fs::create_directory_symlink(MEROVANE_WX_PLUGIN_ROOT, prefix / "lib" / "wx", error);
    if (!error)
        setenv("WXPREFIX", prefix.c_str(), 1);
}
}  // namespace

void PrepareWebViewEnvironment()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    PointWxAtItsPlugins();
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
}
