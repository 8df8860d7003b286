#pragma once

#include <string>

struct _XDisplay;

// The cursor the screen shows, read from the X server itself (XFixes): what a user sees at the
// pointer, whatever the program believes it asked for. Connects to $DISPLAY, which a started
// session has set.
class CScreenCursor
{
public:
    CScreenCursor();
    ~CScreenCursor();
    CScreenCursor(const CScreenCursor&) = delete;
    CScreenCursor& operator=(const CScreenCursor&) = delete;

    // The name of the cursor shown now ("left_ptr", ...): the theme's name it was loaded by;
    // empty for a cursor without a name (the frames of an animated one) or without the server's
    // answer.
    std::string Name();
    // Whether the screen shows the cursor theme's cursor of this name ("watch"): by its name, or
    // by its picture, which for an animated cursor is one of the theme's frames.
    bool Shows(const std::string& themeName);

private:
    _XDisplay* m_display = nullptr;
    bool m_hasFixes = false;
};
