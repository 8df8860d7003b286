#pragma once

#include <string>

#include <wx/string.h>

// The commands of the program's menus and toolbar by their resource numbers. The framework's
// standard commands (57344 and up) run as wx's stock ids, which wx's own windows know (a menu
// item id stays below 32767); the program's own (32768 to 49150) through CommandId(). The string
// table keeps every command's prompt and tool tip under its resource number.
namespace MenuCommand
{
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kPrintSetup = 57606;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kRecentFile1 = 57616;
constexpr int kRecentFileCount = 4;
constexpr int kArrangeIcons = 57649;
constexpr int kCascade = 57650;
constexpr int kTileHorizontal = 57651;
constexpr int kTileVertical = 57652;
constexpr int kAbout = 57664;
constexpr int kExit = 57665;
constexpr int kToolBar = 59392;
constexpr int kStatusBar = 59393;
constexpr int kSolve = 32793;
constexpr int kSettings = 32837;
constexpr int kExcelExport = 32843;
constexpr int kExcelImport = 32846;
}  // namespace MenuCommand

// The task windows listed at the end of the 窗口 menu, in the order of their tabs: item i carries
// WindowListItemId(i), for i below kWindowListSize.
constexpr int kWindowListSize = 32;
int WindowListItemId(int index);
// The index of a window-list item id; -1 for any other id.
int WindowListIndex(int wxId);

// The wx id a menu item or tool of the command carries.
int MenuCommandId(int resourceId);

// The command's status-bar prompt (its string-table text before the line break) and its tool tip
// (the text after it; empty when there is none).
wxString CommandPrompt(int resourceId);
wxString CommandToolTip(int resourceId);
