/*
 * Drives the catalogue grids for goods, containers and goods sets against a real catalogue
 * database built in a temporary folder. Commands are queued to a grid as menu events, as a page's
 * button would send them. Dialogs are answered by scripted modal expectations and message boxes by
 * a hook that records each request and its answer. Failing writes are produced by temporary
 * triggers or a read-only file, and after each failure the grid's name column must come back
 * unchanged. Each test opens the catalogue first, creates a grid on the shared frame, and destroys
 * the grid before the next case.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "DialogDriver.h"
#include "Element/ContainerLimit.h"
#include "TopFrameTest.h"
#include "UiHarness.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/Database.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ui/CatalogueGridPages.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/ContainerLimitGrid.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/CommandId.h"
#include "controls/GridHelpers.h"
#include "platform/StringTable.h"
#include "support/CatalogueFixtures.h"
#include "support/ReadOnlyFile.h"

namespace
{
enum class Kind { goods, containers, sets };
enum class Command { properties, create, remove };

const char* NameOf(Kind kind)
{
    // Gives a readable tag for failure messages only.
    return kind == Kind::goods ? "goods" : kind == Kind::containers ? "containers" : "sets";
}

// Answers the set dialog as a user who names the set, adds one member and confirms.
class CAnswerGoodsSetDlg : public wxExpectModalBase<CGoodsSetDlg, CAnswerGoodsSetDlg>
{
protected:
    // Returning wxID_OK makes the grid go on to write the edited set.
    int OnInvoked(CGoodsSetDlg* dialog) const override
    {
        CGoodsSet& set = dialog->GetSet();
        set.SET_NAME = "新套";
        // The added goods uses id 9 and the argument 2, so a later test can expect the set's
        // member count to rise by exactly one.
        set.AddBox(FullGoods(9, "成员"), 2);
        return wxID_OK;
    }
};

// Answers a dialog that came back after its write failed: notes the name it still holds and
// cancels.
template <typename Dialog>
class CCancelKeptDlg : public wxExpectModalBase<Dialog, CCancelKeptDlg<Dialog>>
{
public:
    // The pointer is not owned; the string it points to must outlive the modal expectation that
    // writes into it.
    explicit CCancelKeptDlg(std::string* kept) : m_kept(kept) {}

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        // The set dialog exposes its data through GetSet, while the goods and container dialogs
        // expose a record pointer, so the branch is chosen at compile time.
        if constexpr (std::is_same_v<Dialog, CGoodsSetDlg>)
            *m_kept = dialog->GetSet().SET_NAME;
        else
            *m_kept = dialog->GetRecord()->NAME;
        // Cancelling the returned dialog ends the command without a second write attempt.
        return wxID_CANCEL;
    }

private:
    std::string* m_kept;
};

class CatalogueGridTest : public TopFrameTest
{
protected:
    void TearDown() override
    {
        // The frame and the grids on it are torn down before the database is closed.
        TopFrameTest::TearDown();
        theDatabase.Close();
    }

    void Open(bool withStarter)
    {
        // The schema script always runs; the starter script adds the sample records that most
        // tests need on row 1.
        std::vector<std::string> scripts{SchemaScript()};
        if (withStarter)
            scripts.push_back(StarterScript());
        ASSERT_TRUE(OpenCatalogue(theDatabase, MakeCatalogue(folder, scripts)));
    }

    CCatalogueGrid* MakeGrid(Kind kind)
    {
        CCatalogueGrid* grid = nullptr;
        // Each kind gets its own grid class and id. The caller owns the returned grid and must
        // call Destroy.
        if (kind == Kind::goods)
            grid = new CGoodsGrid(frame, 110);
        else if (kind == Kind::containers)
            grid = new CContainerGrid(frame, 121);
        else
            grid = new CGoodsSetGrid(frame, 112);
        // Lays the new grid out in the frame before the tests read its sizes or rows.
        frame->SendSizeEvent();
        return grid;
    }

    static int CommandOf(Kind kind, Command command)
    {
        // Properties, create and remove are consecutive ids starting at each grid's
        // kPropertiesCommand. The Command value is the offset: properties 0, create 1, remove 2,
        // so goods create is CGoodsGrid::kPropertiesCommand + 1 passed through CommandId.
        const int first = kind == Kind::goods        ? int{CGoodsGrid::kPropertiesCommand}
                          : kind == Kind::containers ? int{CContainerGrid::kPropertiesCommand}
                                                     : int{CGoodsSetGrid::kPropertiesCommand};
        return CommandId(first + static_cast<int>(command));
    }

    // As a page's button re-posts the command to the grid.
    static void Post(CCatalogueGrid& grid, int wxId)
    {
        // wxQueueEvent takes ownership of the event. DrainEvents then runs it, so any dialog it
        // opens appears inside the surrounding wxTEST_DIALOG.
        wxQueueEvent(&grid, new wxCommandEvent(wxEVT_MENU, wxId));
        DrainEvents();
    }

    // Runs the command on the grid's current row as a user whose write fails: a removal is
    // confirmed (by the message hook), a new or changed record is typed as "Z 改" (a set named as
    // CAnswerGoodsSetDlg names it). The failure brings the dialog back on what was typed, and the
    // user cancels it there.
    static void RunFailingCommand(CCatalogueGrid& grid, Kind kind, Command command, const std::string& what)
    {
        const int wxId = CommandOf(kind, command);
        // A removal opens no dialog: the caller's message hook confirms it, so the event is only
        // posted.
        if (command == Command::remove)
        {
            Post(grid, wxId);
            return;
        }
        std::string kept;
        if (kind == Kind::goods)
        {
            // Two modals are expected in order: the first answers with the new name and OK. After
            // the write fails, the second finds the same dialog back and records the name it still
            // holds.
            wxTEST_DIALOG(Post(grid, wxId), CAnswerGoodsDlg("Z 改", wxID_OK), CCancelKeptDlg<CGoodsDlg>(&kept));
        }
        else if (kind == Kind::containers)
        {
            wxTEST_DIALOG(Post(grid, wxId), CAnswerContainerDlg("Z 改", wxID_OK),
                          CCancelKeptDlg<CContainerDlg>(&kept));
        }
        else
        {
            wxTEST_DIALOG(Post(grid, wxId), CAnswerGoodsSetDlg(), CCancelKeptDlg<CGoodsSetDlg>(&kept));
        }
        // Sets are named by CAnswerGoodsSetDlg, the others by the typed "Z 改"; either way the
        // failure must not lose what was typed.
        EXPECT_EQ(kept, kind == Kind::sets ? "新套" : "Z 改") << what;
    }

    static std::vector<std::string> NameColumn(const CCatalogueGrid& grid)
    {
        std::vector<std::string> names;
        // Row 0 is the header row, so names start at row 1 and come from column 1.
        for (int row = 1; row < grid.GetRowCount(); ++row)
            names.push_back(grid.GetItemText(row, 1));
        return names;
    }

    CTempFolder folder;
};
}  // namespace

TEST_F(CatalogueGridTest, EmptyTablesShowOnlyTheHeaderAndIgnorePropertiesAndDelete)
{
    Open(false);
    struct Case
    {
        Kind kind;
        int columns;
    };
    for (const Case& c : {Case{Kind::goods, 7}, Case{Kind::containers, 7}, Case{Kind::sets, 4}})
    {
        CCatalogueGrid* grid = MakeGrid(c.kind);
        // With no records the grid holds only its header row, which still carries a column title.
        EXPECT_EQ(grid->GetRowCount(), 1) << NameOf(c.kind);
        EXPECT_EQ(grid->GetColumnCount(), c.columns) << NameOf(c.kind);
        EXPECT_FALSE(grid->GetItemText(0, 1).empty()) << NameOf(c.kind);

        CCountDialogs dialogs;
        CScriptedMessageHook hook;
        // The commands are tried first with the default cursor and then with the cursor in the
        // header row; neither may act on the header.
        for (bool focusInHeader : {false, true})
        {
            if (focusInHeader)
                grid->SetGridCursor(0, 1);
            Post(*grid, CommandOf(c.kind, Command::properties));
            Post(*grid, CommandOf(c.kind, Command::remove));
        }
        // Neither a dialog nor a message box may appear for an empty table.
        EXPECT_EQ(dialogs.count, 0) << NameOf(c.kind);
        EXPECT_TRUE(hook.GetRequests().empty()) << NameOf(c.kind);
        EXPECT_EQ(grid->GetRowCount(), 1) << NameOf(c.kind);
        grid->Destroy();
    }
}

TEST_F(CatalogueGridTest, ANewRecordsRowIsSelectedAndItsDialogBelongsToTheFrame)
{
    Open(true);
    struct Case
    {
        Kind kind;
        const char* name;
        int message;
    };
    // Names that sort between the starter records, so the new row is not simply the last.
    const Case cases[] = {{Kind::goods, "M 新货物", 63035}, {Kind::containers, "3 新集装箱", 63041}};
    for (const Case& c : cases)
    {
        CCatalogueGrid* grid = MakeGrid(c.kind);
        const int rowsBefore = grid->GetRowCount();
        CScriptedMessageHook hook;
        wxWindow* parent = nullptr;
        if (c.kind == Kind::goods)
        {
            // The third argument records the dialog's parent, which must be the frame rather than
            // the grid.
            wxTEST_DIALOG(Post(*grid, CommandOf(c.kind, Command::create)), CAnswerGoodsDlg(c.name, wxID_OK, &parent));
        }
        else
        {
            wxTEST_DIALOG(Post(*grid, CommandOf(c.kind, Command::create)),
                          CAnswerContainerDlg(c.name, wxID_OK, &parent));
        }
        EXPECT_EQ(parent, frame) << NameOf(c.kind);
        // Exactly one message is shown after a successful create.
        EXPECT_EQ(MessageIds(hook), std::vector<int>{c.message}) << NameOf(c.kind);
        ASSERT_EQ(grid->GetRowCount(), rowsBefore + 1) << NameOf(c.kind);
        const int row = GetSelectedRow(*grid);
        ASSERT_LT(row, grid->GetRowCount()) << NameOf(c.kind);
        EXPECT_EQ(grid->GetItemText(row, 1), c.name) << NameOf(c.kind);
        EXPECT_EQ(grid->GetGridCursorRow(), row) << NameOf(c.kind);
        // Column 0 shows the row's own number, so a row inserted in sorted order must be
        // renumbered, for example "3" on row 3.
        EXPECT_EQ(grid->GetItemText(row, 0), std::to_string(row)) << NameOf(c.kind);
        grid->Destroy();
    }
}

TEST_F(CatalogueGridTest, SizesShowInTheGoodsOwnUnitsAndContainersInMillimetres)
{
    Open(false);
    CBoxData goods = FullGoods(1, "货");
    goods.REAL_LENGTH = 1234.5;
    // Goods sizes are shown in the goods' own unit: the expected "123.45" for cm is 1234.5 divided
    // by 10.
    goods.DIMENSION_UNIT = 2;  // cm
    goods.NET_WEIGHT = 2500;
    // Likewise the expected "2.50" for kg is 2500 divided by 1000.
    goods.WEIGHT_UNIT = 2;  // kg
    CBoxList goodsList;
    ASSERT_EQ(CBoxTable(goodsList).Add(goods), 1);
    CContainerData container = FullContainer(1, "柜");
    // Container values are shown as stored with two decimals, whatever unit the record names:
    // 12000 gives "12000.00".
    container.REAL_L = 12000;
    container.DIM_UNIT = 4;  // m
    container.NET_WEIGHT = 5000000;
    container.WEIGHT_UNIT = 3;  // t
    CContainerList containerList;
    ASSERT_EQ(CContainerTable(containerList).Add(container), 1);

    struct Case
    {
        Kind kind;
        int col;
        const char* text;
    };
    const Case cases[] = {
        {Kind::goods, 3, "123.45"},
        {Kind::goods, 6, "2.50"},
        {Kind::containers, 3, "12000.00"},
        {Kind::containers, 6, "5000000.00"},
    };
    for (const Case& c : cases)
    {
        CCatalogueGrid* grid = MakeGrid(c.kind);
        ASSERT_EQ(grid->GetRowCount(), 2);
        EXPECT_EQ(grid->GetItemText(1, c.col), c.text) << NameOf(c.kind) << " column " << c.col;
        // Each value cell is read-only in the grid.
        EXPECT_TRUE(IsCellReadOnly(*grid, 1, c.col));
        grid->Destroy();
    }
}

TEST_F(CatalogueGridTest, ColumnsAndRowsFitTheirTextsAsTheGridItselfWouldFitThem)
{
    // More goods than the grid measures for a column's width: it must still find the widest.
    Open(false);
    CBoxList list;
    CBoxTable table(list);
    // Names alternate narrow 'i' and wide 'W' runs of length 1 to 45, and descriptions shrink from
    // 45 to 1 'x'. The widest entry in a column can therefore sit anywhere in the list, not only
    // in the rows sampled first.
    for (int i = 1; i <= 45; ++i)
    {
        CBoxData goods = FullGoods(i, std::string(static_cast<std::size_t>(i), i % 2 == 0 ? 'W' : 'i'));
        // Row 7's description holds a line break, so its row must be taller than the others.
        goods.DESCRIPTION = i == 7 ? "两行\nsecond line" : std::string(static_cast<std::size_t>(46 - i), 'x');
        goods.REAL_LENGTH = i * 1111.0;
        ASSERT_EQ(table.Add(goods), 1);
    }
    ASSERT_EQ(table.Add(FullGoods(46, "很长的中文货物名称甲乙丙丁戊己庚辛壬癸")), 1);

    CCatalogueGrid* grid = MakeGrid(Kind::goods);
    frame->SetClientSize(400, 300);
    frame->SendSizeEvent();
    const int columns = grid->GetColumnCount();
    std::vector<int> widths;
    // Records the sizes the grid chose itself, before AutoSize recomputes them with wxGrid's own
    // measuring.
    for (int col = 0; col < columns; ++col)
        widths.push_back(grid->GetColSize(col));
    std::vector<int> heights;
    for (int row = 0; row < grid->GetRowCount(); ++row)
        heights.push_back(grid->GetRowSize(row));

    grid->AutoSizeColumns(false);
    grid->AutoSizeRows(false);
    // Every column but the last must match wxGrid's own width exactly. The last may be wider
    // because it stretches to fill the grid.
    for (int col = 0; col + 1 < columns; ++col)
        EXPECT_EQ(widths[col], grid->GetColSize(col)) << "column " << col;
    EXPECT_GE(widths[columns - 1], grid->GetColSize(columns - 1)) << "the last column fills the grid";
    int twoLines = -1;
    for (int row = 0; row < grid->GetRowCount(); ++row)
    {
        // No row may be shorter than its texts need.
        EXPECT_GE(heights[row], grid->GetRowSize(row)) << "row " << row << " shows its texts whole";
        if (grid->GetItemText(row, 2).find('\n') != std::string::npos)
            twoLines = row;
    }
    // The search stops at 0 only if no description holds a line break, so the two-line row must
    // lie past the header.
    ASSERT_GT(twoLines, 0);
    EXPECT_EQ(heights[twoLines], grid->GetRowSize(twoLines));
    EXPECT_GT(heights[twoLines], heights[1]);
    // Only column 0 of a data row carries an image, image 0; the header and the name column carry
    // none.
    EXPECT_EQ(grid->GetItemImage(1, 0), 0);
    EXPECT_EQ(grid->GetItemImage(0, 0), -1);
    EXPECT_EQ(grid->GetItemImage(1, 1), -1);
}

TEST_F(CatalogueGridTest, AFailingOperationShowsItsMessageAndTheGridIsRefilled)
{
    Open(true);
    struct Case
    {
        Kind kind;
        const char* refusal;
        Command command;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {Kind::goods, "BEFORE INSERT ON BOX", Command::create, {63034}},
        {Kind::goods, "BEFORE UPDATE ON BOX", Command::properties, {63190}},
        {Kind::goods, "BEFORE DELETE ON BOX", Command::remove, {63039, 63038}},
        {Kind::containers, "BEFORE INSERT ON CON", Command::create, {63040}},
        {Kind::containers, "BEFORE UPDATE ON CON", Command::properties, {63188}},
        {Kind::containers, "BEFORE DELETE ON CON", Command::remove, {63045, 63044}},
        {Kind::sets, "BEFORE INSERT ON SET_BOX_MAP", Command::create, {63145}},
        {Kind::sets, "BEFORE DELETE ON SET_TABLE", Command::properties, {63152}},
        {Kind::sets, "BEFORE DELETE ON SET_TABLE", Command::remove, {63102, 63104}},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::string(NameOf(c.kind)) + " " + c.refusal;
        CCatalogueGrid* grid = MakeGrid(c.kind);
        ASSERT_GT(grid->GetRowCount(), 1) << what;
        const std::vector<std::string> names = NameColumn(*grid);
        // The failing command acts on the cursor's row, row 1.
        grid->SetGridCursor(1, 1);
        // The stale text stays unless the grid reloads its rows after the failure, so comparing
        // names afterwards shows that a refill happened.
        grid->SetItemText(1, 1, "stale");  // only a refill puts the name back

        // The trigger makes the matching statement abort, so the command's write fails inside the
        // database.
        theDatabase.ExecuteSQL(std::string("CREATE TRIGGER refuse ") + c.refusal +
                               " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The single IDYES answers the removal question; other cases show only their failure
        // message.
        CScriptedMessageHook hook({IDYES});
        RunFailingCommand(*grid, c.kind, c.command, what);
        theDatabase.ExecuteSQL("DROP TRIGGER refuse");
        // A removal shows its question and then its failure message, so those cases expect two
        // ids.
        EXPECT_EQ(MessageIds(hook), c.messages) << what;
        EXPECT_EQ(NameColumn(*grid), names) << what;
        grid->Destroy();
    }
}

// A catalogue file this program may not write: each command that writes says that it failed,
// which file (absolute) and why, in the system's words and the database's.
TEST_F(CatalogueGridTest, ReadOnlyCatalogueFailuresNameTheFileAndItsCause)
{
    const std::string path = MakeCatalogue(folder, {SchemaScript(), StarterScript()});
    const CReadOnlyFile readOnly(path);
    // Some processes, for example one run with full file rights, can still write the file; the
    // test then has nothing to check.
    if (!readOnly.Holds())
        GTEST_SKIP() << "the file system lets this process write a read-only file";
    // The result is not used: access on the read-only file fails and sets errno, so strerror
    // yields the system's own words for the cause.
    access(path.c_str(), W_OK);
    const std::string systemWords = std::strerror(errno);
    // As config.ini may name it, with a step up and back.
    const std::filesystem::path file(path);
    // Builds parent/../parent-name/file, which names the same file, to check that the message
    // shows the resolved path rather than the path as given.
    const std::string roundabout = (file.parent_path() / ".." / file.parent_path().filename() / file.filename()).string();
    ASSERT_TRUE(OpenCatalogue(theDatabase, roundabout));
    const std::string shownFile = std::filesystem::canonical(path).string();

    struct Case
    {
        Kind kind;
        Command command;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {Kind::goods, Command::create, {63034}},
        {Kind::goods, Command::properties, {63190}},
        {Kind::goods, Command::remove, {63039, 63038}},
        {Kind::containers, Command::create, {63040}},
        {Kind::containers, Command::properties, {63188}},
        {Kind::containers, Command::remove, {63045, 63044}},
        {Kind::sets, Command::create, {63145}},
        {Kind::sets, Command::properties, {63152}},
        {Kind::sets, Command::remove, {63102, 63104}},
    };
    for (const Case& c : cases)
    {
        // Labels each case by kind and the Command value, 0 to 2.
        const std::string what = std::string(NameOf(c.kind)) + " " + std::to_string(static_cast<int>(c.command));
        CCatalogueGrid* grid = MakeGrid(c.kind);
        ASSERT_GT(grid->GetRowCount(), 1) << what;
        const std::vector<std::string> names = NameColumn(*grid);
        grid->SetGridCursor(1, 1);
        CScriptedMessageHook hook({IDYES});
        RunFailingCommand(*grid, c.kind, c.command, what);
        EXPECT_EQ(MessageIds(hook), c.messages) << what;
        ASSERT_FALSE(hook.GetRequests().empty()) << what;
        const MessageRequest& told = hook.GetRequests().back();
        // rfind at position 0 checks that the message starts with the resource string of the last
        // expected id.
        EXPECT_EQ(told.text.rfind(LoadResString(c.messages.back()), 0), 0u) << told.text;
        // The path appears canonical and absolute, between Chinese quotation marks.
        EXPECT_NE(told.text.find("“" + shownFile + "”"), std::string::npos) << told.text;
        EXPECT_NE(told.text.find(systemWords), std::string::npos) << told.text;
        // "readonly" is expected from the database's own error text, next to the system's words.
        EXPECT_NE(told.text.find("readonly"), std::string::npos) << "the database's words: " << told.text;
        EXPECT_EQ(told.icon, MessageIcon::error) << what;
        EXPECT_EQ(NameColumn(*grid), names) << what;
        grid->Destroy();
    }
    theDatabase.Close();
}

TEST_F(CatalogueGridTest, DeleteAsksWithTheNameAsTypedAndReportsItsResult)
{
    Open(true);
    CBoxList goodsList;
    // The '%d' in the name checks that the question shows the name as typed rather than as a
    // format pattern, and the '!' makes it sort onto row 1.
    ASSERT_EQ(CBoxTable(goodsList).Add(FullGoods(3, "!50%d箱")), 1);  // '!' sorts first
    CGoodsSetList setList;
    CGoodsSetTable(setList).SetQuery("");
    ASSERT_GT(setList.GetSize(), 0);
    // The test takes the first set of the loaded list as the one the set grid shows on row 1.
    const std::string setName = setList[0].SET_NAME;

    struct Case
    {
        Kind kind;
        std::string question;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {Kind::goods, "确实要删除货物 !50%d箱 吗?", {63039, 63037}},
        {Kind::sets, "确实要删除套 " + setName + " 吗?", {63102, 63103}},
    };
    for (const Case& c : cases)
    {
        CCatalogueGrid* grid = MakeGrid(c.kind);
        const int rowsBefore = grid->GetRowCount();
        const std::string first = grid->GetItemText(1, 1);
        grid->SetGridCursor(1, 1);
        // The first removal is declined with IDNO and the second accepted with IDYES.
        CScriptedMessageHook hook({IDNO, IDYES});
        Post(*grid, CommandOf(c.kind, Command::remove));
        EXPECT_EQ(grid->GetRowCount(), rowsBefore) << NameOf(c.kind);
        // The cursor is put back on row 1 before the second removal.
        grid->SetGridCursor(1, 1);
        Post(*grid, CommandOf(c.kind, Command::remove));

        // The question is asked once per attempt, so for goods the ids are 63039, 63039, then the
        // result 63037.
        std::vector<int> expected{c.messages.front()};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(MessageIds(hook), expected) << NameOf(c.kind);
        const MessageRequest& question = hook.GetRequests().front();
        EXPECT_EQ(question.text, c.question);
        EXPECT_EQ(question.buttons, MessageButtons::yesNo);
        EXPECT_EQ(question.icon, MessageIcon::information);
        // The question defaults to No, so a bare Enter would keep the record.
        EXPECT_EQ(question.defaultAnswer, IDNO);
        EXPECT_EQ(grid->GetRowCount(), rowsBefore - 1) << NameOf(c.kind);
        const std::vector<std::string> names = NameColumn(*grid);
        EXPECT_EQ(std::count(names.begin(), names.end(), first), 0) << NameOf(c.kind);
        grid->Destroy();
    }
}

TEST_F(CatalogueGridTest, QueuedReloadShowsRowsAddedElsewhere)
{
    Open(true);
    auto* grid = static_cast<CGoodsGrid*>(MakeGrid(Kind::goods));
    const int rowsBefore = grid->GetRowCount();
    CBoxList other;
    // A separate list writes the new goods, so the grid cannot see it until it reloads.
    ASSERT_EQ(CBoxTable(other).Add(FullGoods(4, "外加")), 1);
    EXPECT_EQ(grid->GetRowCount(), rowsBefore);
    Post(*grid, CommandId(CGoodsGrid::kReloadCommand));
    EXPECT_EQ(grid->GetRowCount(), rowsBefore + 1);
    // rowsBefore counted the header plus N records. After reloading, the list holds N + 1 records,
    // which equals rowsBefore.
    EXPECT_EQ(grid->GetList().GetSize(), rowsBefore);
}

TEST_F(CatalogueGridTest, SetPropertiesKeepTheChangedSet)
{
    Open(true);
    auto* grid = static_cast<CGoodsSetGrid*>(MakeGrid(Kind::sets));
    ASSERT_GT(grid->GetList().GetSize(), 0);
    const int members = grid->GetList()[0].GetBoxCount();
    grid->SetGridCursor(1, 1);
    CScriptedMessageHook hook;
    wxTEST_DIALOG(Post(*grid, CommandOf(Kind::sets, Command::properties)), CAnswerGoodsSetDlg());
    EXPECT_TRUE(hook.GetRequests().empty());
    // The set is looked up by its new name because renaming can move it to another position.
    const int index = CGoodsSetTable(grid->GetList()).FindByName("新套");
    ASSERT_GE(index, 0);
    EXPECT_EQ(grid->GetList()[index].GetBoxCount(), members + 1);
    // Grid rows are list index plus one for the header, and column 3 shows the member count.
    EXPECT_EQ(grid->GetItemText(index + 1, 3), std::to_string(members + 1));
}

TEST_F(CatalogueGridTest, ContainerLimitGridSavesCountsFromOneToAThousand)
{
    struct Case
    {
        // The current limit, the text the count cell should show for it, the text typed over it,
        // and the limit expected after Save.
        std::int32_t limit;
        const char* shown;
        const char* typed;
        std::int32_t saved;
    };
    // Typed 0 and 1001 lie outside 1 to 1000, so the old 7 stays. 1000 is accepted, and an empty
    // cell leaves kNoLimit, which is shown as an empty cell.
    const Case cases[] = {
        {3, "3", "5", 5},
        {CContainerLimit::kNoLimit, "", "", CContainerLimit::kNoLimit},
        {7, "7", "0", 7},
        {7, "7", "1001", 7},
        {2, "2", "1000", 1000},
    };
    CContainerLimitArray lines;
    for (const Case& c : cases)
    {
        CContainerLimit line;
        line.container = FullContainer(1, "柜");
        line.countLimit = c.limit;
        lines.Add(line);
    }
    // The grid edits the lines array passed to it; Save writes the typed counts back into that
    // array.
    CContainerLimitGrid grid(frame, wxID_ANY, lines);
    ASSERT_EQ(grid.GetRowCount(), 1 + static_cast<int>(std::size(cases)));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    {
        EXPECT_EQ(grid.GetItemText(i + 1, CContainerLimitGrid::kCountColumn), cases[i].shown) << i;
        // Only the count column is meant for typing; the container name is read-only.
        EXPECT_TRUE(IsCellReadOnly(grid, i + 1, CContainerLimitGrid::kNameColumn)) << i;
        grid.SetItemText(i + 1, CContainerLimitGrid::kCountColumn, cases[i].typed);
    }
    grid.Save();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(lines[i].countLimit, cases[i].saved) << i;
}

TEST_F(CatalogueGridTest, PagesFillTheirClientAreaWithTheStarterCatalogue)
{
    Open(true);
    auto* goodsPage = new CGoodsGridPage(frame);
    frame->SetClientSize(700, 300);
    frame->SendSizeEvent();
    // The page sizes its grid in answer to the size event, so the test waits until the grid
    // matches the page's client area.
    WaitFor([&] { return goodsPage->GetGrid()->GetSize() == goodsPage->GetClientSize(); });
    EXPECT_EQ(goodsPage->GetGrid()->GetId(), 110);
    EXPECT_EQ(goodsPage->GetGrid()->GetSize(), goodsPage->GetClientSize());
    EXPECT_GT(goodsPage->GetGrid()->GetRowCount(), 1);
    Settle(150);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "goods-grid-page.png"));
    goodsPage->Destroy();

    auto* setPage = new CGoodsSetGridPage(frame);
    frame->SendSizeEvent();
    WaitFor([&] { return setPage->GetGrid()->GetSize() == setPage->GetClientSize(); });
    EXPECT_EQ(setPage->GetGrid()->GetId(), 112);
    EXPECT_GT(setPage->GetGrid()->GetRowCount(), 1);
    Settle(150);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "goods-set-grid-page.png"));
    setPage->Destroy();

    // The container grid is made without a page, so only its screenshot is taken.
    CCatalogueGrid* containers = MakeGrid(Kind::containers);
    frame->SendSizeEvent();
    Settle(150);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "container-grid.png"));
    containers->Destroy();
}
