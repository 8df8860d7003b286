/*
 * Reads the pointer's cursor straight from the X server through XFixes and tells whether it is a
 * given theme cursor, first by name and otherwise by comparing its picture with the frames Xcursor
 * loads from a theme. The constructor opens the display and checks for XFixes once. If either step
 * failed, Name returns empty and Shows returns false rather than touching the display.
 */
#include "ScreenCursor.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace
{
// Whether the cursor's picture is the frame's, pixel for pixel.
bool SamePicture(const XFixesCursorImage& shown, const XcursorImage& frame)
{
    if (shown.width != frame.width || shown.height != frame.height || shown.xhot != frame.xhot ||
        shown.yhot != frame.yhot)
        return false;
    const int pixels = shown.width * shown.height;
    // XFixes hands back pixels as unsigned long, which may be 64 bits wide, so the mask keeps only
    // the low 32 bits that Xcursor's frame pixels hold.
    for (int i = 0; i < pixels; ++i)
        if ((shown.pixels[i] & 0xFFFFFFFFu) != frame.pixels[i])
            return false;
    return true;
}
}  // namespace

CScreenCursor::CScreenCursor() : m_display(XOpenDisplay(nullptr))
{
    int eventBase = 0;
    int errorBase = 0;
    m_hasFixes = m_display != nullptr && XFixesQueryExtension(m_display, &eventBase, &errorBase);
}

CScreenCursor::~CScreenCursor()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

std::string CScreenCursor::Name()
{
    if (!m_hasFixes)
        return {};
    XFixesCursorImage* image = XFixesGetCursorImage(m_display);
    if (image == nullptr)
        return {};
    std::string name = image->name != nullptr ? image->name : "";
    XFree(image);
    return name;
}

bool CScreenCursor::Shows(const std::string& themeName)
{
    if (!m_hasFixes)
        return false;
    XFixesCursorImage* image = XFixesGetCursorImage(m_display);
    if (image == nullptr)
        return false;
    bool shows = image->name != nullptr && themeName == image->name;
    // The theme the display names, else the toolkit's own.
    const char* themes[] = {XcursorGetTheme(m_display), "Adwaita", "default"};
    for (const char* theme : themes)
    {
        // Once a match is found, the remaining themes load nothing rather than ending the loop, so
        // the cursor image is still freed below.
        XcursorImages* frames =
            shows ? nullptr : XcursorLibraryLoadImages(themeName.c_str(), theme, XcursorGetDefaultSize(m_display));
        if (frames == nullptr)
            continue;
        for (int i = 0; i < frames->nimage && !shows; ++i)
            shows = SamePicture(*image, *frames->images[i]);
        XcursorImagesDestroy(frames);
    }
    XFree(image);
    return shows;
}
