// A run no one watches (the print switch): nothing waits for a person, and a failure is one line.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "UiHarness.h"
#include "app/UnattendedRun.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"

namespace
{
// Every question gets the answer that asks nothing more: a Yes would go on to a settings dialog
// or a file question. The messages are kept, in order, and the hooks in place before come back.
TEST(UnattendedRun, EveryBoxGetsItsWayOutAndIsKeptAndNoFileIsChosen)
{
    CScriptedMessageHook boxes;
    CScriptedFileQuestion files;
    files.QueueAnswer(std::string("/tmp/chosen.pvf"));
    wxLog* log = wxLog::GetActiveTarget();
    {
        CUnattendedRun run;
        const struct
        {
            MessageButtons buttons;
            int answer;
        } cases[] = {{MessageButtons::ok, IDOK},
                     {MessageButtons::yesNo, IDNO},
                     {MessageButtons::okCancel, IDCANCEL},
                     {MessageButtons::yesNoCancel, IDCANCEL},
                     {MessageButtons::retryCancel, IDCANCEL}};
        for (const auto& c : cases)
            EXPECT_EQ(ShowMessage("一个问题", c.buttons, MessageIcon::question, IDYES), c.answer);
        FileQuestion question;
        question.defaultExtension = "ini";
        EXPECT_EQ(AskFileName(question), std::nullopt);
        EXPECT_EQ(run.GetMessages().size(), std::size(cases));
        EXPECT_NE(wxLog::GetActiveTarget(), log) << "the toolkit's log goes to standard error";
    }
    EXPECT_TRUE(boxes.GetRequests().empty()) << "no box reached the hook before it";
    EXPECT_TRUE(files.GetQuestions().empty());
    EXPECT_EQ(wxLog::GetActiveTarget(), log);
    EXPECT_EQ(ShowMessage("再一个", MessageButtons::ok), IDOK);
    EXPECT_EQ(boxes.GetRequests().size(), 1u) << "the hook before is back";
}

TEST(UnattendedRun, AFailureIsOneLineNamingItsSubjectAndCause)
{
    EXPECT_EQ(CommandLineFailureLine("/任务/a.pvf", "数据库文件：x\n不能打开\r\t。"),
              "merovane: /任务/a.pvf: 数据库文件：x 不能打开  。");
}
}  // namespace
