#pragma once

#include <functional>
#include <string>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/window.h>

// Helpers for tests that open windows. wx runs without a main loop of its own: the harness main
// keeps an event loop active, and these helpers let pending events, timers and paints happen.
// Modal boxes are scripted with wxTEST_DIALOG (wx/testing.h), never left for a user to answer.

// Lets events run for about the given time (50 to 150 ms is the usual settle).
void Settle(int milliseconds = 100);
// Lets events run until the condition holds; false when it did not within the limit. The limit
// ends a wait that will never succeed (scaled for the build, see support/WaitScale.h): it is
// generous, and a test waits for what it checks rather than settling for a fixed time.
bool WaitFor(const std::function<bool()>& condition, int limitMilliseconds = 20000);
// Lets GTK paint a window that was just shown for the first time (it paints late).
void SettleAfterFirstShow();
// The window's rectangle as it is on screen now.
wxImage GrabWindow(wxWindow& window);
// Writes the window's screen rectangle as a PNG; false when it cannot be written.
bool SaveWindowPng(wxWindow& window, const std::string& path);
// Writes a picture drawn off screen as a PNG; false when it cannot be written.
bool SaveImagePng(const wxImage& image, const std::string& path);
// The folder screenshots of windows go to, ending in '/': $MEROVANE_SHOTS when set (a developer
// looking at the windows), else a folder in the test's temporary folder. Made when missing.
std::string ShotPath();
// A test's own frame (UTF-8 title), shown and painted.
wxFrame* ShowTestFrame(const char* title, const wxPoint& position, const wxSize& size);
// Destroys the frame if there is one, forgets it and lets the destruction happen.
void CloseTestFrame(wxFrame*& frame);
