/*
 * Checks ShowMessage, ShowFormattedMessage and FormatMessageText, with and without a message hook.
 * With no hook, ShowMessage prints the text and a newline to standard error and answers with the
 * default button. When the default is 0 or is not one of the buttons, the first button answers
 * instead. A CScriptedMessageHook that is alive takes over: it answers from its queue in call
 * order, records every request, and falls back to the default button once the queue is empty.
 * Hooks nest, and when the inner hook goes out of scope the outer one is current again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageHook.h"

TEST(MessageHook, WithoutAHookTheDefaultButtonAnswers)
{
    // Each row gives the buttons, the default passed in and the expected answer. A default of 0
    // picks the first button: IDYES for yesNo, IDRETRY for retryCancel.
    const struct { MessageButtons buttons; int defaultAnswer; int answer; } cases[] = {
        {MessageButtons::ok, 0, IDOK},
        {MessageButtons::okCancel, IDCANCEL, IDCANCEL},
        {MessageButtons::yesNo, 0, IDYES},
        {MessageButtons::yesNo, IDNO, IDNO},
        {MessageButtons::yesNo, IDOK, IDYES},  // not one of the buttons: the first one
        {MessageButtons::yesNoCancel, IDCANCEL, IDCANCEL},
        {MessageButtons::retryCancel, 0, IDRETRY},
        {MessageButtons::retryCancel, IDCANCEL, IDCANCEL},
    };
    for (const auto& c : cases)
    {
        // Without a hook the text goes to standard error, so it is captured and compared exactly,
        // trailing newline included.
        testing::internal::CaptureStderr();
        const int answer = ShowMessage("无法保存文件", c.buttons, MessageIcon::warning, c.defaultAnswer);
        const std::string printed = testing::internal::GetCapturedStderr();
        // The buttons are streamed as an int so that a failure names its row.
        EXPECT_EQ(answer, c.answer) << static_cast<int>(c.buttons) << " " << c.defaultAnswer;
        EXPECT_EQ(printed, "无法保存文件\n");
    }
}

TEST(MessageHook, ScriptedHookAnswersAndRecords)
{
    // The two answers are used by the first two calls, in order.
    CScriptedMessageHook hook{IDNO, IDRETRY};
    // The id overload loads its text from the string table, and the request keeps both the id and
    // the loaded text.
    EXPECT_EQ(ShowMessage(63013, MessageButtons::yesNo, MessageIcon::information, IDNO), IDNO);
    EXPECT_EQ(ShowMessage("again?", MessageButtons::retryCancel, MessageIcon::error), IDRETRY);
    // The queue is used up: the default button answers.
    EXPECT_EQ(ShowMessage("sure?", MessageButtons::yesNoCancel, MessageIcon::question, IDCANCEL), IDCANCEL);
    // A call with only a text uses ok buttons and no icon.
    EXPECT_EQ(ShowMessage("done"), IDOK);

    // The recorded default is the one that was resolved, not the one passed in. For example,
    // "again?" passed no default but records IDRETRY, the first retryCancel button. Calls made
    // with a text record id 0.
    const struct { std::string text; int id; MessageButtons buttons; MessageIcon icon; int defaultAnswer; } expected[] = {
        {LoadResString(63013), 63013, MessageButtons::yesNo, MessageIcon::information, IDNO},
        {"again?", 0, MessageButtons::retryCancel, MessageIcon::error, IDRETRY},
        {"sure?", 0, MessageButtons::yesNoCancel, MessageIcon::question, IDCANCEL},
        {"done", 0, MessageButtons::ok, MessageIcon::none, IDOK},
    };
    ASSERT_EQ(hook.GetRequests().size(), std::size(expected));
    // Guards against a missing string 63013, which would make the text comparison pass as empty
    // against empty.
    EXPECT_FALSE(expected[0].text.empty());
    for (std::size_t k = 0; k < std::size(expected); ++k)
    {
        const MessageRequest& r = hook.GetRequests()[k];
        EXPECT_EQ(r.text, expected[k].text) << k;
        EXPECT_EQ(r.stringId, expected[k].id) << k;
        EXPECT_EQ(r.buttons, expected[k].buttons) << k;
        EXPECT_EQ(r.icon, expected[k].icon) << k;
        EXPECT_EQ(r.defaultAnswer, expected[k].defaultAnswer) << k;
    }
    // Both queued answers were used.
    EXPECT_EQ(hook.GetUnusedAnswers(), 0u);
}

TEST(MessageHook, ScriptedHooksNestAndPutBackThePreviousOne)
{
    CScriptedMessageHook outer{IDYES, IDNO};
    {
        // The inner hook replaces the outer one while it is in scope.
        CScriptedMessageHook inner{IDCANCEL};
        EXPECT_EQ(ShowMessage("inner", MessageButtons::yesNoCancel), IDCANCEL);
        EXPECT_EQ(inner.GetRequests().size(), 1u);
    }
    // IDYES comes from the outer queue, so the outer hook is current again and never saw "inner".
    EXPECT_EQ(ShowMessage("outer", MessageButtons::yesNo), IDYES);
    ASSERT_EQ(outer.GetRequests().size(), 1u);
    EXPECT_EQ(outer.GetRequests()[0].text, "outer");
    // IDNO is still waiting in the outer queue.
    EXPECT_EQ(outer.GetUnusedAnswers(), 1u);
    // SetMessageHook returns the hook it replaces. Getting outer back when setting outer confirms
    // that outer was current.
    EXPECT_EQ(SetMessageHook(&outer), &outer);
}

TEST(MessageHook, FormattedMessageFillsTheArgumentsAndKeepsTheId)
{
    CScriptedMessageHook hook;
    // The hook has no answers, and okCancel with no default resolves to its first button, IDOK.
    EXPECT_EQ(ShowFormattedMessage(61715, {"1e-06", "10000000"}, MessageButtons::okCancel), IDOK);
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    EXPECT_EQ(hook.GetRequests()[0].stringId, 61715);
    EXPECT_EQ(hook.GetRequests()[0].buttons, MessageButtons::okCancel);
    // The text is the pattern of string 61715 with %1 and %2 replaced by the two arguments, and
    // the request still carries id 61715.
    EXPECT_EQ(hook.GetRequests()[0].text, "“请填入一个在1e-06和10000000之间的数字。”");
}

TEST(MessageHook, FormatMessageTextTable)
{
    // Markers may repeat and come in any order. %3 has no argument, so it stays as written, and a
    // lone %, %0 and %x are not markers.
    const struct { const char* pattern; const char* expected; } cases[] = {
        {"%1 to %2", "a to b"},
        {"%2 before %1", "b before a"},
        {"%1%1", "aa"},
        {"%3 has no argument", "%3 has no argument"},
        {"100% sure, %", "100% sure, %"},
        {"%0 and %x", "%0 and %x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMessageText(c.pattern, {"a", "b"}), c.expected) << c.pattern;
    // Arguments are not read again for markers.
    EXPECT_EQ(FormatMessageText("%1-%2", {"%2", "x"}), "%2-x");
}
