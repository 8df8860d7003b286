#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "SettledScreen.h"
#include "support/TaskFixtures.h"
#include "support/WaitScale.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - resize.pvf";

// A solved task: its tree has goods, containers, the report and a loaded container.
void WriteSolvedTask(const std::string& path)
{
    const CBoxData goods = MakeGoods("纸箱", 336, 316, 239, MakeColour(40, 90, 200));
    const CContainerData container = MakeContainer("20GP", 5898, 2352, 2393);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(goods, 100));
    doc.containerTypes.Add(Limit(container, -1));
    doc.results.Add(MakeResult(container, {Block(goods, 10, 5, 2, 0, 0, 0)}));
    doc.SaveFile(path);
}

class ResizeScenarioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string task = session.File("home/resize.pvf");
        WriteSolvedTask(task);
        ASSERT_TRUE(session.Start({task}));
        const std::optional<WindowId> found = session.WaitForWindow(kTaskTitle);
        ASSERT_TRUE(found.has_value());
        frame = *found;
    }

    void TearDown() override
    {
        if (HasFailure())
            session.Shot("at-failure");
    }

    bool Maximised()
    {
        const std::vector<std::string> state = session.StateOf(frame);
        return std::count(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_HORZ") == 1;
    }

    // A double click on the title bar maximises the window or gives it its normal size back.
    void ToggleMaximised()
    {
        const CScreenRect rect = session.SettledRectOf(frame);
        session.Click(rect.CentreX(), rect.y - session.TitleBarHeight(frame) / 2, 2);
    }

    // Waits until what the screen shows is final: the program has done with what the last input
    // asked of it.
    bool StillScreen() { return SettledDigests(session, {CScreenRect{0, 0, 1280, 1024}}, 1000, 60000).has_value(); }

    // Presses on the point, moves to each place in turn and lets go at the last.
    bool Drag(int x, int y, const std::vector<CScreenPoint>& to)
    {
        std::vector<std::string> argv{"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y),
                                      "mousedown", "1"};
        for (const CScreenPoint& point : to)
            argv.insert(argv.end(), {"mousemove", std::to_string(point.x), std::to_string(point.y), "sleep", "0.2"});
        argv.insert(argv.end(), {"mouseup", "1"});
        const bool done = RunTool(argv, 60000).exitCode == 0;
        return StillScreen() && done;
    }

    // Drags the bar lying across at y from x to the top of the screen and lets go, then from
    // where it went to the bottom.
    void DragAcrossBarToBothEnds(const char* what, int x, int y)
    {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Drag(x, y, {{x, y - 40}, {x, 0}}));
        session.Shot(std::string(what) + "-top");
        // Held at its upper limit: it lies somewhere below the top of the window.
        std::optional<int> at = BarRow();
        ASSERT_TRUE(at.has_value()) << "the bar is not to be found";
        ASSERT_TRUE(Drag(x, *at, {{x, *at + 40}, {x, 1023}}));
        session.Shot(std::string(what) + "-bottom");
    }

    // Where the page's bar lies across now, found again by the buttons just above it.
    std::optional<int> BarRow()
    {
        const std::optional<CControl> properties = FirstButtonNamed("属性");
        if (!properties)
            return std::nullopt;
        return properties->rect.Bottom() + 6;
    }

    std::optional<CControl> FirstButtonNamed(const std::string& name)
    {
        std::optional<CControl> found;
        WaitUntil([&] {
            found = FindControl(session.Controls(kTaskTitle), "push button", name);
            return found.has_value() && !found->rect.IsEmpty();
        });
        return found;
    }

    // Selects the tree's row for the page with keys from the first row, once the tree is found.
    void ShowPageByTree(const std::string& keys)
    {
        const std::optional<CControl> tree = session.WaitForTaskTree(kTaskTitle);
        ASSERT_TRUE(tree.has_value());
        session.Click(tree->rect.x + 40, tree->rect.y + 10);
        session.Key("Home " + keys);
        ASSERT_TRUE(StillScreen());
    }

    CScenarioSession session;
    WindowId frame = 0;
};
}  // namespace

// Un-maximised, made 640 x 480, every page chosen in the tree and every split bar dragged to both
// of its ends; then maximised again with the settings dialog opened over it. Nothing is given a
// size the toolkit refuses: standard error holds no critical and no warning.
TEST_F(ResizeScenarioTest, ResizeSmallWindowPagesSplitBarsAndSettingsLeaveStandardErrorQuiet)
{
    ASSERT_TRUE(WaitUntil([&] { return Maximised(); })) << "the window did not start maximised";
    ASSERT_TRUE(StillScreen());
    ToggleMaximised();
    ASSERT_TRUE(WaitUntil([&] { return !Maximised(); })) << "the window stayed maximised";
    ASSERT_EQ(RunTool({"xdotool", "windowsize", std::to_string(frame), "640", "480"}).exitCode, 0);
    ASSERT_TRUE(WaitUntil([&] {
        const CScreenRect rect = session.RectOf(frame);
        return rect.width == 640 && rect.height == 480;
    })) << "the window is not 640 x 480";
    ASSERT_TRUE(StillScreen());
    session.Shot("small");

    // Through the tree: goods, containers, the report, the plan's container, and back to goods.
    for (const char* keys : {"", "Down", "Down Down", "End Right Down", ""})
    {
        SCOPED_TRACE(keys);
        ShowPageByTree(keys);
    }
    session.Shot("tree-round");

    // The tree's bar, right of the tree, to both sides of the window: the goods page keeps its
    // lower button row inside the window at the right end.
    {
        const std::optional<CControl> tree = session.WaitForTaskTree(kTaskTitle);
        ASSERT_TRUE(tree.has_value());
        const int y = tree->rect.CentreY();
        ASSERT_TRUE(Drag(tree->rect.Right() + 5, y, {{tree->rect.Right() - 35, y}, {0, y}}));
        session.Shot("tree-bar-left");
        const std::optional<CControl> left = session.WaitForTaskTree(kTaskTitle);
        ASSERT_TRUE(left.has_value());
        ASSERT_TRUE(Drag(left->rect.Right() + 5, y, {{left->rect.Right() + 45, y}, {1279, y}}));
        session.Shot("tree-bar-right");
        const CScreenRect window = session.RectOf(frame);
        for (const char* name : {"删除", "导入数据库", "取消选择"})
        {
            const std::optional<CControl> button = FirstButtonNamed(name);
            ASSERT_TRUE(button.has_value()) << name;
            EXPECT_LE(button->rect.Right(), window.Right()) << name << " is cut off";
        }
        // Back to a quarter of the window, so the pages have room for what follows.
        const std::optional<CControl> right = session.WaitForTaskTree(kTaskTitle);
        ASSERT_TRUE(right.has_value());
        ASSERT_TRUE(Drag(right->rect.Right() + 5, y, {{right->rect.Right() - 40, y}, {window.x + window.width / 4, y}}));
    }

    // The goods and the containers pages: the bar below the catalogue and its buttons.
    ShowPageByTree("");
    {
        const std::optional<CControl> properties = FirstButtonNamed("属性");
        ASSERT_TRUE(properties.has_value());
        DragAcrossBarToBothEnds("goods-bar", properties->rect.CentreX() + 100, properties->rect.Bottom() + 6);
    }
    ShowPageByTree("Down");
    {
        const std::optional<CControl> properties = FirstButtonNamed("属性");
        ASSERT_TRUE(properties.has_value());
        DragAcrossBarToBothEnds("containers-bar", properties->rect.CentreX() + 100, properties->rect.Bottom() + 6);
    }
    // The plan page: the bar just below the slider.
    ShowPageByTree("End Right Down");
    {
        std::optional<CControl> slider;
        ASSERT_TRUE(WaitUntil([&] {
            slider = FindControl(session.Controls(kTaskTitle), "slider", "");
            return slider.has_value() && !slider->rect.IsEmpty();
        }));
        const int x = slider->rect.CentreX();
        const int y = slider->rect.Bottom() + 4;
        ASSERT_TRUE(Drag(x, y, {{x, y - 40}, {x, 0}}));
        session.Shot("plan-bar-top");
        ASSERT_TRUE(WaitUntil([&] {
            slider = FindControl(session.Controls(kTaskTitle), "slider", "");
            return slider.has_value() && !slider->rect.IsEmpty();
        }));
        const int top = slider->rect.Bottom() + 4;
        ASSERT_TRUE(Drag(x, top, {{x, top + 40}, {x, 1023}}));
        session.Shot("plan-bar-bottom");
    }

    // Maximised again, the settings dialog from the 查看 menu.
    ToggleMaximised();
    ASSERT_TRUE(WaitUntil([&] { return Maximised(); })) << "the window did not maximise";
    ASSERT_TRUE(StillScreen());
    const std::optional<CControl> viewMenu = session.WaitForControl(kTaskTitle, "menu", "查看(V)");
    ASSERT_TRUE(viewMenu.has_value());
    session.Click(*viewMenu);
    const std::optional<CControl> settings = session.WaitForControl(kTaskTitle, "menu item", "设置...");
    ASSERT_TRUE(settings.has_value());
    session.Click(*settings);
    ASSERT_TRUE(session.WaitForWindow("配置信息").has_value());
    ASSERT_TRUE(StillScreen());
    session.Shot("settings");
    session.Key("Escape");
    ASSERT_TRUE(session.WaitForNoWindow("配置信息"));

    const std::string error = session.StandardError();
    EXPECT_EQ(error.find("Gtk-CRITICAL"), std::string::npos) << error;
    EXPECT_EQ(error.find("Gtk-WARNING"), std::string::npos) << error;
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
