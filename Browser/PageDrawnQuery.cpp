#include "Browser/PageDrawnQuery.h"

#include <memory>

#include <webkit2/webkit2.h>
#include <wx/event.h>
#include <wx/weakref.h>

namespace
{
// Counts the page's animation frames from the first look on, and gives the page's address once two
// have passed. It answers at once: a script that waited for the frames would keep the view alive
// for as long as the engine has not answered, which a view closed meanwhile never is.
constexpr const char* kDrawnYet =
    "(function () {"
    "  if (window.merovaneFramesDrawn === undefined) {"
    "    window.merovaneFramesDrawn = 0;"
    "    const counted = () => { if (++window.merovaneFramesDrawn < 2) requestAnimationFrame(counted); };"
    "    requestAnimationFrame(counted);"
    "  }"
    "  return document.readyState === 'complete' && window.merovaneFramesDrawn >= 2 ? document.URL : '';"
    "})()";

// Looks come often while a page is new, then seldom: a page that is not shown is not drawn, and
// may be shown much later.
constexpr guint kFirstInterval = 50;
constexpr guint kLaterInterval = 500;
constexpr int kFirstLooks = 200;

struct CDrawnLook
{
    GWeakRef view;  // not held: a view closed meanwhile ends the looks
    wxWeakRef<wxEvtHandler> owner;
    std::function<void(const std::string&)> drawn;
    int looks = 0;

    ~CDrawnLook() { g_weak_ref_clear(&view); }
};

gboolean Look(gpointer data);

void LookAgain(std::unique_ptr<CDrawnLook> look)
{
    const guint interval = ++look->looks < kFirstLooks ? kFirstInterval : kLaterInterval;
    g_timeout_add(interval, Look, look.release());
}

void Answered(GObject* view, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<CDrawnLook> look(static_cast<CDrawnLook*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error != nullptr)
        g_error_free(error);
    std::string url;
    if (value != nullptr)
    {
        if (jsc_value_is_string(value))
        {
            gchar* text = jsc_value_to_string(value);
            url = text != nullptr ? text : "";
            g_free(text);
        }
        g_object_unref(value);
    }
    if (!look->owner)
        return;
    if (!url.empty())
    {
        look->drawn(url);
        return;
    }
    LookAgain(std::move(look));
}

gboolean Look(gpointer data)
{
    std::unique_ptr<CDrawnLook> look(static_cast<CDrawnLook*>(data));
    gpointer view = g_weak_ref_get(&look->view);
    if (view == nullptr)
        return G_SOURCE_REMOVE;
    if (look->owner)
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), kDrawnYet, -1, nullptr, nullptr, nullptr, Answered,
                                            look.release());
    g_object_unref(view);
    return G_SOURCE_REMOVE;
}
}  // namespace

void AskWhenPageDrawn(void* webKitView, wxEvtHandler& owner, std::function<void(const std::string& url)> drawn)
{
    if (webKitView == nullptr || !WEBKIT_IS_WEB_VIEW(webKitView))
        return;
    auto look = std::make_unique<CDrawnLook>();
    g_weak_ref_init(&look->view, webKitView);
    look->owner = &owner;
    look->drawn = std::move(drawn);
    g_timeout_add(kFirstInterval, Look, look.release());
}
