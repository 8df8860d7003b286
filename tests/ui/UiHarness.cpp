#include "UiHarness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include "support/WaitScale.h"

void Settle(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool WaitFor(const std::function<bool()>& condition, int limitMilliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaledLimit(limitMilliseconds));
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Settle(10);
    }
    return true;
}

namespace
{
// Runs what is queued now, without waiting for time.
void RunPending()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int round = 0; loop && round < 1000 && (loop->Pending() || wxTheApp->HasPendingEvents()); ++round)
        loop->YieldFor(wxEVT_CATEGORY_ALL);
}

// True once the X server has mapped the window: GDK keeps it withdrawn until the map arrives.
bool IsMappedByServer(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    return gdkWindow && (gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

bool AllShownWindowsMapped()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window);
        if (topLevel && topLevel->IsShown() && !topLevel->IsBeingDeleted() && !IsMappedByServer(*topLevel))
            return false;
    }
    return true;
}
}  // namespace

bool WaitForSteady(const std::function<std::string()>& read, int limitMilliseconds)
{
    constexpr int kReadsThatAgree = 3;
    int agreeing = 0;
    std::string last = read();
    return WaitFor(
        [&] {
            gdk_display_sync(gdk_display_get_default());
            RunPending();
            const std::string now = read();
            agreeing = now == last ? agreeing + 1 : 0;
            last = now;
            return agreeing >= kReadsThatAgree;
        },
        limitMilliseconds);
}

void SettleAfterFirstShow()
{
    // The windows just shown are on screen once the server has mapped them; a round trip to the
    // server then brings every event it sent before (exposure, focus, configure), and painting
    // what they invalidated leaves each window drawn. The limit is far above any loaded run.
    WaitFor(AllShownWindowsMapped, 20000);
    for (int pass = 0; pass < 2; ++pass)
    {
        gdk_display_sync(gdk_display_get_default());
        RunPending();
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown() && !window->IsBeingDeleted())
                window->Update();
    }
    Settle(20);
}

wxImage GrabWindow(wxWindow& window)
{
    // Paints what is pending now and gives the display time to show it.
    window.Update();
    Settle(50);
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.GetSize(), 24);
    wxScreenDC screen;
    // The screen's surface keeps a copy of what was read before: mark it changed, or GTK 3
    // hands back the contents of an earlier grab.
    if (auto* context = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext()))
        cairo_surface_mark_dirty(cairo_get_target(context));
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool SaveWindowPng(wxWindow& window, const std::string& path)
{
    return SaveImagePng(GrabWindow(window), path);
}

bool SaveImagePng(const wxImage& image, const std::string& path)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Screenshots are looked at, not kept small: the fastest packing.
    wxImage copy = image;
    copy.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
    return copy.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

wxFrame* ShowTestFrame(const char* title, const wxPoint& position, const wxSize& size)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), position, size);
    frame->Show();
    SettleAfterFirstShow();
    return frame;
}

void CloseTestFrame(wxFrame*& frame)
{
    if (!frame)
        return;
    frame->Destroy();
    frame = nullptr;
    Settle(50);
}

std::string ShotPath()
{
    const char* chosen = std::getenv("MEROVANE_SHOTS");
    std::string folder = chosen && *chosen ? chosen : testing::TempDir() + "merovane-shots";
    if (folder.back() != '/')
        folder += '/';
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}
