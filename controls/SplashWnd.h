#pragma once

#include <wx/splash.h>

// A picture shown centred on the screen for a moment at start-up. It closes on its timer or on
// any key or mouse button pressed in the program (that press is used up). At most one is shown,
// and only while the splash screen is enabled.
class CSplashWnd : public wxSplashScreen
{
public:
    // No window shows a splash screen; the container picture stands in.
    static constexpr int kBitmapId = 153;
    static constexpr int kDisplayMilliseconds = 2000;

    static void EnableSplashScreen(bool enable);
    // The splash screen showing, null when none.
    static CSplashWnd* GetInstance() { return s_instance; }
    // Shows the picture unless the splash screen is disabled, already showing or the picture
    // is missing; the splash screen showing afterwards, or null.
    static CSplashWnd* ShowSplashScreen(wxWindow* parent, int bitmapId = kBitmapId,
                                        int milliseconds = kDisplayMilliseconds);

    ~CSplashWnd() override;

private:
    CSplashWnd(const wxBitmap& bitmap, int milliseconds, wxWindow* parent);
    int FilterEvent(wxEvent& event) override;

    static inline bool s_enabled = false;
    static inline CSplashWnd* s_instance = nullptr;
};
