/*
 * Maps the program's command resource numbers to the wx ids of menu items and tools, and reads the
 * commands' prompts from the string table. Numbers listed in kStockCommands get wx stock ids, the
 * two bar toggles and the window list take a block of ids just below commandWxBase, and every
 * other number goes through CommandId. A command's string-table text holds its status prompt and
 * its tool tip, split at the first line break.
 */
#include "app/MenuCommands.h"

#include "controls/CommandId.h"
#include "platform/StringTable.h"

namespace
{
struct CStockCommand
{
    int resourceId;
    int wxId;
};

// Toolbar and status-bar toggles have no stock id: they take two ids just below the band of
// the program's own commands.
constexpr int kToolBarToggleId = commandWxBase - 2;
constexpr int kStatusBarToggleId = commandWxBase - 1;
// The window list takes the ids below those two.
constexpr int kFirstWindowListId = kToolBarToggleId - kWindowListSize;

constexpr CStockCommand kStockCommands[] = {
    {MenuCommand::kFileNew, wxID_NEW},
    {MenuCommand::kFileOpen, wxID_OPEN},
    {MenuCommand::kFileClose, wxID_CLOSE},
    {MenuCommand::kFileSave, wxID_SAVE},
    {MenuCommand::kFileSaveAs, wxID_SAVEAS},
    {MenuCommand::kPrintSetup, wxID_PRINT_SETUP},
    {MenuCommand::kPrint, wxID_PRINT},
    {MenuCommand::kPrintPreview, wxID_PREVIEW},
    {MenuCommand::kRecentFile1, wxID_FILE1},
    {MenuCommand::kRecentFile1 + 1, wxID_FILE2},
    {MenuCommand::kRecentFile1 + 2, wxID_FILE3},
    {MenuCommand::kRecentFile1 + 3, wxID_FILE4},
    {MenuCommand::kArrangeIcons, wxID_MDI_WINDOW_ARRANGE_ICONS},
    {MenuCommand::kCascade, wxID_MDI_WINDOW_CASCADE},
    {MenuCommand::kTileHorizontal, wxID_MDI_WINDOW_TILE_HORZ},
    {MenuCommand::kTileVertical, wxID_MDI_WINDOW_TILE_VERT},
    {MenuCommand::kAbout, wxID_ABOUT},
    {MenuCommand::kExit, wxID_EXIT},
    {MenuCommand::kToolBar, kToolBarToggleId},
    {MenuCommand::kStatusBar, kStatusBarToggleId},
};

wxString PromptPart(int resourceId, bool toolTip)
{
    const std::string text = LoadResString(resourceId);
    const std::size_t lineBreak = text.find('\n');
    // Text with no line break is all prompt, and the command has no tool tip.
    if (lineBreak == std::string::npos)
        return toolTip ? wxString() : wxString::FromUTF8(text);
    // Only the first line break splits the text; any later one stays inside the tool tip.
    return wxString::FromUTF8(toolTip ? text.substr(lineBreak + 1) : text.substr(0, lineBreak));
}
}  // namespace

int WindowListItemId(int index)
{
    return kFirstWindowListId + index;
}

int WindowListIndex(int wxId)
{
    const int index = wxId - kFirstWindowListId;
    // The toolbar toggle's id, commandWxBase - 2, gives index 32 here and so -1.
    return index >= 0 && index < kWindowListSize ? index : -1;
}

int MenuCommandId(int resourceId)
{
    // A linear search of the table; a number not in it falls through to CommandId.
    for (const CStockCommand& command : kStockCommands)
    {
        if (command.resourceId == resourceId)
            return command.wxId;
    }
    return CommandId(resourceId);
}

wxString CommandPrompt(int resourceId)
{
    return PromptPart(resourceId, false);
}

wxString CommandToolTip(int resourceId)
{
    return PromptPart(resourceId, true);
}
