#pragma once

#include <vector>

class wxKeyEvent;
class wxWindow;

// Whether the key is Tab; Shift+Tab reaches the program as a key of its own on X (ISO_Left_Tab).
bool IsTabKey(const wxKeyEvent& event);
// Whether it moves backwards: Shift+Tab.
bool IsBackTab(const wxKeyEvent& event);

// The controls Tab stops at inside a window, in Tab order: shown and enabled controls that take
// the keyboard (split bars are not among them), a grid as one stop (the arrows move inside it), and for a tab control the stops of
// its current page.
std::vector<wxWindow*> KeyboardStops(wxWindow& window);

// Moves the focus to the stop after (or before) the one that holds it, round from the last to the
// first; from outside every stop to the first (or last). Ends a grid's open edit first, keeping
// its text. False when there is no stop.
bool MoveFocusAmongStops(const std::vector<wxWindow*>& stops, bool forward);
