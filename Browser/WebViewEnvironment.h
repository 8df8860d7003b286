#pragma once

// Sets what WebKit needs before the first web view is made.
// - wx's WebKit extension stays unloaded. It answers only selection and page-text queries, which
//   the program never makes, and while it is loaded the engine's process of every web view
//   connects back to its view from a worker thread: a connection that completes after the view
//   was closed is stored into the freed view and corrupts the heap. Each new engine process is
//   told to look for extensions in an empty folder of this run's own.
// - Accelerated compositing draws nothing on displays without working GL (virtual and remote
//   displays): report pages are static, so it is turned off; a variable the user set stays.
void PrepareWebViewEnvironment();

// Called as a web view is about to be destroyed, with its WebKitWebView (wxWebView's native
// backend). WebKitGTK (2.50 on GTK 3) gives every web view an internal GtkTextView child that the
// view's destruction never removes: the child keeps the reference its parent took and outlives
// the view, about 20 kB a view with its buffer and layout. Taken out through the container's own
// remove while the view still stands, it goes with the view.
void ReleaseWebViewInternals(void* webKitView);
