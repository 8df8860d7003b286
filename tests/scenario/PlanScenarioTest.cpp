#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "SettledScreen.h"
#include "support/TaskFixtures.h"
#include "support/WaitScale.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - plan.pvf";

// A solved 40' container of 2,660 boxes, in two blocks.
void WriteFullContainerTask(const std::string& path)
{
    const CBoxData goods = MakeGoods("纸箱", 336, 316, 239, MakeColour(40, 90, 200));
    const CContainerData container = MakeContainer("40GP", 12032, 2352, 2393);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(goods, 2660));
    doc.containerTypes.Add(Limit(container, -1));
    doc.results.Add(MakeResult(container, {Block(goods, 19, 7, 10, 0, 0, 0), Block(goods, 19, 7, 10, 19 * 316, 0, 0)}));
    doc.SaveFile(path);
}

class PlanScenarioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string task = session.File("home/plan.pvf");
        WriteFullContainerTask(task);
        ASSERT_TRUE(session.Start({task}));
    }

    void TearDown() override
    {
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
        if (!HasFailure())
            return;
        session.Shot("at-failure");
    }

    // Clicks the first row of the task's tree (the goods), which then takes the keyboard, and
    // types the keys; again until the control shows (a click a busy program has not yet taken
    // leaves the tree without the keyboard). The control, or nothing.
    std::optional<CControl> ChooseInTree(const std::string& keys, const std::string& role, const std::string& name,
                                         int index = 0)
    {
        const std::optional<CControl> tree = session.WaitForTaskTree(kTaskTitle);
        if (!tree)
            return std::nullopt;
        std::optional<CControl> shown;
        for (int attempt = 0; attempt < 4 && !shown; ++attempt)
        {
            session.Click(tree->rect.x + 60, tree->rect.y + 14);
            session.Key(keys);
            WaitUntil([&] {
                shown = FindControl(session.Controls(kTaskTitle), role, name, index);
                return shown.has_value();
            });
        }
        return shown;
    }

    // Shows the plan page of the task's loaded container, chosen in the tree with keys: the last
    // top node (the plans) opened, then its first child. The slider, once it is there.
    std::optional<CControl> ShowLoadedContainer() { return ChooseInTree("End Right Down", "slider", ""); }

    // Waits until what the areas show is final; their digests then, or nothing when it never
    // was. The stillness outlasts one drawing of the full container by a slow build on a busy
    // machine.
    std::optional<std::vector<std::size_t>> SteadyDigests(const std::vector<CScreenRect>& areas)
    {
        return SettledDigests(session, areas, 4000);
    }

    CScenarioSession session;
};

// A fast drag of the slider, end to end and back in about two seconds, then released past the end:
// the picture, its figures and the thumb come to the place of the release at once, not after the
// positions passed on the way. The time they take is printed (a figure to watch, not a limit).
TEST_F(PlanScenarioTest, AFastSliderDragEndsOnTheReleasedPositionAtOnce)
{
    ASSERT_TRUE(ShowLoadedContainer().has_value()) << "no plan page";
    // Read once the page holds still: a busy program may still be laying it out, and a drag on
    // where the slider was goes to whatever lies there now.
    ASSERT_TRUE(SteadyDigests({CScreenRect{0, 0, 1280, 1024}}).has_value()) << "the screen never held still";
    // The slider; the 3-D window just above it, the figures below it.
    std::optional<CControl> slider;
    std::optional<CControl> picture;
    std::optional<CControl> figures;
    WaitUntil([&] {
        const std::vector<CControl> controls = session.Controls(kTaskTitle);
        slider = FindControl(controls, "slider", "");
        picture.reset();
        figures.reset();
        if (!slider)
            return false;
        const CScreenRect& bar = slider->rect;
        for (const CControl& control : controls)
        {
            if (control.role == "document web" && control.rect.y > bar.y)
                figures = control;
            if (control.role == "panel" && control.rect.x == bar.x && control.rect.width == bar.width &&
                control.rect.Bottom() < bar.y && control.rect.Bottom() > bar.y - 20 && control.rect.height > 100)
                picture = control;
        }
        return picture.has_value() && figures.has_value();
    });
    ASSERT_TRUE(slider.has_value()) << "no slider";
    const CScreenRect bar = slider->rect;
    ASSERT_TRUE(picture.has_value()) << "no picture";
    ASSERT_TRUE(figures.has_value()) << "no figures";
    // The figures' lines, clear of the scroll bars the web view shows for a while after a load.
    const CScreenRect lines{figures->rect.x, figures->rect.y, figures->rect.width - 20, figures->rect.height / 2};
    const std::vector<CScreenRect> areas{picture->rect, bar, lines};
    const int troughY = bar.y + 20;
    const int left = bar.x + 12;
    const int right = bar.Right() - 12;

    // Drags the thumb from the start to the end and back in `steps` moves each way, `pause`
    // seconds apart, and releases it past the end or past the start.
    const auto drag = [&](int steps, const std::string& pause, bool releaseAtEnd) {
        std::vector<std::string> argv{"xdotool", "mousemove", "--sync", std::to_string(left), std::to_string(troughY),
                                      "mousedown", "1"};
        for (int step = 1; step <= 2 * steps; ++step)
        {
            const int out = step <= steps ? step : 2 * steps - step;
            argv.insert(argv.end(), {"mousemove", std::to_string(left + (right - left) * out / steps),
                                     std::to_string(troughY), "sleep", pause});
        }
        const int releaseX = releaseAtEnd ? bar.Right() + 20 : bar.x - 20;
        argv.insert(argv.end(), {"mousemove", std::to_string(releaseX), std::to_string(troughY), "mouseup", "1"});
        return RunTool(argv, 60000).exitCode == 0;
    };

    // How the page looks as first shown (the plan's summary, the thumb at the end), then with the
    // thumb released at the start (no box loaded, "0" and "0.00%") and at the end (every box
    // loaded), after slow drags. The first drag again if the page stays as it was: one that came
    // as the busy program still laid the page out went to what lay there then.
    const std::optional<std::vector<std::size_t>> first = SteadyDigests(areas);
    ASSERT_TRUE(first.has_value());
    std::optional<std::vector<std::size_t>> start;
    for (int attempt = 0; attempt < 3 && (!start || (*start)[2] == (*first)[2]); ++attempt)
    {
        ASSERT_TRUE(drag(2, "0.5", false));
        start = SteadyDigests(areas);
        ASSERT_TRUE(start.has_value());
    }
    session.Shot("start");
    ASSERT_NE((*start)[2], (*first)[2]) << "the slider never changed the figures";
    ASSERT_TRUE(drag(2, "0.5", true));
    const std::optional<std::vector<std::size_t>> end = SteadyDigests(areas);
    ASSERT_TRUE(end.has_value());
    session.Shot("end");
    ASSERT_NE((*end)[0], (*start)[0]) << "the picture is the same at both ends of the slider";
    ASSERT_NE((*end)[2], (*start)[2]) << "the figures are the same at both ends of the slider";

    // The fast drag, watched: the pictures shown while it runs, then those after the release,
    // which is past the end.
    std::atomic<bool> dragged{false};
    bool dragSent = false;
    std::thread mouse([&] {
        dragSent = drag(24, "0.04", true);
        dragged = true;
    });
    std::set<std::size_t> whileDragging;
    while (!dragged)
    {
        whileDragging.insert(session.AreaDigest(areas[0]));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    mouse.join();
    ASSERT_TRUE(dragSent);
    const auto released = std::chrono::steady_clock::now();
    std::set<std::size_t> afterRelease;
    const auto atEnd = [&] {
        bool same = true;
        for (std::size_t i = 0; i < areas.size(); ++i)
        {
            const std::size_t digest = session.AreaDigest(areas[i]);
            if (i == 0)
                afterRelease.insert(digest);
            same = same && digest == (*end)[i];
        }
        return same;
    };
    const bool shown = WaitUntil(atEnd, 120000);
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - released);
    std::printf("slider drag: %zu pictures shown while dragging, %zu after the release; the released position "
                "(picture, figures, thumb) on show %lld ms after the release\n",
                whileDragging.size(), afterRelease.size(), static_cast<long long>(taken.count()));
    session.Shot("released");
    ASSERT_TRUE(shown) << "the page never came to the released position";
    // How many pictures the drag drew depends on how busy the machine is: it is logged above, not
    // checked. After the release the page went to the released position, passing at most the
    // one drawn as the thumb was let go.
    EXPECT_LE(afterRelease.size(), 3u) << "the picture stepped through old positions after the release";
}
// Both previews, the plan's (the toolbar's 打印预览 on the plan page) and the report's (the report
// page's own button), take the keyboard when they open: Esc closes them, each time.
TEST_F(PlanScenarioTest, EscClosesThePlanAndTheReportPreviews)
{
    ASSERT_TRUE(ShowLoadedContainer().has_value()) << "no plan page";
    const auto task = session.WaitForWindow(kTaskTitle);
    ASSERT_TRUE(task.has_value());
    struct Preview
    {
        const char* name;
        const char* title;
        int button;  // which 打印预览 of the task window opens it
    };
    const Preview previews[] = {{"plan", "plan.pvf", 0}, {"report", "打印预览", 1}};
    for (const Preview& preview : previews)
    {
        if (preview.button == 1)
        {
            // The report, the tree's third row.
            ASSERT_TRUE(ChooseInTree("Down Down", "push button", "打印预览", 1).has_value()) << "no report page";
        }
        for (int opening = 1; opening <= 3; ++opening)
        {
            SCOPED_TRACE(std::string(preview.name) + " preview, opening " + std::to_string(opening));
            std::optional<CControl> open;
            ASSERT_TRUE(WaitUntil([&] {
                open = FindControl(session.Controls(kTaskTitle), "push button", "打印预览", preview.button);
                return open.has_value();
            }));
            // (The pointer is moved off first: a move to where it already is never ends.)
            session.MoveTo(open->rect.CentreX(), open->rect.Bottom() + 40);
            session.Click(*open);
            const auto window = session.WaitForWindow(preview.title);
            ASSERT_TRUE(window.has_value());
            ASSERT_TRUE(session.WaitForControl(preview.title, "push button", "关闭(C)").has_value());
            ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *window; })) << "the preview is not active";
            if (opening == 1)
                session.Shot(std::string(preview.name) + "-preview");
            session.Key("Escape");
            ASSERT_TRUE(session.WaitForNoWindow(preview.title)) << "Esc left the preview open";
            // Back in the task window, whose tree has the keyboard again.
            ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *task; }));
        }
    }
}
}  // namespace
