/*
 * Answers a named message box by pressing Return once something in it holds the keyboard, then
 * waits until no window of that name is listed.
 */
#include "MessageAnswer.h"

#include <algorithm>
#include <vector>

::testing::AssertionResult AnswerMessageWithReturn(CScenarioSession& session, const std::string& windowName)
{
    // Return goes to whichever window has the focus, so it is pressed only after the box owns it.
    if (!WaitUntil([&] { return AccessibleControls::Focused("merovane", windowName).has_value(); }))
        return ::testing::AssertionFailure() << "nothing in the box '" << windowName << "' has the keyboard";
    session.Key("Return");
    if (!WaitUntil([&] {
            const std::vector<std::string> names = session.WindowNames();
            return std::find(names.begin(), names.end(), windowName) == names.end();
        }))
        return ::testing::AssertionFailure() << "the box '" << windowName << "' is still there after Return";
    return ::testing::AssertionSuccess();
}
