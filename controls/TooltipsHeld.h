#pragma once

#include <vector>

class wxWindow;

// Holds off the tool tips of a window's controls while it lives, and takes down a tool tip of
// theirs shown now. A window made insensitive under another one (a preview or a dialog over the
// window whose command opened it) still shows its tool tips when the pointer moves over it, over
// the window in front, and a tool tip shown as its tool was clicked stays.
class CTooltipsHeld
{
public:
    explicit CTooltipsHeld(wxWindow* window);
    ~CTooltipsHeld();
    CTooltipsHeld(const CTooltipsHeld&) = delete;
    CTooltipsHeld& operator=(const CTooltipsHeld&) = delete;

private:
    // The toolkit's widgets whose tool tips were held off, each referenced until it has them back.
    std::vector<void*> m_held;
};
