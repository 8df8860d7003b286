/*
 * Maps menu ids to builders, builds a fresh menu on each load and pops it up at the mouse pointer.
 */
#include "controls/PopupMenu.h"

#include <map>

#include <wx/utils.h>

namespace
{
std::map<int, MenuBuilder>& Builders()
{
    // Built on first use, so registrations made during other static initialization find it ready.
    static std::map<int, MenuBuilder> builders;
    return builders;
}
}  // namespace

void RegisterMenu(int menuId, MenuBuilder build)
{
    Builders()[menuId] = std::move(build);
}

std::unique_ptr<wxMenu> LoadMenu(int menuId)
{
    const auto found = Builders().find(menuId);
    // An id registered with an empty builder counts as absent.
    if (found == Builders().end() || !found->second)
        return nullptr;
    return found->second();
}

bool TrackPopupMenuAtCursor(int menuId, wxWindow* owner)
{
    if (!owner)
        return false;
    const std::unique_ptr<wxMenu> menu = LoadMenu(menuId);
    if (!menu || menu->GetMenuItemCount() == 0)
        return false;
    // The owner says which commands have something to act on now (wxEVT_UPDATE_UI).
    menu->UpdateUI(owner->GetEventHandler());
    return owner->PopupMenu(menu.get(), owner->ScreenToClient(wxGetMousePosition()));
}
