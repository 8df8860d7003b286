#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImportSteps.h"
#include "ScenarioSession.h"
#include "ScreenCursor.h"
#include "support/ZipParts.h"

namespace
{
// A sound workbook that takes the reader a while: 900 rows (the import reads fewer than 1000) of
// 20 cells, each a text of 1400 characters of its own: 24 MB of text, within what an import takes.
void WriteLongWorkbook(const std::string& path)
{
    std::string sheet;
    std::string strings;
    int index = 0;
    for (int r = 1; r <= 900; ++r)
    {
        const std::string row = std::to_string(r);
        sheet += "<row r=\"" + row + "\">";
        for (int c = 1; c <= 20; ++c, ++index)
        {
            sheet += "<c r=\"" + std::string(1, static_cast<char>('A' + c - 1)) + row + "\" t=\"s\"><v>" +
                     std::to_string(index) + "</v></c>";
            std::string text = "纸箱 " + std::to_string(index) + " ";
            text += std::string(1400 - text.size(), static_cast<char>('a' + index % 26));
            strings += "<si><t>" + text + "</t></si>";
        }
        sheet += "</row>";
    }
    WriteZipParts(path, MinimalWorkbook(sheet, strings));
}
}  // namespace

// The cursor on the screen, not the program's busy count: once the file dialog closes over the
// task window, the pointer rests on the window and shows the busy cursor while the workbook is
// read, until the format dialog comes.
TEST(ImportBusyCursorScenarioTest, TheBusyCursorShowsOnScreenWhileABigWorkbookIsRead)
{
    CScenarioSession session;
    WriteLongWorkbook(session.File("home/goods.xlsx"));
    const auto frame = StartFirstTask(session);
    ASSERT_TRUE(frame.has_value());
    CScreenCursor cursor;
    const CScreenRect frameRect = session.RectOf(*frame);
    session.MoveTo(frameRect.CentreX(), frameRect.CentreY());
    std::string idle;
    ASSERT_TRUE(WaitUntil([&] { return !(idle = cursor.Name()).empty(); })) << "the server names no cursor";
    EXPECT_FALSE(cursor.Shows("watch"));

    // The pointer stays where it was: over the file dialog now, over the task window once the
    // dialog is gone.
    const auto fileDialog = TypeInImportFileDialog(session, session.File("home/goods.xlsx"));
    ASSERT_TRUE(fileDialog.has_value());
    session.Shot("file-dialog");
    const std::optional<CControl> open = session.WaitForControl("打开", "push button", "打开");
    ASSERT_TRUE(open.has_value());
    session.Click(*open);

    // Asked of the X server, not of the program, which answers nothing while it reads.
    bool busySeen = false;
    std::set<std::string> seen;
    const bool formatShown = WaitUntil(
        [&] {
            bool fileDialogShown = false;
            bool formatDialogShown = false;
            for (WindowId window : session.Stacking())
            {
                fileDialogShown = fileDialogShown || window == *fileDialog;
                formatDialogShown = formatDialogShown || session.TitleOf(window) == kImportDialog;
            }
            if (!fileDialogShown)
            {
                busySeen = busySeen || cursor.Shows("watch");
                seen.insert(cursor.Name());
            }
            return busySeen || formatDialogShown;
        },
        120000);
    session.Shot("while-reading");
    std::string names;
    for (const std::string& name : seen)
        names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("(none)") : name);
    EXPECT_TRUE(busySeen) << "cursors seen while reading: " << names;
    ASSERT_TRUE(formatShown);
    ASSERT_TRUE(session.WaitForWindow(kImportDialog).has_value());
    // Once the reading is done the dialog takes input with the ordinary cursor.
    EXPECT_TRUE(WaitUntil([&] { return !cursor.Shows("watch"); }));
    session.Shot("format-dialog");
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForNoWindow(kImportDialog));
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
