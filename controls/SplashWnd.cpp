/*
 * Tracks the one splash window in a static pointer: ShowSplashScreen returns it while set, and the
 * destructor clears it. FilterEvent looks at every event and closes the splash on the first key or
 * mouse-button press, swallowing that press.
 */
#include "controls/SplashWnd.h"

#include "controls/UiResources.h"

void CSplashWnd::EnableSplashScreen(bool enable)
{
    s_enabled = enable;
}

CSplashWnd* CSplashWnd::ShowSplashScreen(wxWindow* parent, int bitmapId, int milliseconds)
{
    // Disabled, or already showing: the current instance, possibly null, is returned and no second
    // window is made.
    if (!s_enabled || s_instance)
        return s_instance;
    const wxBitmap bitmap = LoadResBitmap(bitmapId);
    if (!bitmap.IsOk())
        return nullptr;
    s_instance = new CSplashWnd(bitmap, milliseconds, parent);
    return s_instance;
}

CSplashWnd::CSplashWnd(const wxBitmap& bitmap, int milliseconds, wxWindow* parent)
    : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, milliseconds, parent, wxID_ANY,
                     wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP)
{
}

CSplashWnd::~CSplashWnd()
{
    s_instance = nullptr;
}

int CSplashWnd::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool press = type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
                       type == wxEVT_MIDDLE_DOWN || type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN;
    if (!press)
        return Event_Skip;
    if (s_instance == this)
    {
        // Cleared before closing, so a further press that arrives before destruction only gets
        // swallowed and does not close the window again.
        s_instance = nullptr;
        Close(true);
    }
    return Event_Processed;
}
