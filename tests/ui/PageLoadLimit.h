#pragma once

// The bound on a web page's load. On a loaded machine an engine process can take over a minute
// to start and lay out a page; the wait is there to catch a hang, so it is as generous as the
// other hang limits (and scaled like every wait).
constexpr int kPageLoadLimit = 240000;
