#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "GeneratedGoods.h"
#include "ProgramMemory.h"
#include "ScenarioSession.h"
#include "ScreenCursor.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "support/ChildRun.h"

namespace
{
constexpr int kGoods = 100000;
constexpr const char* kMainTitle = "Merovane";
constexpr const char* kReadingTitle = "正在读取数据库";

bool Covers(const CScreenRect& rect, int x, int y)
{
    return x >= rect.x && x < rect.Right() && y >= rect.y && y < rect.Bottom();
}

double Megabytes(long kilobytes)
{
    return static_cast<double>(kilobytes) / 1024.0;
}

// What opening one task window cost, as a user meets it.
struct CWindowFigures
{
    double seconds = 0;
    long addedKilobytes = 0;
    bool progressSeen = false;
};

// Task windows on a catalogue of a hundred thousand goods: the first reads the goods, the second
// shares them. The figures are printed; the memory bound only catches a second copy.
class CatalogueRecordsScenarioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.StartSpoiled([this] { FillGoods(session.CataloguePath(), kGoods); }));
    }

    void TearDown() override { EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{}); }

    // Answers the choose-mode dialog for a new task (rows down) and waits for its window.
    std::optional<CWindowFigures> OpenTask(int process, int rows, const std::string& taskTitle)
    {
        const auto dialog = session.WaitForWindow(kChooseModeTitle);
        if (!dialog)
            return std::nullopt;
        if (session.ActiveWindow() != *dialog)
            session.Activate(*dialog);
        CWindowFigures figures;
        const long before = SteadyResidentKilobytes(process);
        for (int row = 0; row < rows; ++row)
            session.Key("Down");
        const auto start = std::chrono::steady_clock::now();
        session.Key("Return");
        const bool shown = WaitUntil([&] {
            for (WindowId window : session.Stacking())
            {
                if (session.TitleOf(window) == kReadingTitle)
                {
                    if (!figures.progressSeen)
                        session.Shot("reading");
                    figures.progressSeen = true;
                }
            }
            const auto frame = session.WaitForWindow(kMainTitle + std::string(" - ") + taskTitle, 0);
            return frame.has_value();
        }, 120000);
        if (!shown)
            return std::nullopt;
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.addedKilobytes = SteadyResidentKilobytes(process) - before;
        return figures;
    }

    CScenarioSession session;
};
}  // namespace

TEST_F(CatalogueRecordsScenarioTest, ASecondTaskWindowSharesTheGoodsTheFirstRead)
{
    const auto firstDialog = session.WaitForWindow(kChooseModeTitle);
    ASSERT_TRUE(firstDialog.has_value());
    const std::optional<int> process = ProgramProcess(session.File("bin/merovane"));
    ASSERT_TRUE(process.has_value());

    const std::optional<CWindowFigures> first = OpenTask(*process, 0, "装柜方案1");
    ASSERT_TRUE(first.has_value()) << "the first task window did not show";
    session.Shot("first");
    const auto frame = session.WaitForWindow(kMainTitle + std::string(" - 装柜方案1"));
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *frame; }));
    // A window just shown takes keys only a moment later.
    ASSERT_TRUE(WaitUntil([&] {
        session.Key("ctrl+n");
        return session.WaitForWindow(kChooseModeTitle, 1000).has_value();
    }));
    const std::optional<CWindowFigures> second = OpenTask(*process, 1, "装柜方案2");
    ASSERT_TRUE(second.has_value()) << "the second task window did not show";
    session.Shot("second");

    std::printf("%d goods: first task window %.2f s, %+.1f MB%s; second %.2f s, %+.1f MB%s\n", kGoods,
                first->seconds, Megabytes(first->addedKilobytes), first->progressSeen ? " (progress shown)" : "",
                second->seconds, Megabytes(second->addedKilobytes), second->progressSeen ? " (progress shown)" : "");
    // Reading a hundred thousand goods takes seconds: the user sees that the program works.
    EXPECT_TRUE(first->progressSeen) << "no progress dialog while the first window read the goods";
    EXPECT_FALSE(second->progressSeen) << "the second window read the goods again";
    // A second copy of the goods is well over 20 MB; a window of its own takes a few. Under the
    // sanitizers freed memory is held back for a while and every block has shadow memory beside it,
    // so the figure there is not the program's own.
    if (!UnderAddressSanitizer())
    {
        EXPECT_LT(second->addedKilobytes, 20 * 1024) << "kB taken by the second task window";
    }
}

// The cursor on the screen, asked of the X server: the pointer rests where the user clicked 确定 in
// the choose-mode dialog, over the main window once the dialog is gone, and shows the busy cursor
// there while the first task window reads the goods: from the start of the read, not only once the
// reading dialog (whose updates let the toolkit catch up with the pointer) has come.
TEST_F(CatalogueRecordsScenarioTest, TheBusyCursorShowsOverTheMainWindowWhileTheGoodsAreRead)
{
    const auto main = session.WaitForWindow(kMainTitle);
    ASSERT_TRUE(main.has_value());
    const auto dialog = session.WaitForWindow(kChooseModeTitle);
    ASSERT_TRUE(dialog.has_value());
    const std::optional<CControl> ok = session.WaitForControl(kChooseModeTitle, "push button", "确定");
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(Covers(session.RectOf(*main), ok->rect.CentreX(), ok->rect.CentreY()))
        << "确定 lies outside the main window";
    CScreenCursor cursor;
    session.Click(*ok);

    // Sampled again and again while the read lasts, from the dialog's going until the task window
    // shows. The reading dialog comes only after the read has taken a while, so there is time to
    // sample the main window alone; once the dialog stands it may be under the pointer.
    int samplesAlone = 0;
    bool busyAlone = false;
    bool readingDialogSeen = false;
    std::set<std::string> seenAlone;
    const std::string taskTitle = kMainTitle + std::string(" - 装柜方案1");
    const auto sampleAlone = [&] {
        bool chooserShown = false;
        for (WindowId window : session.Stacking())
        {
            chooserShown = chooserShown || window == *dialog;
            readingDialogSeen = readingDialogSeen || (window != *main && window != *dialog);
        }
        if (chooserShown || readingDialogSeen)
            return;
        ++samplesAlone;
        seenAlone.insert(cursor.Name());
        busyAlone = busyAlone || cursor.Shows("watch");
    };
    const bool taskShown = WaitUntil(
        [&] {
            // Asking for the title starts a tool: between two asks the cursor is sampled often.
            const auto burstEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            do
            {
                sampleAlone();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } while (std::chrono::steady_clock::now() < burstEnd);
            return session.TitleOf(*main) == taskTitle;
        },
        120000);
    std::string names;
    for (const std::string& name : seenAlone)
        names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("(unnamed)") : name);
    ASSERT_TRUE(taskShown) << "the task window did not show";
    std::printf("%d samples over the main window alone, reading dialog %s\n", samplesAlone,
                readingDialogSeen ? "seen" : "not seen");
    EXPECT_TRUE(busyAlone) << samplesAlone << " samples over the main window before the reading dialog; cursors seen: "
                           << names;
    session.Shot("task");
    // Once the goods are read the window takes input with the ordinary cursor.
    EXPECT_TRUE(WaitUntil([&] { return !cursor.Shows("watch"); }));
}
