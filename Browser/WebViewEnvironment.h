#pragma once

// Sets what WebKit needs before the first web view is made; a variable the user set stays.
// - wx looks for its WebKit extension under its install prefix, which on Debian is not where the
//   multiarch package puts it: WXPREFIX points at a private folder whose lib/wx leads there.
// - Accelerated compositing draws nothing on displays without working GL (virtual and remote
//   displays): report pages are static, so it is turned off.
void PrepareWebViewEnvironment();
