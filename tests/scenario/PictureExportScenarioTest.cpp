#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramMemory.h"
#include "ScenarioSession.h"
#include "ScreenCursor.h"
#include "support/ChildRun.h"
#include "support/FileBytesFixtures.h"

namespace
{
constexpr const char* kTitle = "Merovane - sample.pvf";
constexpr const char* kPictureDialog = "导出图片设置";
constexpr const char* kProgressDialog = "输出图片";
// The most the program may hold at its peak beyond what it held before the picture: the
// 10000 x 10000 picture itself (300 MB at 24 bits) and a share for the band and the writer;
// a second copy of the picture would pass it.
constexpr long kPictureMegabytesBound = 480;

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

bool Intersect(const CScreenRect& a, const CScreenRect& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Shown(CScenarioSession& session, const std::string& title)
{
    const std::vector<std::string> names = session.WindowNames();
    return std::find(names.begin(), names.end(), title) != names.end();
}

// Nothing is said after a cancel: no message, once the program has done with the cancel (a
// message looked for sooner, on a slow machine, could come after the look).
void ExpectNothingSaidAfterTheCancel(CScenarioSession& session, const std::string& pid)
{
    ASSERT_TRUE(WaitForQuiet(std::atoi(pid.c_str()))) << "the program kept busy after the cancel";
    EXPECT_FALSE(session.WaitForWindowWith("label", "输出图片成功", 1000).has_value());
    EXPECT_FALSE(session.WaitForWindowWith("label", "输出图片失败", 1000).has_value());
}

// A session whose plan window shows the solved sample's plan.
class CPlanWindowSession
{
public:
    bool Open()
    {
        const std::string sample = std::string(MEROVANE_SOURCE_DIR) + "/tests/fuzz/corpus/taskfile/sample-mbmc-one.pvf";
        WriteFileText(session.File("home/sample.pvf"), ReadFileText(sample));
        if (!session.Start({session.File("home/sample.pvf")}))
            return false;
        frame = session.WaitForWindow(kTitle);
        if (!frame)
            return false;
        EXPECT_TRUE(ChooseMenu(session, "求解(Q)", {"求解"})) << "no solve command";
        if (!WaitUntil([&] { return FindControl(session.Controls(kTitle), "push button", "打印预览", 1).has_value(); },
                       60000))
        {
            ADD_FAILURE() << "no report";
            return false;
        }
        // The task tree fills the left of the task window: a click in its empty lower part gives
        // it the keyboard, End selects its last item, the plans, and the plan window shows.
        const std::optional<CControl> tabs = session.WaitForControl(kTitle, "page tab list", "");
        if (!tabs)
            return false;
        // A click or key that comes while the task still settles is lost: again until the plan shows.
        if (!WaitUntil(
                [&] {
                    session.Click(tabs->rect.x + 100, tabs->rect.y + tabs->rect.height - 60);
                    session.Key("End");
                    return session.WaitForControl(kTitle, "slider", "", 5000).has_value();
                },
                60000))
        {
            ADD_FAILURE() << "no plan page";
            return false;
        }
        const std::string output = RunTool({"xdotool", "getwindowpid", std::to_string(*frame)}).output;
        pid = output.substr(0, output.find('\n'));
        return true;
    }

    // Asks for a 10000 x 10000 picture named plan.png in HOME; the save dialog's area on the
    // screen, its frame included, once the picture's name is given.
    std::optional<CScreenRect> AskForTheLargestPicture()
    {
        if (!ChooseMenu(session, "装柜方案(P)", {"导出", "图片..."}) || !session.WaitForWindow(kPictureDialog) ||
            !TypeRightOf(session, "宽度", "10000") || !TypeRightOf(session, "高度", "10000"))
            return std::nullopt;
        session.Shot("picture-dialog");
        session.Key("Return");
        if (!session.WaitForNoWindow(kPictureDialog))
            return std::nullopt;
        // The save dialog opens in HOME with its name field focused, once it is active.
        const auto fileDialog = session.WaitForWindow("保存");
        if (!fileDialog || !WaitUntil([&] { return session.ActiveWindow() == *fileDialog; }))
            return std::nullopt;
        session.Key("ctrl+a");
        session.Type("plan.png");
        CScreenRect area = session.RectOf(*fileDialog);
        const int titleBar = session.TitleBarHeight(*fileDialog);
        area.y -= titleBar;
        area.height += titleBar;
        return area;
    }

    // Clicks the save dialog's button until the dialog goes. Enter in the name does not save here,
    // and a click the dialog takes before it has settled is lost: the button, found again, is
    // clicked until the dialog goes (a busy program may keep it on the screen a while after the
    // click that counted; a later click then falls on the plan's figures below, which take none).
    void Save()
    {
        for (int click = 0; click < 3 && Shown(session, "保存"); ++click)
        {
            const std::optional<CControl> save = session.WaitForControl("保存", "push button", "保存");
            if (!save)
                break;
            session.Click(*save);
            WaitUntil([&] { return !Shown(session, "保存"); }, 20000);
        }
    }

    // Waits for the progress dialog the picture shows; its 取消 button.
    std::optional<CControl> ProgressCancel()
    {
        if (!session.WaitForWindow(kProgressDialog, 60000))
        {
            ADD_FAILURE() << "no progress dialog";
            return std::nullopt;
        }
        return session.WaitForControl(kProgressDialog, "push button", "取消");
    }

    // Asks for the largest picture and saves it; the progress dialog's 取消 button.
    std::optional<CControl> SaveTheLargestPicture()
    {
        if (!AskForTheLargestPicture())
            return std::nullopt;
        Save();
        return ProgressCancel();
    }

    CScenarioSession session;
    std::optional<WindowId> frame;
    std::string pid;
};
}  // namespace

// The plan window's picture at the largest size the dialog takes, from the real program: the
// main window is painted again as soon as the save dialog closes, a progress dialog counts the
// bands, the file is written whole, and the program's peak memory stays near one copy of the
// picture instead of several.
TEST(PictureExportScenarioTest, TheLargestPictureShowsItsProgressAndIsWrittenFromThePlanWindow)
{
    CPlanWindowSession plan;
    ASSERT_TRUE(plan.Open());
    CScenarioSession& session = plan.session;
    const long before = PeakMegabytes(plan.pid);
    const std::optional<CScreenRect> fileArea = plan.AskForTheLargestPicture();
    ASSERT_TRUE(fileArea.has_value());
    plan.Save();

    // While the bands are drawn: the progress dialog, and a strip of the main window where the
    // save dialog was, sampled until the work ends.
    const auto progress = session.WaitForWindow(kProgressDialog, 60000);
    ASSERT_TRUE(progress.has_value()) << "no progress dialog";
    CScreenRect progressArea = session.RectOf(*progress);
    progressArea.y -= session.TitleBarHeight(*progress);
    CScreenRect strip{fileArea->x, fileArea->y, fileArea->width, 24};
    if (Intersect(strip, progressArea))
        strip.y = fileArea->Bottom() - strip.height;
    ASSERT_FALSE(Intersect(strip, progressArea)) << "the progress dialog covers the save dialog's area";
    EXPECT_TRUE(session.WaitForControl(kProgressDialog, "push button", "取消").has_value());
    std::set<std::size_t> stripsWhileDrawing;
    std::string bandText;
    // The pointer rests where the save button was, over the main window.
    CScreenCursor cursor;
    bool busySeen = false;
    WaitUntil(
        [&] {
            stripsWhileDrawing.insert(session.AreaDigest(strip));
            busySeen = busySeen || cursor.Shows("watch");
            if (bandText.empty())
            {
                for (const CControl& control : session.Controls(kProgressDialog))
                    if (control.role == "label" && control.name.find("段，共") != std::string::npos)
                        bandText = control.name;
                if (!bandText.empty())
                    session.Shot("progress");
            }
            return !Shown(session, kProgressDialog);
        },
        180000);
    EXPECT_NE(bandText.find("正在生成图片：第 "), std::string::npos) << bandText;
    EXPECT_TRUE(busySeen) << "no busy cursor over the main window";

    // A 10000 x 10000 picture takes seconds; much longer under the sanitizers.
    const std::optional<std::string> box = session.WaitForWindowWith("label", "输出图片成功", 180000);
    ASSERT_TRUE(box.has_value());
    // The message is modal over the main window as the progress was: the strip shows the main
    // window as it was while the bands were drawn, had it been painted then.
    const auto boxWindow = session.WaitForWindow(*box);
    ASSERT_TRUE(boxWindow.has_value());
    CScreenRect boxArea = session.RectOf(*boxWindow);
    boxArea.y -= session.TitleBarHeight(*boxWindow);
    ASSERT_FALSE(Intersect(strip, boxArea)) << "the message covers the strip";
    std::size_t settled = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const std::size_t now = session.AreaDigest(strip);
        const bool same = now == settled;
        settled = now;
        return same;
    }));
    session.Shot("after-export");
    EXPECT_TRUE(stripsWhileDrawing.count(settled) != 0)
        << "the main window was not painted where the save dialog was while the picture was made";

    const long after = PeakMegabytes(plan.pid);
    std::printf("program peak memory: %ld MB before the picture, %ld MB after it\n", before, after);
    testing::Test::RecordProperty("PeakMegabytesBefore", std::to_string(before));
    testing::Test::RecordProperty("PeakMegabytesAfter", std::to_string(after));
    ASSERT_GT(before, 0);
    // The sanitizers keep freed memory a while and shadow what is used.
    if (!UnderAddressSanitizer())
    {
        EXPECT_LE(after - before, kPictureMegabytesBound);
    }
    EXPECT_EQ(PngSize(session.File("home/plan.png")), std::make_pair(10000u, 10000u));
    session.Key("Return");
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

// 取消 in the progress dialog stops the picture: no file, nor a part of one, and no message.
TEST(PictureExportScenarioTest, CancelInTheProgressLeavesNoFile)
{
    CPlanWindowSession plan;
    ASSERT_TRUE(plan.Open());
    CScenarioSession& session = plan.session;
    const std::optional<CControl> cancel = plan.SaveTheLargestPicture();
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    ASSERT_TRUE(session.WaitForNoWindow(kProgressDialog, 180000));
    session.Shot("cancelled");
    ExpectNothingSaidAfterTheCancel(session, plan.pid);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(session.File("home")))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& name) { return name.rfind("plan", 0) == 0; }),
              0);
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

namespace
{
// The band the progress dialog names now ("第 n 段"); 0 when its label cannot be read.
int ShownBand(CScenarioSession& session)
{
    for (const CControl& control : session.Controls(kProgressDialog))
    {
        const std::size_t at = control.name.find("第 ");
        if (control.role == "label" && at != std::string::npos && control.name.find("段，共") != std::string::npos)
            return std::atoi(control.name.c_str() + at + std::string("第 ").size());
    }
    return 0;
}

bool LabelShown(CScenarioSession& session, const std::string& text)
{
    for (const CControl& control : session.Controls(kProgressDialog))
        if (control.role == "label" && control.name.find(text) != std::string::npos)
            return true;
    return false;
}

// Saves over the file that is there: 保存, then the question that asks to replace it, whose
// default answer is to replace, comes over the save dialog and takes Return.
bool SaveOverTheOldFile(CScenarioSession& session)
{
    const std::optional<WindowId> fileDialog = session.WaitForWindow("保存");
    if (!fileDialog)
        return false;
    const std::size_t windows = session.Stacking().size();
    // A click the dialog takes before it has settled is lost: again until the question comes.
    bool asked = false;
    for (int click = 0; click < 3 && !asked; ++click)
    {
        const std::optional<CControl> save = session.WaitForControl("保存", "push button", "保存");
        if (!save)
            return false;
        session.Click(*save);
        asked = WaitUntil([&] { return session.Stacking().size() > windows; }, 10000);
    }
    if (!asked)
        return false;
    session.Shot("replace-question");
    session.Key("Return");
    return session.WaitForNoWindow("保存", 60000);
}

std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path().filename().string());
    return files;
}
}  // namespace

// 取消 while the picture is being written: the file that was there stays as it was, no part of
// the new one is left beside it, and nothing is said.
TEST(PictureExportScenarioTest, CancelWhileWritingKeepsTheOldFile)
{
    CPlanWindowSession plan;
    ASSERT_TRUE(plan.Open());
    CScenarioSession& session = plan.session;
    const std::string old = "an older picture\n";
    WriteFileText(session.File("home/plan.png"), old);
    ASSERT_TRUE(plan.AskForTheLargestPicture().has_value());
    ASSERT_TRUE(SaveOverTheOldFile(session)) << "the picture was not saved over the file that is there";
    const std::optional<CControl> cancel = plan.ProgressCancel();
    ASSERT_TRUE(cancel.has_value());
    // The bands of a 10000 x 10000 picture take a while, the writing some seconds more.
    ASSERT_TRUE(WaitUntil([&] { return LabelShown(session, "正在写入图片文件"); }, 180000)) << "no writing shown";
    session.Shot("writing");
    session.Click(*cancel);
    ASSERT_TRUE(session.WaitForNoWindow(kProgressDialog, 180000));
    session.Shot("cancelled-while-writing");
    ExpectNothingSaidAfterTheCancel(session, plan.pid);
    EXPECT_EQ(ReadFileText(session.File("home/plan.png")), old);
    EXPECT_EQ(FilesStartingWith(session.File("home"), "plan"), std::vector<std::string>{"plan.png"});
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}

// 取消 while the bands are drawn is answered before the next bands: the dialog goes long before
// the last band and the writing never starts, so nothing is written.
TEST(PictureExportScenarioTest, CancelWhileTheBandsAreDrawnIsAnsweredBeforeWriting)
{
    CPlanWindowSession plan;
    ASSERT_TRUE(plan.Open());
    CScenarioSession& session = plan.session;
    const std::optional<CControl> cancel = plan.SaveTheLargestPicture();
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    int highest = 0;
    bool writing = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            highest = std::max(highest, ShownBand(session));
            writing = writing || LabelShown(session, "正在写入图片文件");
            return !Shown(session, kProgressDialog);
        },
        180000));
    session.Shot("cancelled-in-the-bands");
    EXPECT_FALSE(writing);
    EXPECT_LT(highest, 48) << "the cancel was taken only after the last band";
    ExpectNothingSaidAfterTheCancel(session, plan.pid);
    EXPECT_TRUE(FilesStartingWith(session.File("home"), "plan").empty());
    EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
}
