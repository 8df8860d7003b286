// A catalogue that another program holds, met in the real program: that program's connection
// keeps BEGIN EXCLUSIVE open, so the program can neither read nor write the catalogue.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueGoods.h"
#include "ChooseMode.h"
#include "ScenarioSession.h"
#include "ScopedVariable.h"
#include "SettledScreen.h"
#include "ShownMessage.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - 装柜方案1";
constexpr const char* kGoodsDialog = "货物详细信息";
constexpr const char* kHeldWords = "正被另一个程序占用";
constexpr const char* kNewGoods = "Held crate";

// The other program: a connection of its own (this test's process, not the program's) that holds
// the catalogue as the sqlite3 shell does with BEGIN EXCLUSIVE left open.
class CHoldingProgram
{
public:
    explicit CHoldingProgram(const std::string& catalogue)
    {
        m_connection.Open(MakeConnectText(catalogue));
        m_connection.ExecuteSQL("BEGIN EXCLUSIVE");
    }
    ~CHoldingProgram() { Release(); }
    CHoldingProgram(const CHoldingProgram&) = delete;
    CHoldingProgram& operator=(const CHoldingProgram&) = delete;

    void Release()
    {
        if (!m_connection.IsOpen())
            return;
        m_connection.ExecuteSQL("COMMIT");
        m_connection.Close();
    }

private:
    CDatabase m_connection;
};

// The windows a message is looked for in pass these: a message is a window of its own, and the
// toolkit complains when the tabs of the task window or the goods dialog are asked after while
// they change or go.
const std::vector<std::string> kWindowsPassed = {kTaskTitle, kGoodsDialog};

// The message that says another program holds the catalogue, naming its file.
std::optional<CShownMessage> WaitForHeldMessage(CScenarioSession& session, const std::string& catalogue)
{
    return WaitForMessage(session, {catalogue, kHeldWords}, kWindowsPassed);
}

// Answers a message with Enter once its button has the keyboard; true once the message is gone.
bool Dismiss(CScenarioSession& session, const CShownMessage& message)
{
    if (!WaitUntil([&] { return AccessibleControls::Focused("merovane", message.window).has_value(); }))
        return false;
    session.Key("Return");
    return WaitUntil([&] { return !ShownMessage(session, {message.text}, kWindowsPassed).has_value(); });
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The catalogue's 新建, in the row of its 属性.
std::optional<CControl> NewBeside(CScenarioSession& session, const CControl& properties)
{
    for (const CControl& control : session.Controls(kTaskTitle))
        if (control.role == "push button" && control.name == "新建" &&
            control.rect.CentreY() == properties.rect.CentreY())
            return control;
    return std::nullopt;
}

// 新建 clicked and kNewGoods typed as the goods dialog's 名称: the dialog's 确定, not yet clicked.
// Nothing, with the step that failed reported, when a step fails.
std::optional<CControl> TypeANewGoods(CScenarioSession& session, const CControl& newGoods)
{
    session.Click(newGoods);
    if (!session.WaitForWindow(kGoodsDialog).has_value())
    {
        ADD_FAILURE() << "新建 opened no goods dialog";
        return std::nullopt;
    }
    std::optional<CControl> name;
    if (!WaitUntil([&] { return (name = ControlRightOf(session.Controls(kGoodsDialog), "名称", "text")).has_value(); }))
    {
        ADD_FAILURE() << "no 名称 in the goods dialog";
        return std::nullopt;
    }
    session.Click(*name);
    session.Type(kNewGoods);
    const std::optional<CControl> ok = session.WaitForControl(kGoodsDialog, "push button", "确定");
    if (!ok)
        ADD_FAILURE() << "no 确定 in the goods dialog";
    return ok;
}

// What a window shows once it is final (the settled-screen rule); nothing when it does not settle.
std::optional<std::size_t> SettledDigest(CScenarioSession& session, const CScreenRect& area)
{
    const std::optional<std::vector<std::size_t>> settled = SettledDigests(session, {area}, 2000);
    if (!settled)
        return std::nullopt;
    return settled->front();
}

class CatalogueHeldScenarioTest : public testing::TestWithParam<const char*>
{
protected:
    // A failed test leaves a picture of the screen and the windows' controls as it failed.
    void TearDown() override
    {
        EXPECT_EQ(session.NoisyLines(), std::vector<std::string>{});
        if (!HasFailure())
            return;
        session.ShowFailedScene();
    }

    // Starts the program (with spoil run on its folder first, when given) on a new task's goods page
    // and returns its 属性 button once the page is laid out: the window's picture final, the button
    // stands where it stays. Nothing when it does not come.
    std::optional<CControl> StartOnTheGoodsPage(const std::function<void()>& spoil = {})
    {
        if (!(spoil ? session.StartSpoiled(spoil) : session.Start()) || !AnswerChooseMode(session, 0))
            return std::nullopt;
        const auto frame = session.WaitForWindow(kTaskTitle);
        if (!frame.has_value() || !WaitUntil([&] { return session.ActiveWindow() == *frame; }))
            return std::nullopt;
        if (!session.WaitForControl(kTaskTitle, "push button", "属性") ||
            !SettledDigest(session, session.RectOf(*frame)))
            return std::nullopt;
        return FindControl(session.Controls(kTaskTitle), "push button", "属性");
    }

    const CScopedVariable language{"LC_ALL", GetParam()};
    CScenarioSession session;
};
}  // namespace

// With the catalogue held: 刷新 on the goods page says so, naming the file, and the list stays as
// it was; 新建 → a name → 确定 says so within a few seconds and keeps the dialog with the name
// typed; once the other program lets go, 确定 again writes the goods.
TEST_P(CatalogueHeldScenarioTest, LockedRefreshAndNewKeepWhatTheUserHasAndSaySo)
{
    const std::optional<CControl> properties = StartOnTheGoodsPage();
    ASSERT_TRUE(properties.has_value()) << "no goods page";
    const auto frame = session.WaitForWindow(kTaskTitle);
    ASSERT_TRUE(frame.has_value());
    const std::string catalogue = std::filesystem::weakly_canonical(session.CataloguePath()).string();
    const std::optional<CControl> newGoods = NewBeside(session, *properties);
    ASSERT_TRUE(newGoods.has_value()) << "no 新建 beside 属性";
    // The catalogue's first rows, below the grid's tab and header and right of the row numbers (the
    // grid draws its focus frame in the corner cell), above where a message stands.
    const std::optional<CControl> tab = session.WaitForControl(kTaskTitle, "page tab", "单件货物");
    ASSERT_TRUE(tab.has_value());
    const CScreenRect grid{properties->rect.x + 60, tab->rect.Bottom() + 40, 540, 120};
    const CScreenPoint belowTheRows{grid.x + 400, properties->rect.y - 50};

    // 刷新 from the grid's menu, opened from the keyboard where the pointer stands.
    const auto refresh = [&] {
        session.Click(belowTheRows.x, belowTheRows.y);
        session.Key("shift+F10");
        std::optional<CControl> item;
        if (!WaitUntil([&] { return (item = FindControl(session.Controls(""), "menu item", "刷新")).has_value(); }))
            return false;
        session.Shot("menu");
        session.Click(*item);
        return true;
    };
    session.Click(belowTheRows.x, belowTheRows.y);
    const std::optional<std::size_t> shownBefore = SettledDigest(session, grid);
    ASSERT_TRUE(shownBefore.has_value()) << "the list did not settle";
    const std::size_t listed = *shownBefore;
    session.Shot("before");

    CHoldingProgram holder(catalogue);
    ASSERT_TRUE(refresh()) << "no 刷新 in the grid's menu";
    const auto refreshStart = std::chrono::steady_clock::now();
    const std::optional<CShownMessage> readMessage = WaitForHeldMessage(session, catalogue);
    ASSERT_TRUE(readMessage.has_value()) << "刷新 on the held catalogue did not say that another program holds it";
    std::printf("刷新 told after %.1f s: %s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - refreshStart).count(),
                readMessage->text.c_str());
    session.Shot("held-refresh");
    ASSERT_TRUE(Dismiss(session, *readMessage));
    EXPECT_TRUE(WaitUntil([&] { return session.AreaDigest(grid) == listed; })) << "刷新 changed the list";
    session.Shot("list-kept");

    const std::optional<CControl> ok = TypeANewGoods(session, *newGoods);
    ASSERT_TRUE(ok.has_value());
    const std::optional<WindowId> dialog = session.WaitForWindow(kGoodsDialog);
    ASSERT_TRUE(dialog.has_value());
    const auto writeStart = std::chrono::steady_clock::now();
    session.Click(*ok);
    const std::optional<CShownMessage> writeMessage = WaitForHeldMessage(session, catalogue);
    ASSERT_TRUE(writeMessage.has_value()) << "确定 on the held catalogue did not say that another program holds it";
    std::printf("确定 told after %.1f s: %s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - writeStart).count(),
                writeMessage->text.c_str());
    session.Shot("held-new");
    ASSERT_TRUE(Dismiss(session, *writeMessage));
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() == *dialog; })) << "the goods dialog went";
    session.Shot("dialog-kept");

    // The other program lets go: the same dialog, with what was typed, writes the goods.
    holder.Release();
    EXPECT_EQ(GoodsNamed(catalogue, kNewGoods), 0) << "written while the catalogue was held";
    session.Click(*ok);
    ASSERT_TRUE(session.WaitForNoWindow(kGoodsDialog)) << "确定 kept the dialog once the catalogue was free";
    // The word that the goods were made is left standing: answering it ends the goods dialog, and
    // the toolkit complains about the dialog's tabs going once the bus was asked.
    ASSERT_TRUE(WaitUntil([&] { return session.ActiveWindow() != *frame && session.ActiveWindow() != 0; }));
    EXPECT_EQ(GoodsNamed(catalogue, kNewGoods), 1) << "the name typed before was not kept";
    EXPECT_TRUE(WaitUntil([&] { return session.AreaDigest(grid) != listed; })) << "the grid does not show the goods";
    session.Shot("written");
}

// With the catalogue held: 属性 on a goods row says that the catalogue (by its file) is held, in
// the words of a record that cannot be opened, not those of a list to be read with 刷新.
TEST_P(CatalogueHeldScenarioTest, LockedPropertiesSayTheCatalogueIsHeld)
{
    const std::optional<CControl> properties = StartOnTheGoodsPage();
    ASSERT_TRUE(properties.has_value()) << "no goods page";
    const std::string catalogue = std::filesystem::weakly_canonical(session.CataloguePath()).string();
    const std::optional<CControl> tab = session.WaitForControl(kTaskTitle, "page tab", "单件货物");
    ASSERT_TRUE(tab.has_value());
    // The first goods row: below the grid's tab and its header row, right of the row numbers.
    session.Click(properties->rect.x + 160, tab->rect.Bottom() + 40);

    CHoldingProgram holder(catalogue);
    session.Click(*properties);
    const std::optional<CShownMessage> message = WaitForHeldMessage(session, catalogue);
    ASSERT_TRUE(message.has_value()) << "属性 on the held catalogue did not say that another program holds it";
    std::printf("属性 told: %s\n", message->text.c_str());
    session.Shot("held-properties");
    EXPECT_EQ(message->text.find("刷新"), std::string::npos) << "属性 asked for 刷新: " << message->text;
    ASSERT_TRUE(Dismiss(session, *message));
}

// Under one hold by another program, 属性 on a goods row and 新建's 确定 each wait for the catalogue
// once: the time until each says so is about the same (the connection's one short wait). The
// message names the catalogue absolute and normalised, though config.ini names it with a step up
// and back.
TEST_P(CatalogueHeldScenarioTest, HeldOneWaitForPropertiesAsForNew)
{
    const std::string config = session.File("bin/config.ini");
    const std::optional<CControl> properties = StartOnTheGoodsPage([&] {
        std::ostringstream text;
        text << std::ifstream(config, std::ios::binary).rdbuf();
        std::string ini = text.str();
        const std::string named = "DBPath=Palvoriant.MDB";
        ini.replace(ini.find(named), named.size(), "DBPath=../bin/Palvoriant.MDB");
        std::ofstream(config, std::ios::binary) << ini;
    });
    ASSERT_TRUE(properties.has_value()) << "no goods page";
    const std::string catalogue = std::filesystem::weakly_canonical(session.CataloguePath()).string();
    const std::optional<CControl> newGoods = NewBeside(session, *properties);
    ASSERT_TRUE(newGoods.has_value()) << "no 新建 beside 属性";
    const std::optional<CControl> tab = session.WaitForControl(kTaskTitle, "page tab", "单件货物");
    ASSERT_TRUE(tab.has_value());
    session.Click(properties->rect.x + 160, tab->rect.Bottom() + 40);

    CHoldingProgram holder(catalogue);
    auto start = std::chrono::steady_clock::now();
    session.Click(*properties);
    const std::optional<CShownMessage> propertiesMessage = WaitForHeldMessage(session, catalogue);
    const double propertiesSeconds = SecondsSince(start);
    ASSERT_TRUE(propertiesMessage.has_value()) << "属性 did not say that another program holds the catalogue";
    session.Shot("held-properties");
    EXPECT_EQ(propertiesMessage->text.find("/../"), std::string::npos) << propertiesMessage->text;
    ASSERT_TRUE(Dismiss(session, *propertiesMessage));

    const std::optional<CControl> ok = TypeANewGoods(session, *newGoods);
    ASSERT_TRUE(ok.has_value());
    start = std::chrono::steady_clock::now();
    session.Click(*ok);
    const std::optional<CShownMessage> newMessage = WaitForHeldMessage(session, catalogue);
    const double newSeconds = SecondsSince(start);
    ASSERT_TRUE(newMessage.has_value()) << "新建 did not say that another program holds the catalogue";
    session.Shot("held-new");
    ASSERT_TRUE(Dismiss(session, *newMessage));

    std::printf("held catalogue: 属性 told after %.1f s, 新建 after %.1f s\n", propertiesSeconds, newSeconds);
    EXPECT_LE(propertiesSeconds, 1.5 * newSeconds) << "属性 waited longer than 新建";
    EXPECT_LE(newSeconds, 1.5 * propertiesSeconds) << "新建 waited longer than 属性";
}

// The program's own texts in both; the toolkit's (the message's button) differ.
INSTANTIATE_TEST_SUITE_P(Locales, CatalogueHeldScenarioTest, testing::Values("C.UTF-8", "zh_CN.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("C") : std::string("zh_CN");
                         });
