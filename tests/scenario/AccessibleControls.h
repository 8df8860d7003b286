#pragma once

#include <optional>
#include <string>
#include <vector>

// A rectangle on the screen, in pixels.
struct CScreenRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

// One control of a window as the accessibility bus describes it: its role ("push button",
// "label", "text", "menu item", ...), its name (a button's or label's text) and where it is.
struct CControl
{
    std::string role;
    std::string name;
    CScreenRect rect;
};

// The program's windows as GTK publishes them on the accessibility bus of the session the test
// started: the way a test finds a control by what it says, not by where it was last time.
// The first question connects the test to the bus. From then on GTK tells the bus of every change
// to the program's windows, as it does for a screen reader.
namespace AccessibleControls
{
// The names (titles) of the application's top-level windows.
std::vector<std::string> WindowNames(const std::string& application);
// Every control under the top-level window with this name; empty when there is none. Controls
// that are not on the screen (items of closed menus) are left out.
std::vector<CControl> Of(const std::string& application, const std::string& windowName);
// Whether the first control on the screen with that role and name in the window takes input (a
// menu item or button that is not greyed); false when there is none.
bool IsEnabled(const std::string& application, const std::string& windowName, const std::string& role,
               const std::string& name);
// The control of the window that has the keyboard (its focused state); nothing when the window
// has none the bus describes (a wx tree or grid window tells nothing).
std::optional<CControl> Focused(const std::string& application, const std::string& windowName);
}  // namespace AccessibleControls

// The nth control with this role and name; nothing when there are fewer. A copy, so that it
// outlives the list it was found in (often a temporary).
std::optional<CControl> FindControl(const std::vector<CControl>& controls, const std::string& role,
                                    const std::string& name, int nth = 0);
// The control of that role nearest to the right of the label with that text, on its line: an
// edit or button is found by the label a user reads beside it.
std::optional<CControl> ControlRightOf(const std::vector<CControl>& controls, const std::string& label,
                                       const std::string& role);
