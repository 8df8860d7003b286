#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "SettledScreen.h"
#include "support/TaskFixtures.h"
#include "support/WaitScale.h"
#include "tasks/MBMCDoc.h"

// Panes draw themselves again when a window over them goes: the plan page's figures after the
// print dialog, the empty task area after the last task window.
namespace
{
constexpr const char* kMainTitle = "Merovane";
constexpr const char* kTaskTitle = "Merovane - figures.pvf";

void WriteSolvedTask(const std::string& path)
{
    const CBoxData goods = MakeGoods("纸箱", 600, 400, 300, MakeColour(40, 90, 200));
    const CContainerData container = MakeContainer("20GP", 5898, 2352, 2393);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(goods, 189));
    doc.containerTypes.Add(Limit(container, -1));
    doc.results.Add(MakeResult(container, {Block(goods, 9, 3, 7, 0, 0, 0)}));
    doc.SaveFile(path);
}

class RepaintScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.Shot("at-failure");
    }

    // Waits until what the area shows is final; its digest then, or nothing.
    std::optional<std::size_t> SteadyDigest(const CScreenRect& area)
    {
        const std::optional<std::vector<std::size_t>> settled = SettledDigests(session, {area}, 2000, 60000);
        if (!settled)
            return std::nullopt;
        return settled->front();
    }

    CScenarioSession session;
};
}  // namespace

// Ctrl+P over the plan page, a few seconds in the print dialog, then Esc: the figures where the
// dialog lay come back, without choosing another container.
TEST_F(RepaintScenarioTest, RepaintTheFiguresAfterThePrintDialogOverThemCloses)
{
    const std::string task = session.File("home/figures.pvf");
    WriteSolvedTask(task);
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForWindow(kTaskTitle).has_value());
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "menu", "求解(Q)").has_value());
    std::optional<CControl> tree;
    ASSERT_TRUE(WaitUntil([&] {
        for (const CControl& control : session.Controls(kTaskTitle))
        {
            if (control.role == "scroll pane" && (!tree || control.rect.x < tree->rect.x))
                tree = control;
        }
        return tree.has_value();
    }));
    // The loaded container: the plans, the last top node, opened, then its first child.
    std::optional<CControl> slider;
    for (int attempt = 0; attempt < 4 && !slider; ++attempt)
    {
        session.Click(tree->rect.x + 60, tree->rect.y + 14);
        session.Key("End Right Down");
        WaitUntil([&] {
            slider = FindControl(session.Controls(kTaskTitle), "slider", "");
            return slider.has_value();
        });
    }
    ASSERT_TRUE(slider.has_value()) << "no plan page";
    // The figures: below the slider and the bar, down to the foot of the tree.
    const CScreenRect figures{slider->rect.x, slider->rect.Bottom() + 12, slider->rect.width,
                              tree->rect.Bottom() - slider->rect.Bottom() - 16};
    ASSERT_FALSE(figures.IsEmpty());
    // The figures' black text, once the pane has drawn it.
    ASSERT_TRUE(WaitUntil([&] { return session.FindColour(figures, CRgb{0, 0, 0}).has_value(); }))
        << "the figures never showed";
    const std::optional<std::size_t> shown = SteadyDigest(figures);
    ASSERT_TRUE(shown.has_value()) << "the figures never settled";
    session.Shot("figures");

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        session.Key("ctrl+p");
        std::string dialog;
        ASSERT_TRUE(WaitUntil([&] {
            for (const std::string& window : session.WindowNames())
            {
                if (!window.empty() && window != kTaskTitle &&
                    FindNamedControl(session.Controls(window), "push button", "Cancel", "取消(C)"))
                {
                    dialog = window;
                    return true;
                }
            }
            return false;
        })) << "no print dialog";
        ASSERT_TRUE(WaitUntil([&] { return session.AreaDigest(figures) != *shown; }))
            << "the print dialog does not lie over the figures";
        // A user reads the dialog before leaving it: the pane below stays covered a while (a hold
        // on purpose, not a wait for something).
        std::this_thread::sleep_for(std::chrono::milliseconds(6000));
        session.Shot("print-dialog");
        session.Key("Escape");
        ASSERT_TRUE(session.WaitForNoWindow(dialog)) << "Esc left the print dialog open";
        EXPECT_TRUE(WaitUntil([&] { return session.AreaDigest(figures) == *shown; }))
            << "the figures did not come back where the dialog lay";
        session.Shot("after-print-dialog");
    }
    EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
}

// The empty task area after the last task window closed looks as at the start: the grey of the
// window around it, not a white sheet. The task comes from the command line, as a double-clicked
// file opens.
TEST_F(RepaintScenarioTest, RepaintTheEmptyTaskAreaLooksAsAtStartAfterTheLastTaskCloses)
{
    const std::string task = session.File("home/figures.pvf");
    WriteSolvedTask(task);
    ASSERT_TRUE(session.Start({task}));
    const std::optional<WindowId> frame = session.WaitForWindow(kTaskTitle);
    ASSERT_TRUE(frame.has_value());
    const CScreenRect window = session.RectOf(*frame);
    // The task area, clear of the bars above and below it, and the menu bar's empty right end.
    const std::vector<CScreenPoint> area = {{window.x + window.width / 4, window.y + window.height / 3},
                                            {window.CentreX(), window.CentreY()},
                                            {window.x + window.width * 3 / 4, window.y + window.height * 2 / 3}};
    const CScreenPoint menuBar{window.Right() - 12, window.y + 12};
    ASSERT_TRUE(WaitUntil([&] { return session.PixelAt(area[1].x, area[1].y) != session.PixelAt(menuBar.x, menuBar.y); }))
        << "no task window shown";
    session.Shot("task");

    session.Key("ctrl+w");
    ASSERT_TRUE(session.WaitForWindow(kMainTitle).has_value());
    const auto looksEmpty = [&] {
        const CRgb grey = session.PixelAt(menuBar.x, menuBar.y);
        for (const CScreenPoint& point : area)
        {
            if (!(session.PixelAt(point.x, point.y) == grey))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(WaitUntil(looksEmpty)) << "the empty task area is not the window's grey";
    session.Shot("empty-after-close");
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
