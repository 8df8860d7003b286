// A first start without config.ini asks whether to locate one; a user who takes the defaults is
// not asked again at the next start, because the run that asked wrote them at its end.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChooseMode.h"
#include "MessageAnswer.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"

namespace
{
const char* const kQuestion = "找不到配置文件，要人手定位配置文件吗？";
const char* const kDefaultsSaid = "找不到配置文件，使用缺省配置。";
const char* const kMainTitle = "Merovane";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Clicks 文件(F) > 退出 in the main window.
bool ChooseExit(CScenarioSession& session)
{
    const std::optional<CControl> menu = session.WaitForControl(kMainTitle, "menu", "文件(F)");
    if (!menu)
        return false;
    session.Click(*menu);
    const std::optional<CControl> exit = session.WaitForControl(kMainTitle, "menu item", "退出");
    if (!exit)
        return false;
    session.Click(*exit);
    return true;
}
}  // namespace

TEST(ConfigMissingScenarioTest, TheDefaultsTakenAtTheFirstStartAreWrittenSoTheQuestionComesOnceInEachLocale)
{
    for (const char* locale : {"C.UTF-8", "zh_CN.UTF-8"})
    {
        SCOPED_TRACE(locale);
        const CScopedVariable language("LC_ALL", locale);
        std::string written;
        {
            CScenarioSession first;
            const std::string config = first.File("bin/config.ini");
            ASSERT_TRUE(first.StartSpoiled([&] { std::filesystem::remove(config); }));
            const std::optional<std::string> question = first.WaitForWindowWith("label", kQuestion, 120000);
            ASSERT_TRUE(question.has_value()) << "no question about the missing config.ini";
            first.Shot("question");
            const std::optional<CControl> no = first.WaitForControl(*question, "push button", "否(N)");
            ASSERT_TRUE(no.has_value());
            first.Click(*no);
            const std::optional<std::string> defaults = first.WaitForWindowWith("label", kDefaultsSaid);
            ASSERT_TRUE(defaults.has_value());
            ASSERT_TRUE(AnswerMessageWithReturn(first, *defaults));
            ASSERT_TRUE(AnswerChooseMode(first, -1));
            ASSERT_TRUE(ChooseExit(first));
            ASSERT_EQ(first.WaitForProgramEnd(60000), std::optional<int>(0));
            written = ReadFile(config);
            EXPECT_EQ(written, "[Main]\r\nDBPath=Palvoriant.MDB\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\n"
                               "ComputeLevel=1\r\n\r\n");
        }
        // The next start reads what the first wrote: the start goes straight to the choice of
        // a task, which no question could come after.
        CScenarioSession next;
        const std::string config = next.File("bin/config.ini");
        ASSERT_TRUE(next.StartSpoiled([&] { std::ofstream(config, std::ios::binary) << written; }));
        ASSERT_TRUE(next.WaitForWindow(kChooseModeTitle, 120000).has_value());
        next.Shot("no-question");
        ASSERT_TRUE(AnswerChooseMode(next, -1));
        ASSERT_TRUE(ChooseExit(next));
        ASSERT_EQ(next.WaitForProgramEnd(60000), std::optional<int>(0));
        EXPECT_EQ(ReadFile(config), written);
        EXPECT_EQ(next.NoisyLines(), std::vector<std::string>{});
    }
}
