#pragma once

class wxTopLevelWindow;

// Shows a new top-level window at once, laid out at the size and place it was given. Shown the
// plain way under a window manager, the toolkit may hold the window back until the manager has
// told the size of its border: it is then laid out at a few pixels first (its controls squeezed
// below their least size) and mapped wherever the manager puts it.
void ShowAtItsSize(wxTopLevelWindow& window);
