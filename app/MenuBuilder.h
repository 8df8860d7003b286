#pragma once

#include <vector>

#include <wx/string.h>

class wxMenu;
class wxMenuBar;

// The program's menus, by resource number: 128 while no task is open, one per kind of task
// (103 many goods, 104 single goods, 169 volume ratio, 172 open quantity). Every item carries its
// command's prompt as help text, which the frame shows in its status bar.
namespace MenuId
{
constexpr int kMain = 128;
constexpr int kManyGoods = 103;
constexpr int kSingleGoods = 104;
constexpr int kVolumeRatio = 169;
constexpr int kOpenQuantity = 172;
}  // namespace MenuId

struct CBuiltMenu
{
    wxMenuBar* bar = nullptr;
    wxMenu* fileMenu = nullptr;  // where the recent files are listed
};

// Nothing for an unknown number.
CBuiltMenu BuildMenuBar(int menuId);

// The 窗口 menu of a task window's menu bar; nullptr when the bar has none.
wxMenu* FindWindowMenu(wxMenuBar& bar);

// Lists the task windows (their titles, in the order of their tabs) at the end of a 窗口 menu,
// after a separator of their own, the current one checked; the old list goes. Windows beyond
// kWindowListSize are not listed.
void ShowWindowList(wxMenu& windowMenu, const std::vector<wxString>& titles, int current);

// Lists the recent files (full paths, newest first) in a file menu, between the separator
// before Exit and a separator of their own; the old list goes.
void ShowRecentFiles(wxMenu& fileMenu, const std::vector<wxString>& files);
