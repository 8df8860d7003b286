#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ScenarioSession.h"
#include "Element/BoxData.h"
#include "Element/BoxList.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "presentation/Colour.h"
#include "presentation/ExcelBook.h"
#include "support/FileBytesFixtures.h"

namespace
{
constexpr const char* kChooseMode = kChooseModeTitle;
constexpr const char* kMainTitle = "Merovane";
constexpr const char* kFirstTask = "Merovane - 装柜方案1";
constexpr const char* kGoodsDialog = "货物详细信息";
constexpr const char* kImportFormat = "指定导入格式";
constexpr const char* kColumnPick = "选择项目";
constexpr CRgb kRed{255, 0, 0};    // palette cell 16
constexpr CRgb kBlue{0, 0, 255};   // palette cell 13

// The goods record of that name in a catalogue file, as the program saved it.
std::optional<CBoxData> SavedGoods(const std::string& catalogue, const std::string& name)
{
    CDatabase database;
    if (!OpenCatalogue(database, catalogue))
        return std::nullopt;
    CBoxList list;
    CBoxTable table(list, database);
    table.SetQuery("");
    std::optional<CBoxData> found;
    for (int i = 0; i < list.GetSize(); ++i)
    {
        if (list[i].NAME == name)
            found = list[i];
    }
    database.Close();
    return found;
}

// Each test starts the real program under a window manager and checks what a user sees.
class ScenarioTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(session.Start()); }

    // Whatever the test did, the program wrote no toolkit criticals, assertions or debug lines.
    // A failed test leaves a picture of the screen and the windows' controls as it failed.
    void TearDown() override
    {
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
        if (!HasFailure())
            return;
        session.ShowFailedScene();
    }

    // The choose-mode dialog every start without a file opens, once it has the focus.
    WindowId ActiveChooseModeDialog()
    {
        const auto dialog = session.WaitForWindow(kChooseMode);
        if (!dialog || !WaitUntil([&] { return session.ActiveWindow() == *dialog; }))
        {
            ADD_FAILURE() << "no active choose-mode dialog";
            return 0;
        }
        return *dialog;
    }

    bool AnswerChooseMode(int rows) { return ::AnswerChooseMode(session, rows); }

    // Starts a many-goods task from the choose-mode dialog the start opens.
    bool NewManyGoodsTask() { return AnswerChooseMode(0) && session.WaitForWindow(kFirstTask).has_value(); }

    // The goods page's 新建 (the toolbar's comes first) opens the goods dialog on a new record.
    bool OpenNewGoodsDialog()
    {
        std::optional<CControl> newGoods;
        const auto found = [&] {
            return (newGoods = FindControl(session.Controls(kFirstTask), "push button", "新建", 1)).has_value();
        };
        if (!WaitUntil(found))
            return false;
        session.Click(*newGoods);
        return session.WaitForWindow(kGoodsDialog).has_value();
    }

    // Waits for the file dialog a command opens (it has the focus and no title) and names a file
    // of the program's working folder (HOME), where the dialog opens.
    bool AnswerFileDialog(WindowId over, const std::string& name)
    {
        if (!WaitUntil([&] { return session.ActiveWindow() != over && session.ActiveWindow() != 0; }))
            return false;
        session.Key("ctrl+l");
        session.Type(name);
        session.Key("Return");
        return true;
    }

    // The control beside its label in a window, once the window shows it; nothing after the limit.
    std::optional<CControl> WaitForControlRightOf(const std::string& window, const std::string& label,
                                                  const std::string& role)
    {
        std::optional<CControl> control;
        WaitUntil([&] { return (control = ControlRightOf(session.Controls(window), label, role)).has_value(); });
        return control;
    }

    // Clicks a control found beside its label in a window; false when there is none.
    bool ClickRightOf(const std::string& window, const std::string& label, const std::string& role)
    {
        const std::optional<CControl> control = WaitForControlRightOf(window, label, role);
        if (!control)
            return false;
        session.Click(*control);
        return true;
    }

    CScenarioSession session;
};

// (a) The first dialog opens over the main window, active, and takes the keyboard: Enter in it
// opens the task kind it shows.
TEST_F(ScenarioTest, TheChooseModeDialogOpensActiveOverTheMainWindow)
{
    const auto frame = session.WaitForWindow(kMainTitle);
    ASSERT_TRUE(frame.has_value());
    const WindowId dialog = ActiveChooseModeDialog();
    ASSERT_NE(dialog, 0u);
    session.Shot("choose-mode-dialog");
    const auto dialogAboveFrame = [&] {
        const std::vector<WindowId> stacking = session.Stacking();
        const auto dialogAt = std::find(stacking.begin(), stacking.end(), dialog);
        const auto frameAt = std::find(stacking.begin(), stacking.end(), *frame);
        return dialogAt != stacking.end() && frameAt != stacking.end() && dialogAt > frameAt;
    };
    EXPECT_TRUE(WaitUntil(dialogAboveFrame)) << "the dialog is below the main window";

    session.Key("Return");
    EXPECT_TRUE(session.WaitForWindow(kFirstTask).has_value());
    session.Shot("many-goods-task");
}

// Un-maximised, the main window keeps a size a user can work in, on the display.
TEST_F(ScenarioTest, UnmaximisingTheMainWindowGivesAUsableSize)
{
    ASSERT_TRUE(AnswerChooseMode(-1));
    const auto frame = session.WaitForWindow(kMainTitle);
    ASSERT_TRUE(frame.has_value());
    const auto maximised = [&] {
        const std::vector<std::string> state = session.StateOf(*frame);
        return std::count(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_HORZ") == 1;
    };
    // The window's place once two reads agree: the window manager moves it in steps.
    const auto settledRect = [&](CScreenRect& rect, const std::function<bool(const CScreenRect&)>& wanted) {
        rect = {};
        return WaitUntil([&] {
            const CScreenRect before = rect;
            rect = session.RectOf(*frame);
            return rect.x == before.x && rect.y == before.y && rect.width == before.width &&
                   rect.height == before.height && wanted(rect);
        });
    };
    ASSERT_TRUE(WaitUntil(maximised));
    CScreenRect before;
    ASSERT_TRUE(settledRect(before, [](const CScreenRect& rect) { return !rect.IsEmpty(); }));
    // A double click on the title bar gives the window its normal size back.
    session.Click(before.CentreX(), before.y - session.TitleBarHeight(*frame) / 2, 2);
    ASSERT_TRUE(WaitUntil([&] { return !maximised(); })) << "the window stayed maximised";
    // Restored once its size is no longer the maximised one.
    CScreenRect restored;
    EXPECT_TRUE(settledRect(restored, [&](const CScreenRect& rect) {
        return (rect.width != before.width || rect.height != before.height) && rect.width >= 800 &&
               rect.height >= 600;
    })) << restored.width << " x " << restored.height << " (maximised " << before.width << " x " << before.height
        << ")";
    EXPECT_GE(restored.x, 0);
    EXPECT_GE(restored.y - session.TitleBarHeight(*frame), 0);
    EXPECT_LE(restored.Right(), 1280);
    EXPECT_LE(restored.Bottom(), 1024);
    session.Shot("restored");
}

// Task windows of the four kinds open and close without a word from the toolkit on standard
// error (the check every test ends with), also after a screen reader has read them: the tabs of
// the task area and of each window's pages go while the toolkit's accessibles for them listen.
TEST_F(ScenarioTest, TaskWindowsOfEveryKindOpenAndCloseQuietly)
{
    const auto frame = session.WaitForWindow(kMainTitle);
    ASSERT_TRUE(frame.has_value());
    for (int kind = 0; kind < 4; ++kind)
    {
        if (kind > 0)
            session.Key("ctrl+n");
        ASSERT_TRUE(AnswerChooseMode(kind)) << "kind " << kind;
        ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    }
    // New tasks are numbered across the kinds: the fourth, the one in front, is the fourth.
    ASSERT_TRUE(WaitUntil([&] { return session.TitleOf(*frame) == "Merovane - 装柜方案4"; })) << session.TitleOf(*frame);
    session.Shot("four-tasks");
    // Read as a screen reader reads it: every control, the tabs among them.
    const std::vector<CControl> controls = session.Controls("Merovane - 装柜方案4");
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const CControl& c) { return c.role == "page tab"; }))
        << "no tab among the controls read";
    // Each close takes a tab away, which the screen shows. The next key waits until the screen
    // has held still for a while: a key sent while the program still closes the last tab is lost.
    const auto stillScreen = [&](std::optional<std::size_t> otherThan) {
        std::size_t last = session.ScreenDigest();
        auto lastChange = std::chrono::steady_clock::now();
        std::size_t still = 0;
        const bool held = WaitUntil([&] {
            const std::size_t now = session.ScreenDigest();
            if (now != last)
            {
                last = now;
                lastChange = std::chrono::steady_clock::now();
                return false;
            }
            still = now;
            return now != otherThan && std::chrono::steady_clock::now() - lastChange >= std::chrono::milliseconds(500);
        });
        return held ? std::optional<std::size_t>(still) : std::nullopt;
    };
    std::optional<std::size_t> shown = stillScreen(std::nullopt);
    ASSERT_TRUE(shown.has_value()) << "the screen never held still";
    for (int open = 4; open > 0; --open)
    {
        session.Key("ctrl+w");
        shown = stillScreen(*shown);
        ASSERT_TRUE(shown.has_value()) << open;
    }
    EXPECT_TRUE(WaitUntil([&] { return session.TitleOf(*frame) == kMainTitle; }));
    session.Shot("all-closed");
}

// (b) In the goods dialog the palette picks a colour by a click, follows the pointer, gives the
// colour back on Esc, opens the colour dialog from its custom box; the picked colour is saved.
TEST_F(ScenarioTest, ThePaletteInTheGoodsDialogPicksByClickAndEscCancels)
{
    ASSERT_TRUE(NewManyGoodsTask());
    ASSERT_TRUE(OpenNewGoodsDialog());
    ASSERT_TRUE(ClickRightOf(kGoodsDialog, "名称", "text"));
    session.Type("Scenario red");
    const std::optional<CControl> found = WaitForControlRightOf(kGoodsDialog, "颜色", "panel");
    ASSERT_TRUE(found.has_value());
    const CControl button = *found;
    // The swatch fills the button left of its arrow (a square as high as the button), away from
    // the focus frame drawn along its edges; the palette drops down below the button.
    const auto swatch = [&] {
        return session.PixelAt(button.rect.x + (button.rect.width - button.rect.height) / 2 + 1, button.rect.CentreY());
    };
    const CScreenRect below{button.rect.x - 20, button.rect.Bottom(), 320, 320};
    const auto paletteCell = [&](CRgb colour) { return session.FindColour(below, colour); };

    session.Click(button);
    ASSERT_TRUE(WaitUntil([&] { return paletteCell(kRed).has_value(); })) << "no palette";
    session.Shot("palette-open");
    const CScreenPoint red = *paletteCell(kRed);
    session.Click(red.x, red.y);
    EXPECT_TRUE(WaitUntil([&] { return swatch() == kRed && !paletteCell(kBlue); })) << "the click picked nothing";
    session.Shot("red-picked");

    // Hovering colours the button at once; Esc gives the colour back and closes the palette.
    session.Click(button);
    ASSERT_TRUE(WaitUntil([&] { return paletteCell(kBlue).has_value(); }));
    const CScreenPoint blue = *paletteCell(kBlue);
    session.MoveTo(blue.x, blue.y);
    EXPECT_TRUE(WaitUntil([&] { return swatch() == kBlue; })) << "hovering does not track";
    session.Shot("hovering-blue");
    session.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return swatch() == kRed && !paletteCell(kBlue); })) << "Esc did not cancel";
    EXPECT_TRUE(session.WaitForWindow(kGoodsDialog).has_value()) << "Esc closed the dialog";

    // The custom box (above from no highlight: the default box, then the custom box) opens the
    // colour dialog; cancelling it cancels the choice.
    const auto dialog = session.WaitForWindow(kGoodsDialog);
    ASSERT_TRUE(dialog.has_value());
    session.Click(button);
    ASSERT_TRUE(WaitUntil([&] { return paletteCell(kBlue).has_value(); }));
    session.Key("Up Up Return");
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() != *dialog && session.ActiveWindow() != 0; }))
        << "no colour dialog";
    session.Shot("colour-dialog");
    session.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *dialog; }));
    EXPECT_TRUE(WaitUntil([&] { return swatch() == kRed; }));

    // The dialog's own OK works after all this and saves the colour picked.
    const std::optional<CControl> ok = session.WaitForControl(kGoodsDialog, "push button", "确定");
    ASSERT_TRUE(ok.has_value());
    session.Click(*ok);
    ASSERT_TRUE(session.WaitForNoWindow(kGoodsDialog));
    session.Shot("saved");
    // The record is stored as the dialog closes.
    std::optional<CBoxData> saved;
    ASSERT_TRUE(WaitUntil([&] { return (saved = SavedGoods(session.CataloguePath(), "Scenario red")).has_value(); }));
    EXPECT_EQ(saved->COLOR, MakeColour(255, 0, 0));
}

// (c) A real size typed and confirmed at once goes into the catalogue with the load size that
// follows from it.
TEST_F(ScenarioTest, ARealSizeTypedThenOkAtOnceSavesItsLoadSize)
{
    ASSERT_TRUE(NewManyGoodsTask());
    ASSERT_TRUE(OpenNewGoodsDialog());
    ASSERT_TRUE(ClickRightOf(kGoodsDialog, "名称", "text"));
    session.Type("Scenario crate");
    // The first edit right of "长" is the real length.
    ASSERT_TRUE(ClickRightOf(kGoodsDialog, "长", "text"));
    session.Key("ctrl+a");
    session.Type("350");
    session.Shot("typed-350");
    const std::optional<CControl> ok = session.WaitForControl(kGoodsDialog, "push button", "确定");
    ASSERT_TRUE(ok.has_value());
    session.Click(*ok);
    ASSERT_TRUE(session.WaitForNoWindow(kGoodsDialog));
    std::optional<CBoxData> saved;
    ASSERT_TRUE(WaitUntil([&] { return (saved = SavedGoods(session.CataloguePath(), "Scenario crate")).has_value(); }));
    EXPECT_EQ(saved->REAL_LENGTH, 350);
    EXPECT_EQ(saved->LOAD_LENGTH, 350) << "the load size stayed behind the real size";
}

// (d) A damaged task file opened while a task is shown: its message and nothing else; the shown
// task keeps its title and its commands.
TEST_F(ScenarioTest, ADamagedTaskFileShowsOnlyItsMessage)
{
    const std::string whole = std::string(MEROVANE_SOURCE_DIR) + "/tests/fuzz/corpus/taskfile/sample-mbmc-mix.pvf";
    const std::string bytes = ReadFileText(whole);
    ASSERT_GT(bytes.size(), 100u);
    WriteFileText(session.File("home/damaged.pvf"), bytes.substr(0, bytes.size() / 2));

    ASSERT_TRUE(NewManyGoodsTask());
    const auto frame = session.WaitForWindow(kFirstTask);
    ASSERT_TRUE(frame.has_value());
    // The keys go to the main window once the closed dialog has given it the focus back.
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    session.Key("ctrl+o");
    ASSERT_TRUE(AnswerFileDialog(*frame, "damaged.pvf"));
    // The message box (its window says "Merovane") and the task window are all there is.
    // The message names the file after its own words.
    const auto message =
        session.WaitForWindowWith("label", "非预期的文件格式。\n文件：" + std::filesystem::canonical(session.File("home/damaged.pvf")).string());
    ASSERT_TRUE(message.has_value()) << "no message 61728";
    session.Shot("message-61728");
    for (const std::string& name : session.WindowNames())
        EXPECT_TRUE(name == *message || name == kFirstTask) << "a window '" << name << "'";
    const std::vector<std::string> windows = session.WindowNames();
    EXPECT_EQ(std::count(windows.begin(), windows.end(), *message), 1);
    EXPECT_TRUE(session.WaitForWindow(kMainTitle).has_value());

    session.Key("Return");
    ASSERT_TRUE(session.WaitForNoWindow(kMainTitle));
    EXPECT_EQ(session.TitleOf(*frame), kFirstTask);
    // 保存 and 另存为 of the shown task are on in its file menu.
    session.Key("alt+f");
    ASSERT_TRUE(session.WaitForControl(kFirstTask, "menu item", "保存").has_value()) << "no file menu";
    session.Shot("file-menu");
    for (const char* item : {"保存", "另存为..."})
    {
        EXPECT_TRUE(WaitUntil([&] { return AccessibleControls::IsEnabled("merovane", kFirstTask, "menu item", item); }))
            << item;
    }
    session.Key("Escape");
}

// (e) In the import format dialog a click on a cell, or on a column title, chooses that column:
// 修改 then opens the list of column kinds.
TEST_F(ScenarioTest, AClickOnAnImportColumnThenModifyOpensThePickList)
{
    const std::string sheet = session.File("home/goods.xlsx");
    {
        CExcelBook book;
        ASSERT_TRUE(book.Create() && book.NewWorkbook());
        const char* rows[][3] = {{"名称", "数量", "毛重"}, {"纸箱", "10", "5"}, {"木箱", "20", "8"}};
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(book.SetCellText(r + 1, c + 1, rows[r][c]));
        }
        ASSERT_TRUE(book.SaveAs(sheet));
    }
    ASSERT_TRUE(NewManyGoodsTask());
    const auto frame = session.WaitForWindow(kFirstTask);
    ASSERT_TRUE(frame.has_value());
    const auto openImportDialog = [&] {
        const std::optional<CControl> excel = session.WaitForControl(kFirstTask, "menu", "Excel");
        ASSERT_TRUE(excel.has_value());
        session.Click(*excel);
        const auto import = session.WaitForControl(kFirstTask, "menu item", "导入...");
        ASSERT_TRUE(import.has_value());
        session.Click(*import);
        ASSERT_TRUE(AnswerFileDialog(*frame, "goods.xlsx"));
        ASSERT_TRUE(session.WaitForWindow(kImportFormat).has_value());
    };
    // The grid is the dialog's scroll pane; its titles are the strip along its top.
    const auto clickInGrid = [&](bool title) {
        std::optional<CControl> grid;
        std::optional<CControl> titles;
        const auto findGrid = [&] {
            grid.reset();
            titles.reset();
            const std::vector<CControl> controls = session.Controls(kImportFormat);
            for (const CControl& control : controls)
            {
                if (control.role == "scroll pane" && (!grid || control.rect.width > grid->rect.width))
                    grid = control;
            }
            for (const CControl& control : controls)
            {
                if (grid && control.role == "panel" && control.rect.y == grid->rect.y &&
                    control.rect.x > grid->rect.x && control.rect.height < grid->rect.height / 4)
                    titles = control;
            }
            return titles.has_value();
        };
        ASSERT_TRUE(WaitUntil(findGrid)) << (grid ? "no column titles" : "no grid");
        // The last column reaches the grid's right edge; the first sheet row lies below the titles.
        const int x = grid->rect.Right() - 20;
        session.Click(x, title ? titles->rect.CentreY() : titles->rect.Bottom() + titles->rect.height / 2);
    };
    const auto modifyOpensThePickList = [&](const char* step) {
        const std::optional<CControl> modify = session.WaitForControl(kImportFormat, "push button", "修改");
        ASSERT_TRUE(modify.has_value());
        session.Click(*modify);
        ASSERT_TRUE(session.WaitForWindow(kColumnPick).has_value()) << "修改 chose no column after " << step;
        session.Shot(std::string("pick-list-after-") + step);
        session.Key("Escape");
        ASSERT_TRUE(session.WaitForNoWindow(kColumnPick));
        const std::optional<CControl> cancel = session.WaitForControl(kImportFormat, "push button", "取消");
        ASSERT_TRUE(cancel.has_value());
        session.Click(*cancel);
        ASSERT_TRUE(session.WaitForNoWindow(kImportFormat));
    };

    openImportDialog();
    session.Shot("import-format");
    clickInGrid(false);
    modifyOpensThePickList("a-cell");
    openImportDialog();
    clickInGrid(true);
    modifyOpensThePickList("a-title");
}

// (f) A report's print preview opens over the main window, centred on it, every time it is
// opened, and is laid out at its size before it shows: no toolkit warnings about squeezed buttons.
TEST_F(ScenarioTest, TheReportPreviewOpensCentredEveryTime)
{
    const std::string sample = std::string(MEROVANE_SOURCE_DIR) + "/tests/fuzz/corpus/taskfile/sample-mbmc-one.pvf";
    WriteFileText(session.File("home/sample.pvf"), ReadFileText(sample));
    ASSERT_TRUE(AnswerChooseMode(-1));
    const auto frame = session.WaitForWindow(kMainTitle);
    ASSERT_TRUE(frame.has_value());
    // The keys go to the main window once the closed dialog has given it the focus back.
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    session.Key("ctrl+o");
    ASSERT_TRUE(AnswerFileDialog(*frame, "sample.pvf"));
    const std::string title = "Merovane - sample.pvf";
    ASSERT_TRUE(WaitUntil([&] { return session.TitleOf(*frame) == title; }));
    // 求解 shows the report, with its own 打印预览 below it (the toolbar's comes first).
    // The task's menus come once its window is made, after the title.
    const std::optional<CControl> solveMenu = session.WaitForControl(title, "menu", "求解(Q)");
    ASSERT_TRUE(solveMenu.has_value()) << "no task menus";
    session.Click(*solveMenu);
    const std::optional<CControl> solve = session.WaitForControl(title, "menu item", "求解");
    ASSERT_TRUE(solve.has_value()) << "no solve command";
    session.Click(*solve);
    std::optional<CControl> preview;
    const auto reportPreview = [&] {
        return (preview = FindControl(session.Controls(title), "push button", "打印预览", 1)).has_value();
    };
    ASSERT_TRUE(WaitUntil(reportPreview, 60000)) << "no report";
    const CScreenRect main = session.RectOf(*frame);
    for (int opening = 1; opening <= 3; ++opening)
    {
        ASSERT_TRUE(WaitUntil(reportPreview)) << opening;
        session.Click(*preview);
        const auto window = session.WaitForWindow("打印预览");
        ASSERT_TRUE(window.has_value()) << opening;
        // Where it shows once two reads agree.
        CScreenRect shown;
        EXPECT_TRUE(WaitUntil([&] {
            const CScreenRect before = shown;
            shown = session.RectOf(*window);
            return !shown.IsEmpty() && shown.x == before.x && shown.y == before.y && shown.width == before.width &&
                   shown.height == before.height;
        })) << opening;
        EXPECT_NEAR(shown.CentreX(), main.CentreX(), 40) << "opening " << opening;
        EXPECT_NEAR(shown.CentreY(), main.CentreY(), 40) << "opening " << opening;
        const std::optional<CControl> close = session.WaitForControl("打印预览", "push button", "关闭(C)");
        ASSERT_TRUE(close.has_value()) << opening;
        session.Click(*close);
        ASSERT_TRUE(session.WaitForNoWindow("打印预览")) << opening;
    }
    EXPECT_EQ(session.StandardError().find("Gtk-WARNING"), std::string::npos) << session.StandardError();
}
}  // namespace
