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
