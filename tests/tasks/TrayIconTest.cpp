/*
 * Tests the tray icon through a recording sink, which keeps every add, modify, delete and tip call
 * in order and every armed timer as an id and a period. An icon is built with a row count and a
 * frame count per row. SetFrame, SetMode and SetTip change a row, Show and Hide call the sink, and
 * OnTimer steps the frames of the shown row.
 */
#include <gtest/gtest.h>

#include "support/RecordingTraySink.h"
#include "tasks/TrayIcon.h"

namespace
{
// Reduces the recorded calls to their kinds, in call order, so that a test can compare the whole
// sequence at once.
std::vector<std::string> Kinds(const CRecordingTraySink& sink)
{
    std::vector<std::string> kinds;
    for (const auto& call : sink.calls)
        kinds.push_back(call.what);
    return kinds;
}

TEST(TrayIcon, ShowTwiceAddsThenModifiesAndArmsTheAnimationTimer)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    icon.SetFrame(0, 0, 189, 250);
    // Each animated Show arms the animation timer with frame 0's period, 250 ms here, so two
    // timers are recorded; only the first Show adds the icon.
    EXPECT_TRUE(icon.Show(0, CTrayIcon::animated));
    EXPECT_TRUE(icon.Show(0, CTrayIcon::animated));
    EXPECT_EQ(Kinds(sink), (std::vector<std::string>{"add", "modify"}));
    EXPECT_EQ(sink.calls[0].iconId, 189);
    ASSERT_EQ(sink.timers.size(), 2u);
    EXPECT_EQ(sink.timers[0].first, CTrayIcon::kAnimationTimerId);
    EXPECT_EQ(sink.timers[0].second, 250);
    EXPECT_TRUE(icon.IsShown());
}

TEST(TrayIcon, HideWhenNotShownMakesNoCall)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    // Hiding an icon that was never shown, or hiding it twice, sends nothing: only the first Hide
    // after a Show deletes.
    icon.Hide();
    EXPECT_TRUE(sink.calls.empty());
    icon.Show(0, CTrayIcon::still);
    icon.Hide();
    icon.Hide();
    EXPECT_EQ(Kinds(sink), (std::vector<std::string>{"add", "delete"}));
    EXPECT_FALSE(icon.IsShown());
}

TEST(TrayIcon, ShowingARowInRemovedModeDeletesTheIcon)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    icon.Show(0, CTrayIcon::still);
    icon.Show(0, CTrayIcon::removed);
    EXPECT_EQ(Kinds(sink), (std::vector<std::string>{"add", "delete"}));
    EXPECT_FALSE(icon.IsShown());
}

TEST(TrayIcon, BlinkingPutsTheBlankIconInFrameOne)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    icon.SetFrame(0, 0, 189, 300);
    icon.SetFrame(0, 1, 190, 500);
    // Blinking puts the blank icon into frame 1 but gives it frame 0's period, 300 ms rather than
    // the 500 set for frame 1.
    icon.SetMode(0, CTrayIcon::blinking);
    const CTrayIcon::Row row = icon.GetRow(0);
    EXPECT_EQ(row.frames[1].iconId, CTrayIcon::kBlankIcon);
    EXPECT_EQ(row.frames[1].milliseconds, 300);
    EXPECT_EQ(row.lastFrame, 1);
}

TEST(TrayIcon, OneFramePerRowBecomesTwo)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 3, 1);
    EXPECT_EQ(icon.GetFramesPerRow(), 2);
    EXPECT_EQ(icon.GetRowCount(), 3);
    EXPECT_EQ(icon.GetRow(2).frames.size(), 2u);
}

TEST(TrayIcon, TimerAlternatesTheTwoFramesAndIgnoresOtherTimers)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    icon.SetFrame(0, 0, 189, 500);
    icon.SetFrame(0, 1, 190, 500);
    icon.Show(0, CTrayIcon::animated);
    // Ids 1 and 2 are expected to cause no call. The four animation ticks after the add at 189
    // give 190, 189, 190, 189, five calls in all.
    icon.OnTimer(1);
    icon.OnTimer(2);
    for (int i = 0; i < 4; ++i)
        icon.OnTimer(CTrayIcon::kAnimationTimerId);
    std::vector<int> shown;
    for (const auto& call : sink.calls)
        shown.push_back(call.iconId);
    EXPECT_EQ(shown, (std::vector<int>{189, 190, 189, 190, 189}));
}

TEST(TrayIcon, AFrameWithoutIconShowsBlank)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    icon.Show(0, CTrayIcon::still);
    EXPECT_EQ(sink.calls.at(0).iconId, CTrayIcon::kBlankIcon);
}

TEST(TrayIcon, TipIsCutTo63BytesAtACharacterBoundary)
{
    struct Case
    {
        std::string text;
        std::size_t expectedBytes;
    };
    std::string cjk;
    for (int i = 0; i < 70; ++i)
        cjk += "货";  // three bytes each
    // Each tip keeps the longest prefix of at most 63 bytes that ends on a whole UTF-8 character:
    // 21 three-byte characters fill 63 exactly, while a leading 'a' leaves room for only 20 of
    // them (1 + 60 = 61), because the 21st would end at byte 64.
    const Case cases[] = {
        {std::string(70, 'a'), 63},
        {std::string(63, 'a'), 63},
        {cjk, 63},                       // 21 whole characters
        {"a" + cjk, 61},                 // 1 + 20 whole characters; the 21st would split
        {"", 0},
    };
    for (const Case& c : cases)
    {
        CRecordingTraySink sink;
        CTrayIcon icon(sink, 1, 2);
        icon.SetTip(0, c.text);
        const std::string tip = icon.GetRow(0).tip;
        EXPECT_EQ(tip.size(), c.expectedBytes) << c.text;
        EXPECT_EQ(tip, c.text.substr(0, c.expectedBytes));
        EXPECT_TRUE(sink.calls.empty());
    }
}

TEST(TrayIcon, SetTipWhileShownModifiesOnlyTheTip)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    icon.Show(0, CTrayIcon::still);
    icon.SetTip(0, "正在计算");
    ASSERT_EQ(Kinds(sink), (std::vector<std::string>{"add", "tip"}));
    EXPECT_EQ(sink.calls[1].tip, "正在计算");
}

TEST(TrayIcon, BadRowsAndFramesAreRefused)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 2);
    // With one row, row 1 is out of range and row -2 is refused; none of the refused calls below
    // reaches the sink.
    EXPECT_FALSE(icon.Show(1, CTrayIcon::still));
    EXPECT_FALSE(icon.Show(-2, CTrayIcon::still));
    EXPECT_EQ(icon.SetFrame(0, 2, 189, 100), CTrayIcon::kNoIcon);
    EXPECT_EQ(icon.SetFrame(5, 0, 189, 100), CTrayIcon::kNoIcon);
    icon.SetTip(4, "x");
    icon.SetMode(-1, CTrayIcon::blinking);
    EXPECT_TRUE(sink.calls.empty());
    // Row -1 is the current row.
    EXPECT_TRUE(icon.Show(-1, CTrayIcon::still));
    EXPECT_EQ(icon.GetCurrentRow(), 0);
}

TEST(TrayIcon, PrevFrameWrapsToTheLastFrameSet)
{
    CRecordingTraySink sink;
    CTrayIcon icon(sink, 1, 4);
    icon.SetFrame(0, 2, 190, 100);
    // From frame 0, PrevFrame wraps to frame 2, the last frame given an icon, not to frame 3 of
    // the four; NextFrame then wraps from 2 back to 0.
    icon.PrevFrame(0);
    EXPECT_EQ(icon.GetRow(0).currentFrame, 2);
    icon.NextFrame(0);
    EXPECT_EQ(icon.GetRow(0).currentFrame, 0);
}

TEST(TrayIcon, DestructorRemovesAShownIcon)
{
    CRecordingTraySink sink;
    {
        CTrayIcon icon(sink, 1, 2);
        icon.Show(0, CTrayIcon::still);
    }
    EXPECT_EQ(Kinds(sink), (std::vector<std::string>{"add", "delete"}));
}
}  // namespace
