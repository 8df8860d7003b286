#pragma once

#include <functional>
#include <memory>

#include <wx/menu.h>
#include <wx/window.h>

// Context menus are built in code and known by their menu ids: each window registers the
// builder of its menus once, and opens them by id.
using MenuBuilder = std::function<std::unique_ptr<wxMenu>()>;

// Replaces any builder registered under the same id.
void RegisterMenu(int menuId, MenuBuilder build);
// A new copy of the menu; null when no menu has that id.
std::unique_ptr<wxMenu> LoadMenu(int menuId);

// Opens the menu at the mouse pointer; the chosen command reaches owner as wxEVT_MENU with the
// item's id. An item the owner disables in answer to its wxEVT_UPDATE_UI is shown greyed. Nothing happens (false) without an owner or a menu with items.
bool TrackPopupMenuAtCursor(int menuId, wxWindow* owner);
