// A quit or a close asked while the program reads a large catalogue behind its progress dialog,
// which keeps every other window from input: the program ends once the read is over.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "GeneratedGoods.h"
#include "ScenarioSession.h"

namespace
{
// Enough goods that the first task window reads them for some seconds behind the dialog.
constexpr int kGoods = 300000;
constexpr const char* kMainTitle = "Merovane";
constexpr const char* kReadingTitle = "正在读取数据库";

struct CAskCase
{
    const char* name;
    bool quitKey;  // Ctrl+Q, else the main window's close from the window manager
};

class QuitDuringReadScenarioTest : public testing::TestWithParam<CAskCase>
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
        if (HasFailure())
            session.ShowFailedScene();
    }

    bool Reading()
    {
        const std::vector<std::string> names = session.WindowNames();
        return std::find(names.begin(), names.end(), kReadingTitle) != names.end();
    }

    CScenarioSession session;
};
}  // namespace

// The first task window reads the goods; meanwhile the user quits (Ctrl+Q) or closes the main
// window. The read goes on to its end, and then the program ends, as it would have at once.
TEST_P(QuitDuringReadScenarioTest, AQuitDuringReadIsHonouredWhenTheReadEnds)
{
    ASSERT_TRUE(session.StartSpoiled([this] { FillGoods(session.CataloguePath(), kGoods); }));
    const std::optional<WindowId> main = session.WaitForWindow(kMainTitle);
    ASSERT_TRUE(main.has_value());
    ASSERT_TRUE(AnswerChooseMode(session, 0));
    ASSERT_TRUE(session.WaitForWindow(kReadingTitle, 120000).has_value()) << "no progress dialog for the read";
    session.Shot("reading");
    if (GetParam().quitKey)
        session.Key("ctrl+q");
    else
        session.AskToClose(*main);
    // Asked during the read, not after it.
    ASSERT_TRUE(Reading()) << "the read had ended before the user asked: more goods are needed";
    session.Shot("asked");
    ASSERT_TRUE(session.WaitForNoWindow(kReadingTitle, 600000)) << "the read did not end";
    const std::optional<int> exitCode = session.WaitForProgramEnd(60000);
    if (!exitCode)
        session.Shot("still-open");
    ASSERT_TRUE(exitCode.has_value()) << "the program stayed open after the read";
    EXPECT_EQ(*exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Asks, QuitDuringReadScenarioTest,
                         testing::Values(CAskCase{"QuitKey", true}, CAskCase{"MainWindowClosed", false}),
                         [](const testing::TestParamInfo<CAskCase>& info) { return std::string(info.param.name); });
