/*
 * Opens the task window's Excel import as far as the file dialog: a menu and then its item are
 * clicked, the dialog is awaited until it has the focus, and the path is typed into its location
 * field. Each failed step is reported through gtest and gives an empty result, so callers can
 * assert on has_value.
 */
#include "ImportSteps.h"

#include <gtest/gtest.h>

namespace
{
// Clicks a menu of the task window, then its item.
bool ChooseMenuItem(CScenarioSession& session, const std::string& menu, const std::string& item)
{
    const std::optional<CControl> top = session.WaitForControl(kFirstTaskTitle, "menu", menu);
    // No failure is reported here; the caller names the missing menu item.
    if (!top)
        return false;
    session.Click(*top);
    const std::optional<CControl> next = session.WaitForControl(kFirstTaskTitle, "menu item", item);
    if (!next)
        return false;
    session.Click(*next);
    return true;
}

// The window once it has the focus.
std::optional<WindowId> WaitForActive(CScenarioSession& session, const std::string& title)
{
    const std::optional<WindowId> window = session.WaitForWindow(title);
    if (!window)
    {
        ADD_FAILURE() << "no window " << title;
        return std::nullopt;
    }
    // Keys go to the active window, so typing before the dialog has the focus would miss it.
    if (!WaitUntil([&] { return session.ActiveWindow() == *window; }))
    {
        ADD_FAILURE() << "the window " << title << " never had the focus";
        return std::nullopt;
    }
    return window;
}
}  // namespace

std::optional<WindowId> TypeInImportFileDialog(CScenarioSession& session, const std::string& path)
{
    if (!ChooseMenuItem(session, "Excel", "导入..."))
    {
        ADD_FAILURE() << "no Excel > 导入... menu item";
        return std::nullopt;
    }
    const std::optional<WindowId> fileDialog = WaitForActive(session, "打开");
    if (!fileDialog)
        return std::nullopt;
    session.Key("ctrl+l");
    session.Type(path);
    // Return is left to the caller, which confirms the path itself.
    return fileDialog;
}
