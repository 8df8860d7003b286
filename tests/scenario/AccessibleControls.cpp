/*
 * Asks the AT-SPI accessibility bus about the top-level windows of an application, found by its
 * name, and about the controls under them. ForEachWindow connects once and hands each of that
 * application's windows to a visitor. Walk goes through a window depth first, building a CControl
 * from each child's role, name and screen extents, and stops once the visitor returns false. Of,
 * IsEnabled and Focused stop trying further windows of the same name once they have a result.
 * FindControl and ControlRightOf only search a list already gathered and never touch the bus.
 */
#include "AccessibleControls.h"

#include <cstdlib>
#include <functional>
#include <limits>

#include <atspi/atspi.h>

namespace
{
// Strings the bus hands out belong to the caller.
std::string Take(gchar* text)
{
    // A null text becomes an empty string; the text is freed once copied, so callers only ever
    // hold the std::string.
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

std::string NameOf(AtspiAccessible* object)
{
    GError* error = nullptr;
    std::string name = Take(atspi_accessible_get_name(object, &error));
    // A failed call leaves an empty name, and clearing the error lets the next call start with a
    // null GError.
    g_clear_error(&error);
    return name;
}

std::string RoleOf(AtspiAccessible* object)
{
    GError* error = nullptr;
    std::string role = Take(atspi_accessible_get_role_name(object, &error));
    g_clear_error(&error);
    return role;
}

CScreenRect RectOf(AtspiAccessible* object)
{
    CScreenRect rect;
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    // Without a component interface the rect stays all zero, which IsEmpty counts as empty, so
    // Walk does not visit the control.
    if (component == nullptr)
        return rect;
    GError* error = nullptr;
    if (AtspiRect* extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error))
    {
        rect = {extents->x, extents->y, extents->width, extents->height};
        g_free(extents);
    }
    g_clear_error(&error);
    // The interface is a reference of its own and is released whether or not the extents came
    // back.
    g_object_unref(component);
    return rect;
}

// Calls visit on each child; children are released after the call.
void ForEachChild(AtspiAccessible* object, const std::function<void(AtspiAccessible*)>& visit)
{
    GError* error = nullptr;
    const int count = atspi_accessible_get_child_count(object, &error);
    g_clear_error(&error);
    // A count of zero or less, as a failed call gives, visits nothing.
    for (int i = 0; i < count; ++i)
    {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, &error);
        // Cleared on each pass, because a GError must be null again before the next call may set
        // it.
        g_clear_error(&error);
        if (child == nullptr)
            continue;
        visit(child);
        // The child is released right after its visit, so a visitor must not keep the pointer.
        g_object_unref(child);
    }
}

void ForEachWindow(const std::string& application, const std::function<void(AtspiAccessible*)>& visit)
{
    // The static runs atspi_init once per process; a failed start is remembered, and every later
    // call then visits nothing.
    static const bool connected = atspi_init() >= 0;
    if (!connected)
        return;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    ForEachChild(desktop, [&](AtspiAccessible* app) {
        // Applications match by exact name, and each match's children are its top-level windows.
        if (NameOf(app) == application)
            ForEachChild(app, visit);
    });
    g_object_unref(desktop);
}

// Visits every control on the screen under the object, depth first, until visit says to stop.
bool Walk(AtspiAccessible* object, const std::function<bool(AtspiAccessible*, const CControl&)>& visit, int depth)
{
    // Far deeper than any window of the program: a guard against a cycle in a broken tree.
    if (depth > 40)
        return true;
    bool goOn = true;
    ForEachChild(object, [&](AtspiAccessible* child) {
        // ForEachChild cannot break off, so once goOn is false the remaining siblings are passed
        // over here.
        if (!goOn)
            return;
        CControl control{RoleOf(child), NameOf(child), RectOf(child)};
        // Hidden controls report a place far off the screen.
        if (!control.rect.IsEmpty() && control.rect.x > -10000 && control.rect.y > -10000)
            goOn = visit(child, control);
        // Children are walked even when their parent was skipped: a container at x = -20000 is not
        // visited, but a child with a rect on the screen still is.
        if (goOn)
            goOn = Walk(child, visit, depth + 1);
    });
    return goOn;
}
}  // namespace

std::vector<std::string> AccessibleControls::WindowNames(const std::string& application)
{
    std::vector<std::string> names;
    ForEachWindow(application, [&](AtspiAccessible* window) { names.push_back(NameOf(window)); });
    return names;
}

std::vector<CControl> AccessibleControls::Of(const std::string& application, const std::string& windowName)
{
    std::vector<CControl> controls;
    ForEachWindow(application, [&](AtspiAccessible* window) {
        // A matching window that yields no controls lets a later window of the same name be tried.
        if (controls.empty() && NameOf(window) == windowName)
            Walk(window, [&](AtspiAccessible*, const CControl& control) {
                controls.push_back(control);
                return true;
            }, 0);
    });
    return controls;
}

bool AccessibleControls::IsEnabled(const std::string& application, const std::string& windowName,
                                   const std::string& role, const std::string& name)
{
    bool enabled = false;
    bool found = false;
    ForEachWindow(application, [&](AtspiAccessible* window) {
        if (found || NameOf(window) != windowName)
            return;
        Walk(window, [&](AtspiAccessible* object, const CControl& control) {
            if (control.role != role || control.name != name)
                return true;
            found = true;
            // With no state set the control still counts as found, and enabled stays false.
            if (AtspiStateSet* states = atspi_accessible_get_state_set(object))
            {
                enabled = atspi_state_set_contains(states, ATSPI_STATE_SENSITIVE);
                g_object_unref(states);
            }
            return false;
        }, 0);
    });
    return enabled;
}

std::optional<CControl> AccessibleControls::Focused(const std::string& application, const std::string& windowName)
{
    std::optional<CControl> focused;
    ForEachWindow(application, [&](AtspiAccessible* window) {
        if (focused || NameOf(window) != windowName)
            return;
        Walk(window, [&](AtspiAccessible* object, const CControl& control) {
            if (AtspiStateSet* states = atspi_accessible_get_state_set(object))
            {
                if (atspi_state_set_contains(states, ATSPI_STATE_FOCUSED))
                    focused = control;
                g_object_unref(states);
            }
            // The first focused control in depth-first order wins.
            return !focused;
        }, 0);
    });
    return focused;
}

std::optional<CControl> FindControl(const std::vector<CControl>& controls, const std::string& role,
                                    const std::string& name, int nth)
{
    for (const CControl& control : controls)
    {
        // Only matches count down: with nth 1, the first match compares 1 and the second compares
        // 0 and is returned.
        if (control.role == role && control.name == name && nth-- == 0)
            return control;
    }
    return std::nullopt;
}

std::optional<CControl> ControlRightOf(const std::vector<CControl>& controls, const std::string& label,
                                       const std::string& role)
{
    const std::optional<CControl> text = FindControl(controls, "label", label);
    if (!text)
        return std::nullopt;
    const CControl* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const CControl& control : controls)
    {
        // The label's centre must fall within the control's height, for example a label at y 100
        // of height 20 (centre 110) against a control spanning 100 to 124.
        const bool onTheLine = control.rect.y <= text->rect.CentreY() && text->rect.CentreY() < control.rect.Bottom();
        const int distance = control.rect.x - text->rect.Right();
        // A control that overlaps the label or lies left of it gives a negative distance and is
        // refused; with equal distances, the first in the list is kept.
        if (control.role == role && onTheLine && distance >= 0 && distance < nearestDistance)
        {
            nearest = &control;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return std::nullopt;
    return *nearest;
}
