#include "Browser/PageDrawnQuery.h"

#include <memory>

#include <webkit2/webkit2.h>
#include <wx/event.h>
#include <wx/weakref.h>

namespace
{
// The promise settles only in the page that was asked: a page replaced meanwhile rejects it.
constexpr const char* kAnswerOnceDrawn =
    "return new Promise(resolve => {"
    "  const drawn = () => requestAnimationFrame(() => requestAnimationFrame(() => resolve(document.URL)));"
    "  if (document.readyState === 'complete') drawn(); else window.addEventListener('load', drawn, {once: true});"
    "});";

struct PendingQuestion
{
    wxWeakRef<wxEvtHandler> owner;
    std::function<void(const std::string&)> drawn;
};

void Answered(GObject* view, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<PendingQuestion> question(static_cast<PendingQuestion*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error != nullptr)
        g_error_free(error);
    if (value == nullptr)
        return;
    if (jsc_value_is_string(value) && question->owner)
    {
        gchar* url = jsc_value_to_string(value);
        const std::string answer = url != nullptr ? url : "";
        g_free(url);
        question->drawn(answer);
    }
    g_object_unref(value);
}
}  // namespace

void AskWhenPageDrawn(void* webKitView, wxEvtHandler& owner, std::function<void(const std::string& url)> drawn)
{
    if (webKitView == nullptr || !WEBKIT_IS_WEB_VIEW(webKitView))
        return;
    auto question = new PendingQuestion{&owner, std::move(drawn)};
    webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(webKitView), kAnswerOnceDrawn, -1, nullptr,
                                                   nullptr, nullptr, nullptr, Answered, question);
}
