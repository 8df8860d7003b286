/*
 * Checks that ReportEscapedException, called from inside a catch-all handler, reports whatever was
 * thrown without letting anything escape. For each kind of thrown value it expects exactly one
 * error message with the given string id, the common text, the exception's own text and no
 * unfilled %1, plus a line on standard error naming the type and the text.
 */
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/EscapedException.h"
#include "support/ScriptedMessageHook.h"

TEST(EscapedException, EachKindOfExceptionIsToldAndTheCallerGoesOn)
{
    struct Case
    {
        const char* name;
        void (*raise)();
        int stringId;
        const char* cause;  // shown with the text
        const char* logged;  // written to standard error
    };
    // Out of memory has its own string id. Every other kind, a thrown int included, shares one id,
    // and only the two std::exception cases carry a text of their own.
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, 63390, "", "std::bad_alloc: std::bad_alloc\n"},
        {"a standard exception", [] { throw std::runtime_error("disk on fire"); }, 63391, "disk on fire",
         "std::runtime_error: disk on fire\n"},
        {"a derived exception", [] { throw std::out_of_range("row 7"); }, 63391, "row 7", "std::out_of_range: row 7\n"},
        {"anything else", [] { throw 42; }, 63391, "", ": int: \n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh hook and a fresh stderr capture for each case, so each case counts only its own
        // message and log line.
        CScriptedMessageHook messages;
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW({
            try
            {
                c.raise();
            }
            catch (...)
            {
                ReportEscapedException();
            }
        });
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        ASSERT_EQ(messages.GetRequests().size(), 1u);
        const MessageRequest& shown = messages.GetRequests()[0];
        EXPECT_EQ(shown.stringId, c.stringId);
        EXPECT_EQ(shown.icon, MessageIcon::error);
        EXPECT_NE(shown.text.find("操作没有完成"), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(c.cause), std::string::npos) << shown.text;
        // The cause must have been put in place of the placeholder, so no raw %1 is left in the
        // shown text.
        EXPECT_EQ(shown.text.find("%1"), std::string::npos) << shown.text;
    }
}
