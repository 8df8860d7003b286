#pragma once

class wxWindow;

// The window a box or dialog opened without a parent belongs to: the top-level window of the
// active window, else the application's top window, else none. GTK can put a modal window
// without an owner behind the main window.
wxWindow* GetOwnerWindow();
// The parent given, or the owner above when none is.
wxWindow* GetOwnerWindow(wxWindow* parent);
