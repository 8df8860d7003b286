#include "ToolTipOverWindow.h"

#include <optional>

#include <gtest/gtest.h>

void ExpectNoToolTipOverTheWindowItOpens(CScenarioSession& session, const std::string& windowTitle,
                                         const std::string& tool, const std::string& openedTitle)
{
    const std::optional<CControl> button = session.WaitForControl(windowTitle, "push button", tool);
    ASSERT_TRUE(button.has_value()) << "no " << tool << " tool";
    const int x = button->rect.CentreX();
    const int y = button->rect.CentreY();
    session.MoveTo(x, y);
    ASSERT_TRUE(WaitUntil([&] { return !session.ShownToolTips().empty(); })) << "the tool shows no tool tip";
    session.Shot("tool-tip");

    session.Click(x, y);
    const std::optional<WindowId> opened = session.WaitForWindow(openedTitle);
    ASSERT_TRUE(opened.has_value()) << "no window " << openedTitle;
    session.SettledRectOf(*opened);
    // The pointer moves on over the tool, which the window leaves in sight. A tool tip shows
    // within a second of a move; a generous bound for one that must not come.
    for (int step = 1; step <= 3; ++step)
        session.MoveTo(x + step, y + step % 2);
    EXPECT_FALSE(WaitUntil([&] { return !session.ShownToolTips().empty(); }, 5000))
        << "a tool tip shows over " << openedTitle;
    session.Shot("over-opened");

    session.Key("Escape");
    ASSERT_TRUE(session.WaitForNoWindow(openedTitle)) << openedTitle << " did not close";
    session.MoveTo(x - 40, y + 300);
    session.MoveTo(x, y);
    EXPECT_TRUE(WaitUntil([&] { return !session.ShownToolTips().empty(); })) << "the tool tip is not back";
}
