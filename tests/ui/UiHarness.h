#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/event.h>
#include <wx/weakref.h>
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
// Lets events run until read gives the same value before and after a round trip to the display
// server and every event that brought, several times in a row: a size, a focus or a layout that
// holds rather than one caught on its way. False when none held within the limit (scaled).
bool WaitForSteady(const std::function<std::string()>& read, int limitMilliseconds = 20000);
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

// Counts the events of one type that reach these windows while it lives, those that counts takes
// (all when it is empty); the windows' own handlers still run. A test that checks that some input
// changed nothing first waits until the input has arrived: before, the check could not fail. A
// window may go before it does.
template <typename Event>
class CEventsSeen
{
public:
    CEventsSeen(const wxEventTypeTag<Event>& type, std::vector<wxWindow*> windows,
                std::function<bool(const Event&)> counts = {})
        : m_type(type), m_counts(std::move(counts))
    {
        for (wxWindow* window : windows)
        {
            window->Bind(m_type, &CEventsSeen::OnEvent, this);
            m_windows.emplace_back(window);
        }
    }
    ~CEventsSeen()
    {
        for (const wxWeakRef<wxWindow>& window : m_windows)
            if (window)
                window->Unbind(m_type, &CEventsSeen::OnEvent, this);
    }
    CEventsSeen(const CEventsSeen&) = delete;
    CEventsSeen& operator=(const CEventsSeen&) = delete;

    int Count() const { return m_count; }

private:
    void OnEvent(Event& event)
    {
        event.Skip();
        if (!m_counts || m_counts(event))
            ++m_count;
    }

    wxEventTypeTag<Event> m_type;
    std::vector<wxWeakRef<wxWindow>> m_windows;
    std::function<bool(const Event&)> m_counts;
    int m_count = 0;
};
