#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "ProgramMemory.h"
#include "ScenarioSession.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"

namespace
{
constexpr int kGoods = 100000;
constexpr const char* kMainTitle = "Merovane";
constexpr const char* kReadingTitle = "正在读取数据库";

// Fills the catalogue with copies of its first goods under names of their own, in another order
// than they are made.
void FillGoods(const std::string& catalogue, int count)
{
    CDatabase database;
    database.Open(MakeConnectText(catalogue));
    const std::string n = std::to_string(count);
    database.ExecuteSQL("CREATE TEMP TABLE COPIES AS WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                        "WHERE I < " + n + ") SELECT MODEL.*, I AS SEQ FROM (SELECT * FROM BOX ORDER BY NAME LIMIT 1) "
                        "AS MODEL, N");
    database.ExecuteSQL("UPDATE COPIES SET ID = printf('%032X', SEQ), NAME = printf('货物 %06d', (SEQ * 7919) % " + n +
                        "), DESCRIPTION = 'copy ' || SEQ");
    database.ExecuteSQL("ALTER TABLE COPIES DROP COLUMN SEQ");
    database.ExecuteSQL("INSERT INTO BOX SELECT * FROM COPIES");
    database.ExecuteSQL("DROP TABLE COPIES");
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
    // A second copy of the goods is well over 20 MB; a window of its own takes a few.
    EXPECT_LT(second->addedKilobytes, 20 * 1024) << "kB taken by the second task window";
}
