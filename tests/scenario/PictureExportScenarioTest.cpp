#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScenarioSession.h"
#include "support/FileBytesFixtures.h"

namespace
{
constexpr const char* kTitle = "Merovane - sample.pvf";
constexpr const char* kPictureDialog = "导出图片设置";

// The most memory the process has held so far, in MB, from its status; -1 when unknown.
long PeakMegabytes(const std::string& pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

// Width and height from a PNG file's header; 0 when it is none.
std::pair<unsigned, unsigned> PngSize(const std::string& path)
{
    const std::string bytes = ReadFileText(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    const auto be32 = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
}

// Clicks a menu, then its items in turn.
bool ChooseMenu(CScenarioSession& session, const std::string& menu, const std::vector<std::string>& items)
{
    const std::optional<CControl> top = session.WaitForControl(kTitle, "menu", menu);
    if (!top)
        return false;
    session.Click(*top);
    for (const std::string& item : items)
    {
        const bool last = item == items.back();
        const std::optional<CControl> next = session.WaitForControl(kTitle, last ? "menu item" : "menu", item);
        if (!next)
            return false;
        // A submenu opens as the pointer rests on it.
        if (last)
            session.Click(*next);
        else
            session.MoveTo(next->rect.CentreX(), next->rect.CentreY());
    }
    return true;
}

// Clears the edit right of the label and types the text into it.
bool TypeRightOf(CScenarioSession& session, const std::string& label, const std::string& text)
{
    std::optional<CControl> edit;
    if (!WaitUntil([&] { return (edit = ControlRightOf(session.Controls(kPictureDialog), label, "text")).has_value(); }))
        return false;
    session.Click(*edit);
    session.Key("ctrl+a");
    session.Type(text);
    return true;
}

// The plan window's picture at the largest size the dialog takes, from the real program: the
// file is written whole, and the program's peak memory (logged) stays near one copy of the
// picture instead of several.
TEST(PictureExportScenarioTest, TheLargestPictureIsWrittenFromThePlanWindow)
{
    CScenarioSession session;
    const std::string sample = std::string(MEROVANE_SOURCE_DIR) + "/tests/fuzz/corpus/taskfile/sample-mbmc-one.pvf";
    WriteFileText(session.File("home/sample.pvf"), ReadFileText(sample));
    ASSERT_TRUE(session.Start({session.File("home/sample.pvf")}));
    const auto frame = session.WaitForWindow(kTitle);
    ASSERT_TRUE(frame.has_value());
    ASSERT_TRUE(ChooseMenu(session, "求解(Q)", {"求解"})) << "no solve command";
    ASSERT_TRUE(WaitUntil([&] { return FindControl(session.Controls(kTitle), "push button", "打印预览", 1).has_value(); },
                          60000))
        << "no report";

    // The task tree fills the left of the task window: a click in its empty lower part gives it
    // the keyboard, End selects its last item, the plans, and the plan window shows.
    const std::optional<CControl> tabs = session.WaitForControl(kTitle, "page tab list", "");
    ASSERT_TRUE(tabs.has_value());
    // A click or key that comes while the task still settles is lost: again until the plan shows.
    ASSERT_TRUE(WaitUntil(
        [&] {
            session.Click(tabs->rect.x + 100, tabs->rect.y + tabs->rect.height - 60);
            session.Key("End");
            return session.WaitForControl(kTitle, "slider", "", 5000).has_value();
        },
        60000))
        << "no plan page";
    const std::string output = RunTool({"xdotool", "getwindowpid", std::to_string(*frame)}).output;
    const std::string pid = output.substr(0, output.find('\n'));
    const long before = PeakMegabytes(pid);

    ASSERT_TRUE(ChooseMenu(session, "装柜方案(P)", {"导出", "图片..."})) << "no picture command";
    ASSERT_TRUE(session.WaitForWindow(kPictureDialog));
    ASSERT_TRUE(TypeRightOf(session, "宽度", "10000"));
    ASSERT_TRUE(TypeRightOf(session, "高度", "10000"));
    session.Shot("picture-dialog");
    session.Key("Return");
    ASSERT_TRUE(session.WaitForNoWindow(kPictureDialog));
    // The save dialog opens in HOME with its name field focused, once it is active.
    const auto fileDialog = session.WaitForWindow("保存");
    ASSERT_TRUE(fileDialog.has_value());
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *fileDialog; }));
    session.Key("ctrl+a");
    session.Type("plan.png");
    // Enter in the name does not save here, and a click the dialog takes before it has settled
    // is lost: the button, found again, is clicked until the dialog goes (a busy program may
    // keep it on the screen a while after the click that counted; a later click then falls on
    // the plan's figures below, which take none).
    const auto dialogShown = [&] {
        const std::vector<std::string> names = session.WindowNames();
        return std::find(names.begin(), names.end(), "保存") != names.end();
    };
    for (int click = 0; click < 3 && dialogShown(); ++click)
    {
        const std::optional<CControl> save = session.WaitForControl("保存", "push button", "保存");
        if (!save)
            break;
        session.Click(*save);
        WaitUntil([&] { return !dialogShown(); }, 20000);
    }
    // A 10000 x 10000 picture takes seconds; much longer under the sanitizers.
    const bool written = session.WaitForWindowWith("label", "输出图片成功", 180000).has_value();
    session.Shot("after-export");
    ASSERT_TRUE(written);
    const long after = PeakMegabytes(pid);
    std::printf("program peak memory: %ld MB before the picture, %ld MB after it\n", before, after);
    testing::Test::RecordProperty("PeakMegabytesBefore", std::to_string(before));
    testing::Test::RecordProperty("PeakMegabytesAfter", std::to_string(after));
    EXPECT_EQ(PngSize(session.File("home/plan.png")), std::make_pair(10000u, 10000u));
    session.Key("Return");
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
}  // namespace
