#pragma once

class wxWindow;

// Once an accessibility client (a screen reader) has looked at a window, GTK keeps an accessible
// for each tab of its notebooks. When a page leaves, that accessible asks the notebook for the
// state of the page's tab after the notebook has already let the page go, and GTK complains on
// standard error ("gtk_notebook_get_tab_label: assertion 'list != NULL' failed"). It asks only
// while the notebook shows its tabs: from here on, the notebook hides them while a page's leaving
// is told and shows them again after, with nothing drawn in between.
// A handler of the caller's own that sets the tabs when a page leaves must be connected before.
void KeepTabAccessiblesQuiet(wxWindow& notebook);
