// The buttons of the program's 是(Y) / 否(N) boxes answer to their letters, with Alt and alone, as
// the real program shows them under a window manager, in both locales.
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - task.pvf";

struct LetterCase
{
    const char* keys;
    bool saved;  // whether the answer was 是 (save the changes)
};

const LetterCase letterCases[] = {{"y", true}, {"n", false}, {"alt+y", true}, {"alt+n", false}};

class MessageLettersScenarioTest : public testing::TestWithParam<std::tuple<const char*, LetterCase>>
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
        if (HasFailure())
            session.ShowFailedScene();
    }

    const CScopedVariable language{"LC_ALL", std::get<0>(GetParam())};
    CScenarioSession session;
};

bool Solved(const std::string& path)
{
    CMBMCDoc task;
    task.LoadFile(path);
    return task.results.GetSize() > 0;
}
}  // namespace

// A task solved and then closed asks whether to save it: the letter typed in the question is the
// answer, and the file shows which it was.
TEST_P(MessageLettersScenarioTest, TheLetterOfAButtonAnswersTheQuestion)
{
    const LetterCase& letter = std::get<1>(GetParam());
    const std::string task = session.File("home/task.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    ASSERT_FALSE(Solved(task));
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForTaskTree(kTaskTitle).has_value()) << "no task window";

    // 求解 from the menu bar, then the report.
    ASSERT_TRUE(session.ChooseSolveFromTheMenuBar(kTaskTitle)) << "no 求解 in the menu bar";
    ASSERT_TRUE(session.WaitForReport(kTaskTitle)) << "no report";

    session.Key("ctrl+w");
    const std::optional<std::string> box = session.WaitForWindowWith("label", "是否保存对“task.pvf”的修改？");
    ASSERT_TRUE(box.has_value()) << "no question";
    ASSERT_TRUE(WaitUntil([&] { return AccessibleControls::Focused("merovane", *box).has_value(); }))
        << "the question does not have the keyboard";
    session.Shot("question");
    session.Key(letter.keys);
    ASSERT_TRUE(session.WaitForNoWindow(kTaskTitle)) << "the task is still open after " << letter.keys;
    EXPECT_EQ(Solved(task), letter.saved) << letter.keys;
}

INSTANTIATE_TEST_SUITE_P(Locales, MessageLettersScenarioTest,
                         testing::Combine(testing::Values("C.UTF-8", "zh_CN.UTF-8"), testing::ValuesIn(letterCases)),
                         [](const testing::TestParamInfo<std::tuple<const char*, LetterCase>>& info) {
                             std::string name = std::string(std::get<0>(info.param)).rfind("C.", 0) == 0 ? "C_" : "zh_CN_";
                             for (const char* c = std::get<1>(info.param).keys; *c != '\0'; ++c)
                                 name += *c == '+' ? '_' : *c;
                             return name;
                         });
