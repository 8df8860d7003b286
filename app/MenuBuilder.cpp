/*
 * Builds the program's wx menu bars from lists of command numbers and UTF-8 labels, and keeps two
 * lists inside those menus current. BuildMenuBar picks the main bar or a task bar, with or without
 * Excel import, by menu resource number; each item takes its id from MenuCommandId and its help
 * text from CommandPrompt. FindWindowMenu finds a task bar's 窗口 menu by title for ShowWindowList,
 * and ShowRecentFiles works on the file menu kept in CBuiltMenu. Both list functions first remove
 * their old items and separator, so either can run again on the same menu.
 */
#include "app/MenuBuilder.h"

#include <algorithm>
#include <initializer_list>

#include <wx/menu.h>

#include "app/MenuCommands.h"

namespace
{
using namespace MenuCommand;

// One entry of a menu: a command with its label, a separator (command 0) or a submenu.
struct CEntry
{
    int command;
    const char* label;
};
constexpr CEntry kSeparator{0, ""};
// FindWindowMenu searches the bar for this exact title, so the task bar must be given this same
// string for its 窗口 menu to be found.
constexpr const char* kWindowMenuTitle = "窗口(&W)";

wxMenu* MakeMenu(std::initializer_list<CEntry> entries)
{
    auto menu = new wxMenu;
    for (const CEntry& entry : entries)
    {
        if (entry.command == 0)
        {
            menu->AppendSeparator();
            continue;
        }
        const wxString label = wxString::FromUTF8(entry.label);
        const int id = MenuCommandId(entry.command);
        // Only the two bar toggles are check items, so their tick can show whether the toolbar or
        // status bar is on.
        if (entry.command == kToolBar || entry.command == kStatusBar)
            menu->AppendCheckItem(id, label, CommandPrompt(entry.command));
        else
            menu->Append(id, label, CommandPrompt(entry.command));
    }
    return menu;
}

// A task bar uses this twice, in 查看 and as the 窗口 menu's 查看 submenu, so each toggle appears twice
// with the same id.
wxMenu* MakeViewMenu()
{
    return MakeMenu({{kToolBar, "工具栏"}, {kStatusBar, "状态栏"}});
}

void AppendSubMenu(wxMenuBar& bar, wxMenu* menu, const char* title)
{
    bar.Append(menu, wxString::FromUTF8(title));
}

CBuiltMenu BuildMainMenu()
{
    CBuiltMenu built;
    built.bar = new wxMenuBar;
    // The file menu is kept in CBuiltMenu so ShowRecentFiles can later insert the recent files
    // just before Exit.
    built.fileMenu = MakeMenu({{kFileNew, "新建\tCtrl+N"}, {kFileOpen, "打开...\tCtrl+O"}, kSeparator,
                               {kPrintSetup, "打印设置..."}, kSeparator, {kExit, "退出"}});
    AppendSubMenu(*built.bar, built.fileMenu, "文件(&F)");
    wxMenu* view = MakeViewMenu();
    view->AppendSeparator();
    view->Append(MenuCommandId(kSettings), wxString::FromUTF8("设置..."), CommandPrompt(kSettings));
    AppendSubMenu(*built.bar, view, "查看(&V)");
    AppendSubMenu(*built.bar, MakeMenu({{kAbout, "关于 Merovane..."}}), "帮助(&H)");
    return built;
}

CBuiltMenu BuildTaskMenu(bool withImport)
{
    CBuiltMenu built;
    built.bar = new wxMenuBar;
    built.fileMenu = MakeMenu({{kFileNew, "新建\tCtrl+N"}, {kFileOpen, "打开...\tCtrl+O"}, {kFileClose, "关闭"},
                               {kFileSave, "保存\tCtrl+S"}, {kFileSaveAs, "另存为..."}, kSeparator,
                               {kPrint, "打印...\tCtrl+P"}, {kPrintPreview, "打印预览"},
                               {kPrintSetup, "打印设置..."}, kSeparator, {kExit, "退出"}});
    AppendSubMenu(*built.bar, built.fileMenu, "文件(&F)");
    // A top-level command: a menu of its own with the one item, as GTK menu bars hold menus only.
    AppendSubMenu(*built.bar, MakeMenu({{kSolve, "求解"}}), "求解(&Q)");

    // The view, export and print items of this menu use the program's own numbers; none is in the
    // stock table, so MenuCommandId passes them to CommandId.
    auto plan = new wxMenu;
    plan->AppendSubMenu(MakeMenu({{32809, "前视图"}, {32815, "后视图"}, {32814, "左视图"}, {32813, "右视图"},
                                  {32811, "顶视图"}, {32816, "底视图"}}),
                        wxString::FromUTF8("正面图"));
    plan->AppendSubMenu(MakeMenu({{32817, "前右视图"}, {32818, "前左视图"}, {32819, "后右视图"}, {32820, "后左视图"}}),
                        wxString::FromUTF8("斜面图"));
    plan->AppendSubMenu(MakeMenu({{32826, "图片..."}, {32827, "剪贴板"}}), wxString::FromUTF8("导出"));
    // These print items carry the same ids as those in the 文件 menu, so both places run the same
    // command.
    plan->AppendSubMenu(MakeMenu({{kPrint, "打印..."}, {kPrintPreview, "打印预览"}, {kPrintSetup, "打印设置..."}}),
                        wxString::FromUTF8("打印"));
    AppendSubMenu(*built.bar, plan, "装柜方案(&P)");

    // Only the many-goods and open-quantity menus ask for the import item.
    if (withImport)
        AppendSubMenu(*built.bar, MakeMenu({{kExcelExport, "导出..."}, {kExcelImport, "导入..."}}), "Excel");
    else
        AppendSubMenu(*built.bar, MakeMenu({{kExcelExport, "导出..."}}), "Excel");

    wxMenu* view = MakeViewMenu();
    view->AppendSeparator();
    view->Append(MenuCommandId(kSettings), wxString::FromUTF8("设置..."), CommandPrompt(kSettings));
    AppendSubMenu(*built.bar, view, "查看(&V)");

    auto window = new wxMenu;
    window->AppendSubMenu(MakeViewMenu(), wxString::FromUTF8("查看"));
    window->AppendSeparator();
    for (const CEntry& entry : {CEntry{kCascade, "层叠"}, CEntry{kTileHorizontal, "横向平铺"},
                                CEntry{kTileVertical, "纵向平铺"}, CEntry{kArrangeIcons, "排列图标"}})
        window->Append(MenuCommandId(entry.command), wxString::FromUTF8(entry.label), CommandPrompt(entry.command));
    AppendSubMenu(*built.bar, window, kWindowMenuTitle);
    AppendSubMenu(*built.bar, MakeMenu({{kAbout, "关于 Merovane..."}}), "帮助(&H)");
    return built;
}
}  // namespace

CBuiltMenu BuildMenuBar(int menuId)
{
    switch (menuId)
    {
    case MenuId::kMain:
        return BuildMainMenu();
    case MenuId::kManyGoods:
    case MenuId::kOpenQuantity:
        return BuildTaskMenu(true);
    case MenuId::kSingleGoods:
    case MenuId::kVolumeRatio:
        return BuildTaskMenu(false);
    // An unknown number gives an empty CBuiltMenu whose bar and file menu are null.
    default:
        return {};
    }
}

wxMenu* FindWindowMenu(wxMenuBar& bar)
{
    const int index = bar.FindMenu(wxString::FromUTF8(kWindowMenuTitle));
    return index == wxNOT_FOUND ? nullptr : bar.GetMenu(static_cast<size_t>(index));
}

void ShowWindowList(wxMenu& windowMenu, const std::vector<wxString>& titles, int current)
{
    // The old list, and the separator before it.
    bool listed = false;
    // Old items are found by id, not position, so each of the kWindowListSize possible items is
    // looked for even when fewer were shown.
    for (int i = 0; i < kWindowListSize; ++i)
    {
        if (wxMenuItem* item = windowMenu.FindChildItem(WindowListItemId(i)))
        {
            windowMenu.Destroy(item);
            listed = true;
        }
    }
    // A trailing separator is removed only when an old list was found, since it is then the one
    // the list appended before itself.
    const size_t count = windowMenu.GetMenuItemCount();
    if (listed && count > 0 && windowMenu.FindItemByPosition(count - 1)->IsSeparator())
        windowMenu.Destroy(windowMenu.FindItemByPosition(count - 1));
    if (titles.empty())
        return;
    windowMenu.AppendSeparator();
    // With 40 task windows only the first 32 are listed.
    const size_t shown = std::min<size_t>(titles.size(), kWindowListSize);
    for (size_t i = 0; i < shown; ++i)
    {
        wxString label = titles[i];
        // An ampersand in a title is doubled so that it shows as itself instead of marking a
        // mnemonic.
        label.Replace(wxASCII_STR("&"), wxASCII_STR("&&"));
        // The first nine are chosen by their digit, as the recent files are.
        if (i < 9)
            label = wxString::Format(wxASCII_STR("&%d %s"), static_cast<int>(i) + 1, label);
        wxMenuItem* item = windowMenu.AppendCheckItem(WindowListItemId(static_cast<int>(i)), label);
        // A current of -1, or one past the listed items, leaves every item unchecked.
        item->Check(static_cast<int>(i) == current);
    }
}

void ShowRecentFiles(wxMenu& fileMenu, const std::vector<wxString>& files)
{
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        if (wxMenuItem* item = fileMenu.FindChildItem(MenuCommandId(kRecentFile1 + i)))
            fileMenu.Destroy(item);
    }
    const int exitId = MenuCommandId(kExit);
    // Positions shift as items are destroyed, so Exit's position is looked up afresh each time; if
    // Exit is not found the index stays 0.
    auto exitIndex = [&] {
        size_t index = 0;
        fileMenu.FindChildItem(exitId, &index);
        return index;
    };
    // The list's own separator stays behind when its files went.
    if (size_t index = exitIndex(); index >= 2 && fileMenu.FindItemByPosition(index - 1)->IsSeparator() &&
                                    fileMenu.FindItemByPosition(index - 2)->IsSeparator())
        fileMenu.Destroy(fileMenu.FindItemByPosition(index - 1));
    if (files.empty())
        return;
    // Example: with New, Open, separator, Print Setup, separator, Exit, Exit sits at 5; three
    // files go to 5, 6 and 7, their separator to 8, and Exit moves to 9.
    size_t position = exitIndex();
    const size_t count = std::min<size_t>(files.size(), kRecentFileCount);
    for (size_t i = 0; i < count; ++i)
    {
        wxString label = files[i];
        label.Replace(wxASCII_STR("&"), wxASCII_STR("&&"));
        const int resourceId = kRecentFile1 + static_cast<int>(i);
        fileMenu.Insert(position++, MenuCommandId(resourceId), wxString::Format(wxASCII_STR("&%d %s"), static_cast<int>(i) + 1, label),
                        CommandPrompt(resourceId));
    }
    fileMenu.InsertSeparator(position);
}
