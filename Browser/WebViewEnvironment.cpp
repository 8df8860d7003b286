#include "Browser/WebViewEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <webkit2/webkit2.h>
#include <wx/version.h>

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

// wx 3.2's wxWebViewWebKit connects its own "initialize-web-extensions" handler on the default
// web context as it creates a view (naming the folder of its extension); the handler here is
// connected after, so its folder is the one the engine process gets. Check that order again on a
// newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "KeepWxExtensionOut relies on wx 3.2's wxWebViewWebKit extension handler: check it again"
#endif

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

// Seen on WebKitGTK 2.50 (GTK 3): the view's internal text view outlives it unless it is taken
// out first. Check again whether a newer WebKitGTK still keeps it, and that taking it out is still
// the view's own container removal. Stable updates bring newer WebKitGTK releases under the same
// API, so a newer release is only noted (once, by a debug build) and never stops the build; only
// another API, where the view is no GTK 3 container, does.
#if !GTK_CHECK_VERSION(3, 0, 0) || GTK_CHECK_VERSION(4, 0, 0)
#error "ReleaseWebViewInternals takes children out of a GTK 3 web view: check it for this WebKitGTK API"
#endif

namespace
{
void NoteUncheckedWebKit()
{
#ifndef NDEBUG
    constexpr guint kCheckedWebKitMajor = 2;
    constexpr guint kCheckedWebKitMinor = 50;
    static bool noted = false;
    const guint major = webkit_get_major_version();
    const guint minor = webkit_get_minor_version();
    if (noted || major < kCheckedWebKitMajor || (major == kCheckedWebKitMajor && minor <= kCheckedWebKitMinor))
        return;
    noted = true;
    std::fprintf(stderr,
                 "ReleaseWebViewInternals works round WebKitGTK %u.%u's internal text view; this is %u.%u: "
                 "check it again\n",
                 kCheckedWebKitMajor, kCheckedWebKitMinor, major, minor);
#endif
}
}  // namespace

void ReleaseWebViewInternals(void* webKitView)
{
    NoteUncheckedWebKit();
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
