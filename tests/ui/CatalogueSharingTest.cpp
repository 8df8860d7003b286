#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/testing.h>

#include "CatalogueUiAnswers.h"
#include "DialogDriver.h"
#include "TopFrameTest.h"
#include "UiHarness.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/ui/CatalogueGridPages.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/CommandId.h"
#include "support/CatalogueFixtures.h"

namespace
{
// Task windows' catalogue grids side by side, each in a frame of its own, on the starter
// catalogue.
class CatalogueSharingTest : public TopFrameTest
{
protected:
    void SetUp() override
    {
        TopFrameTest::SetUp();
        path = MakeCatalogue(folder, {SchemaScript(), StarterScript()});
        ASSERT_TRUE(OpenCatalogue(theDatabase, path));
        // Hears every read of the goods (and every change told), whoever made it.
        SharedGoods().Listen(&goodsNews, [this] { ++goodsNews; });
    }

    void TearDown() override
    {
        SharedGoods().Forget(&goodsNews);
        for (wxFrame*& window : windows)
            CloseTestFrame(window);
        TopFrameTest::TearDown();
        theDatabase.Close();
    }

    // A window with a goods page, as a task window's goods page holds it.
    CGoodsGrid& OpenGoodsWindow()
    {
        wxFrame* window = ShowTestFrame("任务", wxPoint(40 + 30 * static_cast<int>(windows.size()), 60),
                                        wxSize(600, 300));
        windows.push_back(window);
        auto page = new CGoodsGridPage(window);
        window->SendSizeEvent();
        return *page->GetGrid();
    }

    static std::vector<std::string> Names(const CCatalogueGrid& grid)
    {
        std::vector<std::string> names;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            names.push_back(grid.GetItemText(row, 1));
        return names;
    }

    CTempFolder folder;
    std::string path;
    std::vector<wxFrame*> windows;
    int goodsNews = 0;
};
}  // namespace

TEST_F(CatalogueSharingTest, ASecondWindowSharesTheRecordsTheFirstRead)
{
    CGoodsGrid& first = OpenGoodsWindow();
    ASSERT_EQ(goodsNews, 1) << "the first window read the goods";
    ASSERT_GT(first.GetList().GetSize(), 0);
    CGoodsGrid& second = OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 1) << "the second window read the goods again";
    EXPECT_EQ(&second.GetList(), &first.GetList());
    EXPECT_EQ(Names(second), Names(first));

    // The other kinds are shared the same way.
    auto firstContainers = new CContainerGrid(windows[0], 121);
    auto secondContainers = new CContainerGrid(windows[1], 121);
    EXPECT_EQ(&firstContainers->GetList(), &secondContainers->GetList());
    EXPECT_GT(secondContainers->GetList().GetSize(), 0);
    auto firstSets = new CGoodsSetGrid(windows[0], 112);
    auto secondSets = new CGoodsSetGrid(windows[1], 112);
    EXPECT_EQ(&firstSets->GetList(), &secondSets->GetList());
}

// A record made in one window shows in the other at once; the next window shares the list the
// change kept current, and reads it again only after another program changed the catalogue.
TEST_F(CatalogueSharingTest, AChangeInOneWindowShowsInTheOthersAndTheNextWindowSharesIt)
{
    CGoodsGrid& first = OpenGoodsWindow();
    CGoodsGrid& second = OpenGoodsWindow();
    const std::size_t listed = Names(first).size();
    ASSERT_EQ(goodsNews, 1);

    CScriptedMessageHook hook;
    wxTEST_DIALOG(
        {
            wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kNewCommand)));
            WaitFor([&] { return Names(first).size() == listed + 1; });
        },
        CAnswerGoodsDlg("M 新货物", wxID_OK));
    ASSERT_EQ(Names(first).size(), listed + 1);
    EXPECT_EQ(goodsNews, 2) << "the windows heard of the change once";
    ASSERT_TRUE(WaitFor([&] { return Names(second).size() == listed + 1; }))
        << "the second window still shows " << Names(second).size() << " goods";
    EXPECT_EQ(Names(second), Names(first));

    CGoodsGrid& third = OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 2) << "the window opened after the change read the goods again";
    EXPECT_EQ(Names(third), Names(first));

    // A change written outside the grids (another program) is read by the next window.
    CDatabase other;
    other.Open(MakeConnectText(path));
    other.ExecuteSQL("DELETE FROM BOX WHERE NAME = ?", {"M 新货物"});
    CGoodsGrid& fourth = OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 3);
    EXPECT_EQ(Names(fourth).size(), listed);
    ASSERT_TRUE(WaitFor([&] { return Names(first).size() == listed; })) << "the first window was not refilled";
}

// Whatever one window does to the goods, the other shows the list as a fresh read gives it and
// keeps the row its user selected (found by the record, wherever it moved).
TEST_F(CatalogueSharingTest, AnotherWindowShowsTheChangedRowAndKeepsItsSelectedRow)
{
    struct Case
    {
        const char* name;
        int command;
        const char* typedName;  // for the details dialog
        std::function<void()> outside;  // a change another program makes first
    };
    const std::vector<Case> cases = {
        {"new, listed first", CGoodsGrid::kNewCommand, "0 新货物", nullptr},
        {"renamed to the end", CGoodsGrid::kPropertiesCommand, "龙 改名", nullptr},
        {"deleted", CGoodsGrid::kDeleteCommand, "", nullptr},
        {"reloaded after another program's change", CGoodsGrid::kReloadCommand, "",
         [this] {
             CDatabase other;
             other.Open(MakeConnectText(path));
             other.ExecuteSQL("DELETE FROM BOX WHERE ID IN (SELECT ID FROM BOX ORDER BY NAME LIMIT 1)");
         }},
    };
    CGoodsGrid& first = OpenGoodsWindow();
    CGoodsGrid& second = OpenGoodsWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_GE(first.GetList().GetSize(), 4);
        // The user of the second window selects the row before last; the first works on row 2.
        const int chosen = first.GetList().GetSize() - 2;
        // As a click on the row does: the focus cell moves there, the row is selected.
        second.GoToCell(1 + chosen, 1);
        ASSERT_EQ(second.FocusRecord(), chosen);
        const CGuid selected = second.GetList()[chosen].ID;
        first.SelectRecord(1);
        if (c.outside)
            c.outside();
        const auto freshRead = [] {
            CBoxList fresh;
            CBoxTable(fresh, theDatabase).SetQuery("");
            std::vector<std::string> names;
            for (const CBoxData& goods : fresh)
                names.push_back(goods.NAME);
            return names;
        };
        CScriptedMessageHook hook{IDYES};
        const std::vector<std::string> shown = Names(first);
        const auto command = [&] {
            wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(c.command)));
            WaitFor([&] { return Names(first) != shown; });
        };
        if (*c.typedName != '\0')
        {
            wxTEST_DIALOG(command(), CAnswerGoodsDlg(c.typedName, wxID_OK));
        }
        else
        {
            command();
        }
        const std::vector<std::string> freshNames = freshRead();
        ASSERT_TRUE(WaitFor([&] { return Names(second) == freshNames; }))
            << "the second window shows " << Names(second).size() << " goods, a read " << freshNames.size();
        EXPECT_EQ(Names(first), freshNames);
        const int kept = second.FocusRecord();
        ASSERT_GE(kept, 0) << "the second window lost its row";
        EXPECT_EQ(second.GetList()[kept].ID, selected) << "another record is selected";
        EXPECT_TRUE(second.IsInSelection(1 + kept, 1)) << "the row is not selected";
    }
}

// A dialog cancelled changes nothing: the other windows keep their place.
TEST_F(CatalogueSharingTest, ACancelledDialogTellsNoOtherWindow)
{
    CGoodsGrid& first = OpenGoodsWindow();
    OpenGoodsWindow();
    wxTEST_DIALOG(
        {
            wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kNewCommand)));
            Settle(100);
        },
        CAnswerGoodsDlg("取消的货物", wxID_CANCEL));
    EXPECT_EQ(goodsNews, 1);
    OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 1) << "a window read the unchanged catalogue again";
}

// 刷新 reads the catalogue again for every window.
TEST_F(CatalogueSharingTest, AReloadReadsAgainForEveryWindow)
{
    CGoodsGrid& first = OpenGoodsWindow();
    CGoodsGrid& second = OpenGoodsWindow();
    const std::size_t listed = Names(first).size();
    // Written by another connection, as another copy of the program would.
    CDatabase other;
    other.Open(MakeConnectText(path));
    other.ExecuteSQL("DELETE FROM BOX WHERE ID IN (SELECT ID FROM BOX ORDER BY NAME LIMIT 1)");
    wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kReloadCommand)));
    ASSERT_TRUE(WaitFor([&] { return Names(first).size() == listed - 1; }));
    EXPECT_EQ(goodsNews, 2);
    ASSERT_TRUE(WaitFor([&] { return Names(second).size() == listed - 1; }));
}

namespace
{
// Lets a modal dialog of the kind run its own loop and runs the script inside it, as a user
// working in the dialog; the script ends the dialog. Other dialogs are cancelled.
template <typename Dialog>
class CWorkInDialog : public wxModalDialogHook
{
public:
    explicit CWorkInDialog(std::function<void(Dialog&)> script) : m_script(std::move(script)) { Register(); }
    ~CWorkInDialog() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* ours = dynamic_cast<Dialog*>(dialog);
        if (ours == nullptr)
            return wxID_CANCEL;
        ++shown;
        ours->CallAfter([this, ours] { m_script(*ours); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(Dialog&)> m_script;
};

// Another program holding the catalogue: BEGIN EXCLUSIVE on a connection of its own.
class CHeldByAnother
{
public:
    explicit CHeldByAnother(const std::string& path)
    {
        m_other.Open(MakeConnectText(path));
        m_other.ExecuteSQL("BEGIN EXCLUSIVE");
    }
    ~CHeldByAnother()
    {
        m_other.ExecuteSQL("COMMIT");
    }

private:
    CDatabase m_other;
};

bool Told(const CScriptedMessageHook& hook, int stringId, const std::string& part)
{
    for (const MessageRequest& request : hook.GetRequests())
        if (request.stringId == stringId && request.text.find(part) != std::string::npos)
            return true;
    return false;
}
}  // namespace

// 新建 on a held catalogue: 确定 says the catalogue (by its file) is held by another program,
// and the dialog stays open with what was typed; nothing is written, the lists stay.
TEST_F(CatalogueSharingTest, LockedNewKeepsItsDialogAndTextAndSaysTheCatalogueIsHeld)
{
    CGoodsGrid& first = OpenGoodsWindow();
    CGoodsGrid& second = OpenGoodsWindow();
    const std::vector<std::string> names = Names(first);
    CScriptedMessageHook hook;
    CHeldByAnother held(path);
    bool keptOpen = false;
    std::string keptName;
    CWorkInDialog<CGoodsDlg> user([&](CGoodsDlg& dialog) {
        TypeInto(dialog, CGoodsDlg::kNameId, "锁住时的新货物");
        ClickButton(dialog, CGoodsDlg::kOkId);
        keptOpen = dialog.IsModal() && dialog.IsShown();
        keptName = TextOf(dialog, CGoodsDlg::kNameId);
        ClickButton(dialog, wxID_CANCEL);
    });
    wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kNewCommand)));
    ASSERT_TRUE(WaitFor([&] { return !keptName.empty(); }, 60000));
    EXPECT_TRUE(keptOpen) << "确定 on a held catalogue closed the dialog";
    EXPECT_EQ(keptName, "锁住时的新货物");
    EXPECT_TRUE(Told(hook, 63501, path)) << "no word that the catalogue is held";
    EXPECT_FALSE(Told(hook, 63034, "")) << "the bare failure was shown";
    EXPECT_EQ(Names(first), names);
    EXPECT_EQ(Names(second), names);
}

// 刷新 on a held catalogue keeps what every window showed and says so, naming the file.
TEST_F(CatalogueSharingTest, LockedReloadKeepsTheListsAndSaysSo)
{
    CGoodsGrid& first = OpenGoodsWindow();
    CGoodsGrid& second = OpenGoodsWindow();
    const std::vector<std::string> names = Names(first);
    ASSERT_FALSE(names.empty());
    CScriptedMessageHook hook;
    {
        CHeldByAnother held(path);
        wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kReloadCommand)));
        ASSERT_TRUE(WaitFor([&] { return Told(hook, 63500, path); }, 60000)) << "no word that the catalogue is held";
    }
    EXPECT_EQ(hook.GetRequests().size(), 1u);
    Settle(200);
    EXPECT_EQ(Names(first), names);
    EXPECT_EQ(Names(second), names);
}

// A window opened while another program holds a catalogue that changed since it was read keeps
// the list the other windows show, and says so once for all its lists.
TEST_F(CatalogueSharingTest, LockedNewWindowKeepsTheListsAndSaysSoOnce)
{
    CGoodsGrid& first = OpenGoodsWindow();
    const std::vector<std::string> names = Names(first);
    {
        CDatabase other;
        other.Open(MakeConnectText(path));
        other.ExecuteSQL("UPDATE BOX SET DESCRIPTION = 'elsewhere'");
    }
    CScriptedMessageHook hook;
    CHeldByAnother held(path);
    // As a task window opens its pages: one command for all of them.
    CGoodsGrid* opened = nullptr;
    {
        const CCatalogueRead command(theDatabase);
        opened = &OpenGoodsWindow();
        new CContainerGrid(windows.back(), 121);
        new CGoodsSetGrid(windows.back(), 112);
    }
    EXPECT_EQ(Names(*opened), names);
    Settle(200);
    EXPECT_EQ(Names(first), names);
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    EXPECT_TRUE(Told(hook, 63500, path));
}

// 属性 shows the row as another program left it; 确定 over a row changed again since is refused
// with a word, the dialog kept on what was typed, and the other program's values stay.
TEST_F(CatalogueSharingTest, StalePropertiesShowTheRowNowAndRefuseToWriteOverAChange)
{
    CGoodsGrid& first = OpenGoodsWindow();
    const std::string name = Names(first).front();
    CDatabase other;
    other.Open(MakeConnectText(path));
    other.ExecuteSQL("UPDATE BOX SET DESCRIPTION = '管理员的描述', PRICE = 77 WHERE NAME = ?", {name});
    CScriptedMessageHook hook;
    std::string shownDescription;
    bool keptOpen = false;
    std::string keptWeight;
    CWorkInDialog<CGoodsDlg> user([&](CGoodsDlg& dialog) {
        shownDescription = TextOf(dialog, CGoodsDlg::kDescriptionId);
        other.ExecuteSQL("UPDATE BOX SET DESCRIPTION = '再次修改' WHERE NAME = ?", {name});
        TypeInto(dialog, CGoodsDlg::kNetWeightId, "123");
        ClickButton(dialog, CGoodsDlg::kOkId);
        keptOpen = dialog.IsModal() && dialog.IsShown();
        keptWeight = TextOf(dialog, CGoodsDlg::kNetWeightId);
        ClickButton(dialog, wxID_CANCEL);
    });
    first.SelectRecord(0);
    wxQueueEvent(&first, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kPropertiesCommand)));
    ASSERT_TRUE(WaitFor([&] { return !keptWeight.empty(); }, 60000));
    EXPECT_EQ(shownDescription, "管理员的描述") << "属性 showed the row as first read";
    EXPECT_TRUE(keptOpen) << "the refused write closed the dialog";
    EXPECT_EQ(keptWeight, "123");
    EXPECT_TRUE(Told(hook, 63502, name)) << "the write over the change was silent";
    CDynamicRecordset rs(&theDatabase);
    rs.Open("SELECT DESCRIPTION, PRICE FROM BOX WHERE NAME = ?", {name});
    EXPECT_EQ(rs.GetFieldValue(0).AsString(), "再次修改");
    EXPECT_DOUBLE_EQ(rs.GetFieldValue(1).AsDouble(), 77);
}

// The same for a goods set, whose rows span three tables: 属性 shows the set as another program
// left it; 确定 after a member's amount changed again is refused with a word, the dialog kept on
// what was typed, and nothing written.
TEST_F(CatalogueSharingTest, StaleSetPropertiesShowTheSetNowAndRefuseToWriteOverAChange)
{
    wxFrame* window = ShowTestFrame("任务", wxPoint(40, 60), wxSize(600, 300));
    windows.push_back(window);
    auto page = new CGoodsSetGridPage(window);
    window->SendSizeEvent();
    CGoodsSetGrid& grid = *page->GetGrid();
    ASSERT_GT(grid.GetRowCount(), 1) << "the starter catalogue holds no set";
    const std::string name = grid.GetItemText(1, 1);
    const auto amounts = [&] {
        CDynamicRecordset rs(&theDatabase);
        rs.Open("SELECT SUM(AMOUNT) FROM SET_BOX_MAP WHERE SET_ID IN (SELECT SET_ID FROM SET_TABLE WHERE SET_NAME = ?)",
                {name});
        return rs.GetFieldValue(0).AsString();
    };
    CDatabase other;
    other.Open(MakeConnectText(path));
    other.ExecuteSQL("UPDATE SET_TABLE SET SET_DESCRIPTION = '管理员的描述' WHERE SET_NAME = ?", {name});
    CScriptedMessageHook hook;
    std::string shownDescription;
    std::string changedAmounts;
    bool keptOpen = false;
    std::string keptDescription;
    CWorkInDialog<CGoodsSetDlg> user([&](CGoodsSetDlg& dialog) {
        shownDescription = TextOf(dialog, CGoodsSetDlg::kDescriptionId);
        other.ExecuteSQL("UPDATE SET_BOX_MAP SET AMOUNT = AMOUNT + 5 WHERE SET_ID IN "
                         "(SELECT SET_ID FROM SET_TABLE WHERE SET_NAME = ?)",
                         {name});
        changedAmounts = amounts();
        TypeInto(dialog, CGoodsSetDlg::kDescriptionId, "我的描述");
        ClickButton(dialog, CGoodsSetDlg::kOkId);
        keptOpen = dialog.IsModal() && dialog.IsShown();
        keptDescription = TextOf(dialog, CGoodsSetDlg::kDescriptionId);
        ClickButton(dialog, wxID_CANCEL);
    });
    grid.SelectRecord(0);
    wxQueueEvent(&grid, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsSetGrid::kPropertiesCommand)));
    ASSERT_TRUE(WaitFor([&] { return !keptDescription.empty(); }, 60000));
    EXPECT_EQ(shownDescription, "管理员的描述") << "属性 showed the set as first read";
    EXPECT_TRUE(keptOpen) << "the refused write closed the dialog";
    EXPECT_EQ(keptDescription, "我的描述");
    EXPECT_TRUE(Told(hook, 63502, name)) << "the write over the change was silent";
    CDynamicRecordset rs(&theDatabase);
    rs.Open("SELECT SET_DESCRIPTION FROM SET_TABLE WHERE SET_NAME = ?", {name});
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(0).AsString(), "管理员的描述");
    rs.Close();
    EXPECT_EQ(amounts(), changedAmounts);
}

namespace
{
// How another program stands in the way of a command on the goods grid, from when.
enum class Hold
{
    exclusiveBefore,      // holds the catalogue before the command
    exclusiveInDialog,    // takes it while the details dialog is open
};

struct HeldCommandCase
{
    const char* name;
    int command;
    Hold hold;
    int message;           // the word the user gets
    bool namesRecord;      // the message names the record too
};
}  // namespace

// A command on a catalogue another program holds costs one wait for the one try of the user's,
// however many statements it runs (the write, reading the list afterwards), and says in its
// own words that the catalogue (named by its file) is held.
TEST_F(CatalogueSharingTest, AHeldCatalogueCostsOneWaitACommandAndSaysItIsHeld)
{
    const std::vector<HeldCommandCase> cases = {
        {"properties on a held catalogue", CGoodsGrid::kPropertiesCommand, Hold::exclusiveBefore, 63505, true},
        {"properties then OK", CGoodsGrid::kPropertiesCommand, Hold::exclusiveInDialog, 63501, false},
        {"new then OK", CGoodsGrid::kNewCommand, Hold::exclusiveBefore, 63501, false},
    };
    CGoodsGrid& grid = OpenGoodsWindow();
    const std::vector<std::string> names = Names(grid);
    ASSERT_FALSE(names.empty());
    for (const HeldCommandCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        grid.SelectRecord(0);
        CScriptedMessageHook hook;
        std::optional<CHeldByAnother> held;
        if (c.hold == Hold::exclusiveBefore)
            held.emplace(path);
        int dialogs = 0;
        CWorkInDialog<CGoodsDlg> user([&](CGoodsDlg& dialog) {
            ++dialogs;
            if (c.hold == Hold::exclusiveInDialog)
                held.emplace(path);
            TypeInto(dialog, CGoodsDlg::kNameId, "锁住时输入的名字");
            ClickButton(dialog, CGoodsDlg::kOkId);
            ClickButton(dialog, wxID_CANCEL);
        });
        const int waitsBefore = theDatabase.GetHeldWaits();
        // As the menu gives it; the command has ended when the event is handled.
        wxCommandEvent command(wxEVT_MENU, CommandId(c.command));
        grid.GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(theDatabase.GetHeldWaits() - waitsBefore, 1) << "waited for the catalogue more than once";
        EXPECT_EQ(dialogs, c.hold == Hold::exclusiveBefore && c.command == CGoodsGrid::kPropertiesCommand ? 0 : 1);
        ASSERT_EQ(hook.GetRequests().size(), 1u);
        EXPECT_TRUE(Told(hook, c.message, path)) << hook.GetRequests()[0].text;
        if (c.namesRecord)
            EXPECT_TRUE(Told(hook, c.message, names.front())) << hook.GetRequests()[0].text;
        held.reset();
        EXPECT_EQ(Names(grid), names);
    }
}

// A row another program renamed while its dialog was open: the refusal names the row as the
// catalogue holds it now, not the name typed in the dialog.
TEST_F(CatalogueSharingTest, AStaleRowIsNamedAsStoredNotAsTyped)
{
    CGoodsGrid& grid = OpenGoodsWindow();
    const std::string name = Names(grid).front();
    CDatabase other;
    other.Open(MakeConnectText(path));
    CScriptedMessageHook hook;
    CWorkInDialog<CGoodsDlg> user([&](CGoodsDlg& dialog) {
        other.ExecuteSQL("UPDATE BOX SET NAME = '另一个程序起的名字' WHERE NAME = ?", {name});
        TypeInto(dialog, CGoodsDlg::kNameId, "对话框中输入的名字");
        ClickButton(dialog, CGoodsDlg::kOkId);
        ClickButton(dialog, wxID_CANCEL);
    });
    grid.SelectRecord(0);
    wxCommandEvent command(wxEVT_MENU, CommandId(CGoodsGrid::kPropertiesCommand));
    grid.GetEventHandler()->ProcessEvent(command);
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    EXPECT_TRUE(Told(hook, 63502, "另一个程序起的名字")) << hook.GetRequests()[0].text;
    EXPECT_FALSE(Told(hook, 63502, "对话框中输入的名字")) << hook.GetRequests()[0].text;
}
