#include "Browser/WebViewEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <webkit2/webkit2.h>

#include "presentation/HtmlPageWriter.h"

namespace
{
// Kept outside every object with a destructor: the exit handler runs after those are gone.
char g_emptyFolderToRemove[4096];

void RemoveEmptyFolder()
{
    ::rmdir(g_emptyFolderToRemove);
}

// A folder nothing is put into, inside the run's private folder (mode 0700: nobody else can put
// a module there either). Removed at exit before the private folder, whose exit handler was
// registered first.
std::string MakeEmptyFolder()
{
    const std::string& privateFolder = CTempHtmlPage::GetPrivateTempFolder();
    if (privateFolder.empty())
        return std::string();
    const std::string folder = privateFolder + "/no-web-extensions";
    if (::mkdir(folder.c_str(), 0700) != 0 || folder.size() >= sizeof g_emptyFolderToRemove)
        return std::string();
    std::snprintf(g_emptyFolderToRemove, sizeof g_emptyFolderToRemove, "%s", folder.c_str());
    std::atexit(RemoveEmptyFolder);
    return folder;
}

void LookForExtensionsIn(WebKitWebContext* context, gpointer folder)
{
    webkit_web_context_set_web_extensions_directory(context, static_cast<const char*>(folder));
}

void KeepWxExtensionOut()
{
    static std::string folder = MakeEmptyFolder();
    // Without a folder of its own, a path that is no folder: WebKit lists nothing in it.
    if (folder.empty())
        folder = "/dev/null";
    // Every wx web view connects a handler that names the folder of wx's extension when a new
    // engine process starts; connected after, this one runs last and has the final word.
    g_signal_connect_after(webkit_web_context_get_default(), "initialize-web-extensions",
                           G_CALLBACK(LookForExtensionsIn), const_cast<char*>(folder.c_str()));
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

void ReleaseWebViewInternals(void* webKitView)
{
    auto* webView = static_cast<GtkWidget*>(webKitView);
    if (webView == nullptr || !GTK_IS_CONTAINER(webView))
        return;
    // Collected first: removing while the container walks its children would change the walk.
    std::vector<GtkWidget*> textViews;
    gtk_container_forall(GTK_CONTAINER(webView), [](GtkWidget* child, gpointer found) {
        if (GTK_IS_TEXT_VIEW(child))
            static_cast<std::vector<GtkWidget*>*>(found)->push_back(child);
    }, &textViews);
    for (GtkWidget* child : textViews)
        gtk_container_remove(GTK_CONTAINER(webView), child);
}
