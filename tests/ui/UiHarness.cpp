#include "UiHarness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>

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
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Settle(10);
    }
    return true;
}

void SettleAfterFirstShow()
{
    Settle(500);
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
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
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
