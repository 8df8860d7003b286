#pragma once

#include <functional>
#include <string>

class wxEvtHandler;

// Asks the engine's view (a WebKitWebView, wxWebView's native backend) for the address of the page
// it shows, answered only once the engine has drawn that page: two animation frames after the page
// has loaded, so the view's picture is the page's own and no longer an earlier page's. The engine
// draws only a view that is shown, so for a hidden view the answer waits until it is shown. The
// view is looked at now and then, never held: nothing is answered once the view or owner is gone.
void AskWhenPageDrawn(void* webKitView, wxEvtHandler& owner, std::function<void(const std::string& url)> drawn);
