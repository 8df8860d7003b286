/*
 * Answers the choose-mode dialog with keys and brings up the first task window. AnswerChooseMode
 * focuses the dialog when needed, moves rows down, then confirms, or sends Escape when rows is
 * negative, and waits for the dialog to go. StartFirstTask chains Start, an answer of row 0, the
 * task window and its focus, reporting the step that failed through ADD_FAILURE.
 */
#include "ChooseMode.h"

#include <gtest/gtest.h>

bool AnswerChooseMode(CScenarioSession& session, int rows)
{
    const auto dialog = session.WaitForWindow(kChooseModeTitle);
    if (!dialog)
        return false;
    if (session.ActiveWindow() != *dialog)
        session.Activate(*dialog);
    for (int row = 0; row < rows; ++row)
        session.Key("Down");
    session.Key(rows < 0 ? "Escape" : "Return");
    return session.WaitForNoWindow(kChooseModeTitle);
}

std::optional<WindowId> StartFirstTask(CScenarioSession& session)
{
    if (!session.Start())
    {
        ADD_FAILURE() << "the program did not start";
        return std::nullopt;
    }
    if (!AnswerChooseMode(session, 0))
    {
        ADD_FAILURE() << "the choose-mode dialog was not answered";
        return std::nullopt;
    }
    const std::optional<WindowId> window = session.WaitForWindow(kFirstTaskTitle);
    if (!window)
    {
        ADD_FAILURE() << "no window " << kFirstTaskTitle;
        return std::nullopt;
    }
    if (!WaitUntil([&] { return session.ActiveWindow() == *window; }))
    {
        ADD_FAILURE() << "the window " << kFirstTaskTitle << " never had the focus";
        return std::nullopt;
    }
    return window;
}
