#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"

namespace
{
constexpr const char* kMessageTitle = "Merovane";
constexpr const char* kDatabaseQuestion = "无法连接数据库文件，要修改配置信息，定位数据库文件吗？";
constexpr const char* kStartFailed = "启动失败。";

// The text of the first label of a program window that holds the text; nothing when none does.
// (A message box's window is named on the accessibility bus by its kind, not by its title.)
std::optional<std::string> LabelWith(CScenarioSession& session, const std::string& text)
{
    for (const std::string& window : session.WindowNames())
    {
        // Nameless windows are the toolkit's own: it complains of questions about their parts.
        if (window.empty())
            continue;
        for (const CControl& control : session.Controls(window))
        {
            if (control.role == "label" && control.name.find(text) != std::string::npos)
                return control.name;
        }
    }
    return std::nullopt;
}

// The program started on a catalogue that cannot serve: the first and only box is the question
// 63192, naming the file and why in Chinese, then (when not empty) the driver's detail on the next
// line; No ends the start with 63207.
void ExpectOneQuestion(const std::function<void(const std::string& catalogue)>& spoil, const std::string& cause,
                       const std::string& detail = "")
{
    CScenarioSession session;
    ASSERT_TRUE(session.StartSpoiled([&] { spoil(session.CataloguePath()); }));
    ASSERT_TRUE(session.WaitForWindow(kMessageTitle).has_value()) << "no message at start-up";
    std::optional<std::string> question;
    // A box before the question (the driver's text in a box of its own) would keep it away.
    ASSERT_TRUE(WaitUntil([&] { return (question = LabelWith(session, kDatabaseQuestion)).has_value(); },
                          20000))
        << "the first box at start-up is not the database question";
    session.Shot("question");
    EXPECT_NE(question->find(session.CataloguePath()), std::string::npos) << *question;
    const std::size_t causeAt = question->find(cause);
    EXPECT_NE(causeAt, std::string::npos) << *question;
    if (!detail.empty() && causeAt != std::string::npos)
    {
        EXPECT_NE(question->find("\n" + detail, causeAt), std::string::npos) << *question;
    }
    EXPECT_EQ(question->find("connect failed"), std::string::npos) << *question;
    EXPECT_EQ(session.WindowNames().size(), 1u) << "the question is the program's only window";

    session.Key("alt+n");
    ASSERT_TRUE(WaitUntil([&] { return LabelWith(session, kStartFailed).has_value(); }, 20000))
        << "No did not end the start with its message";
    session.Key("Return");
    EXPECT_TRUE(session.WaitForNoWindow(kMessageTitle, 20000));
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace

TEST(StartupScenarioTest, AMissingCatalogueAsksOneQuestionNamingTheFile)
{
    ExpectOneQuestion([](const std::string& catalogue) { std::filesystem::remove(catalogue); }, "找不到这个文件。");
}

TEST(StartupScenarioTest, ADamagedCatalogueAsksOneQuestionNamingTheFile)
{
    ExpectOneQuestion(
        [](const std::string& catalogue) {
            std::ofstream out(catalogue, std::ios::binary | std::ios::trunc);
            for (int i = 0; i < 64 * 1024; ++i)
                out.put(static_cast<char>((i * 7919 + 13) % 251));
        },
        "不合法的数据库文件或不合适的版本。", "[SQLite]file is not a database");
}

TEST(StartupScenarioTest, AFolderInPlaceOfTheCatalogueAsksOneQuestionNamingTheFile)
{
    ExpectOneQuestion(
        [](const std::string& catalogue) {
            std::filesystem::remove(catalogue);
            std::filesystem::create_directory(catalogue);
        },
        "这个路径指向的不是文件。");
}
