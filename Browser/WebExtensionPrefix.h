#pragma once

// wx looks for its WebKit extension under its install prefix, which on Debian is not where the
// multiarch package puts it. Before the first web view is made, points WXPREFIX at a private
// folder whose lib/wx leads to the installed extensions, unless WXPREFIX is already set.
void PrepareWebExtensionPrefix();
