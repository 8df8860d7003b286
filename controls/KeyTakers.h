#pragma once

class wxWindow;

// Which keys a focused control uses itself, for the pages that otherwise keep Enter and Esc from
// the window around them. `container` bounds the search up from the focus (the page).

// Buttons, multi-line and Enter-handling text, and windows that ask for every key with whatever
// they hold (a grid and its cell editor).
bool TakesEnterItself(const wxWindow* focus, const wxWindow* container);
// Windows that ask for every key with whatever they hold: a grid ends or cancels its edit with
// Enter and Esc.
bool WantsAllKeys(const wxWindow* focus, const wxWindow* container);
