// A task file that does not open, named on the command line: the message box says so in the
// program's words, then names the file and the system's reason in the user's language.
#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MessageAnswer.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"

namespace
{
// The system's words for an error number in a locale, as the program running in it says them.
std::string SystemWords(int error, const char* localeName)
{
    const locale_t locale = newlocale(LC_ALL_MASK, localeName, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return std::strerror(error);
    const std::string words = strerror_l(error, locale);
    freelocale(locale);
    return words;
}
}  // namespace

TEST(FileMessageScenarioTest, AMissingTaskFileIsNamedWithTheSystemsReasonInEachLocale)
{
    for (const char* locale : {"C.UTF-8", "zh_CN.UTF-8"})
    {
        SCOPED_TRACE(locale);
        const CScopedVariable language("LC_ALL", locale);
        CScenarioSession session;
        const std::string missing = session.File("home/没有的任务.pvf");
        ASSERT_TRUE(session.Start({missing}));
        const std::string expected = "不能打开文件\n文件：" + std::filesystem::weakly_canonical(missing).string() +
                                     "（" + SystemWords(ENOENT, locale) + "）";
        const auto message = session.WaitForWindowWith("label", expected);
        ASSERT_TRUE(message.has_value()) << "no message naming the file: " << expected;
        session.Shot(std::string("cannot-open-") + locale);
        ASSERT_TRUE(AnswerMessageWithReturn(session, *message));
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
    }
}
