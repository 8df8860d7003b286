#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

// Helpers for laying out child windows. Each takes a possibly missing window and then does
// nothing (or gives an empty rectangle).

// The window's client rectangle; all zero without a window.
wxRect GetClientRectOf(const wxWindow* window);
// A rectangle from its edges; right and bottom lie outside it. Never negative in size.
wxRect FromEdges(int left, int top, int right, int bottom);
// The child's client rectangle in the other window's client coordinates.
wxRect GetRectInParent(const wxWindow* child, const wxWindow* other);
// Moves the dialog's control with this id to the rectangle; false when either is missing.
bool MoveDlgItemToRect(wxWindow* dialog, int controlId, const wxRect& rect);
// False without a window.
bool MoveWindowToRect(wxWindow* window, const wxRect& rect);
// The mouse pointer in screen coordinates.
wxPoint GetCursorPosInScreen();
// A screen point in the window's client coordinates; unchanged without a window.
wxPoint ScreenToClientOf(const wxWindow* window, const wxPoint& point);
