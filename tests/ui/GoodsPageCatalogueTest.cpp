/*
 * Checks the goods page's write-back to the catalogue database. Modify edits a task line through
 * the goods or set dialog, answered by wxTEST_DIALOG, and may then offer to update the catalogue.
 * ImportToDatabase adds the selected line as a new catalogue record. Each test builds a page
 * through GoodsPageFixture and scripts the yes/no answers with a hook. It then compares the task's
 * lines, its modified flag, the messages raised and the tables reread from the database. SQL
 * triggers and a second connection holding an exclusive lock make the database refuse writes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "GoodsPageFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/PageTabCtrl.h"
#include "support/CatalogueFixtures.h"

// Lines edited and written back into the catalogue, and lines added to it.
namespace
{
// Answers the set dialog as a user who renames the set and presses a button.
class CAnswerSetDlg : public wxExpectModalBase<CGoodsSetDlg, CAnswerSetDlg>
{
public:
    // Holds the set name to write and the button to return when wxTEST_DIALOG meets the set
    // dialog.
    CAnswerSetDlg(std::string name, int button) : m_name(std::move(name)), m_button(button) {}

protected:
    // Renames the dialog's set in place and returns the button as the dialog's result, so wxID_OK
    // passes the edited set back and wxID_CANCEL discards it.
    int OnInvoked(CGoodsSetDlg* dialog) const override
    {
        dialog->GetSet().SET_NAME = m_name;
        return m_button;
    }

private:
    std::string m_name;
    int m_button;
};

class GoodsPageCatalogueTest : public GoodsPageFixture
{
protected:
    // The catalogue's goods or sets as the database holds them now.
    static CBoxList CatalogueGoods()
    {
        CBoxList list;
        CBoxTable(list).SetQuery("");
        return list;
    }
    static CGoodsSetList CatalogueSets()
    {
        CGoodsSetList list;
        CGoodsSetTable(list).SetQuery("");
        return list;
    }
    static bool Holds(const CBoxList& list, const std::string& name)
    {
        // CBoxTable wraps a non-const list, hence the cast; FindByName gives a negative index when
        // no record has the name.
        return CBoxTable(const_cast<CBoxList&>(list)).FindByName(name) >= 0;
    }
    bool GridShows(const std::string& name) { return Holds(page->GetGoodsGrid()->GetList(), name); }
};
}  // namespace

TEST_F(GoodsPageCatalogueTest, ModifyReplacesTheLineThenYesUpdatesTheCatalogueAndNoLeavesIt)
{
    MakePage(PageKind::manyGoods);
    AddLines({0, 1});
    const std::string former = Lines()[1].goods.NAME;
    // IDNO runs first, so the catalogue still holds the original name on the IDYES pass. Each pass
    // expects question 63239 as yes/no with yes as the default. Only yes adds 63240 and renames
    // the catalogue record.
    for (int answer : {IDNO, IDYES})
    {
        SCOPED_TRACE(answer);
        const std::string name = answer == IDYES ? "改名是" : "改名否";
        CScriptedMessageHook hook({answer});
        task->SetModifiedFlag(false);
        SelectLine(1);
        wxTEST_DIALOG(page->Modify(), CAnswerGoodsDlg(name, wxID_OK));
        EXPECT_EQ(Lines()[1].goods.NAME, name);
        EXPECT_EQ(Lines()[0].goods.NAME, page->GetGoodsGrid()->GetList()[0].NAME);
        EXPECT_TRUE(task->IsModified());
        EXPECT_EQ(GetSelectedRow(*page->GetTaskGrid()), 2);
        const std::vector<int> expected = answer == IDYES ? std::vector<int>{63239, 63240} : std::vector<int>{63239};
        EXPECT_EQ(MessageIds(hook), expected);
        EXPECT_EQ(hook.GetRequests()[0].buttons, MessageButtons::yesNo);
        EXPECT_EQ(hook.GetRequests()[0].defaultAnswer, IDYES);
        EXPECT_EQ(Holds(CatalogueGoods(), name), answer == IDYES);
        EXPECT_EQ(Holds(CatalogueGoods(), former), answer == IDNO);
    }
    // The grid reloads its list once the loop runs.
    EXPECT_TRUE(WaitFor([&] { return GridShows("改名是"); }));
}

TEST_F(GoodsPageCatalogueTest, ModifyAsksNothingForARecordTheCatalogueDoesNotHoldOrOnCancel)
{
    MakePage(PageKind::manyGoods);
    AddLines({0});
    CScriptedMessageHook hook;
    task->SetModifiedFlag(false);
    SelectLine(0);
    // Cancel leaves the line matching the goods grid's first record and the task unmodified.
    wxTEST_DIALOG(page->Modify(), CAnswerGoodsDlg("取消了", wxID_CANCEL));
    EXPECT_EQ(Lines()[0].goods.NAME, page->GetGoodsGrid()->GetList()[0].NAME);
    EXPECT_FALSE(task->IsModified());

    // A fresh identifier means the catalogue holds no record for the line, so OK renames only the
    // line and asks nothing, and the catalogue keeps its three records.
    Lines()[0].goods.ID = CGuid::New();
    SelectLine(0);
    wxTEST_DIALOG(page->Modify(), CAnswerGoodsDlg("新的", wxID_OK));
    EXPECT_EQ(Lines()[0].goods.NAME, "新的");
    EXPECT_TRUE(hook.GetRequests().empty());
    EXPECT_EQ(CatalogueGoods().GetSize(), 3);
    EXPECT_FALSE(Holds(CatalogueGoods(), "新的"));
}

TEST_F(GoodsPageCatalogueTest, ASetLineIsWrittenBackWithTheSetQuestion)
{
    MakePage(PageKind::openQuantity);
    ChooseSet(0);
    CScriptedMessageHook hook({IDYES});
    SelectLine(0);
    wxTEST_DIALOG(page->Modify(), CAnswerSetDlg("新套装", wxID_OK));
    EXPECT_EQ(Lines()[0].set.SET_NAME, "新套装");
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63243, 63240}));
    ASSERT_EQ(CatalogueSets().GetSize(), 1);
    EXPECT_EQ(CatalogueSets()[0].SET_NAME, "新套装");
    EXPECT_TRUE(WaitFor([&] { return page->GetSetGrid()->GetList()[0].SET_NAME == "新套装"; }));
}

TEST_F(GoodsPageCatalogueTest, ARefusedUpdateIsReportedAndTheTaskKeepsTheEdit)
{
    MakePage(PageKind::volumeRatio);
    AddLines({2});
    // The trigger aborts every update of BOX, so answering yes reaches a failing write. Error
    // message 63241 follows the question, and the line keeps its new name while the catalogue does
    // not gain it.
    theDatabase.ExecuteSQL("CREATE TRIGGER refuse BEFORE UPDATE ON BOX BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CScriptedMessageHook hook({IDYES});
    SelectLine(0);
    wxTEST_DIALOG(page->Modify(), CAnswerGoodsDlg("拒绝", wxID_OK));
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63239, 63241}));
    EXPECT_EQ(hook.GetRequests()[1].icon, MessageIcon::error);
    EXPECT_EQ(Lines()[0].goods.NAME, "拒绝");
    EXPECT_TRUE(task->IsModified());
    EXPECT_FALSE(Holds(CatalogueGoods(), "拒绝"));
}

TEST_F(GoodsPageCatalogueTest, ImportAddsALineUnlessTheCatalogueHasExactlyItsName)
{
    MakePage(PageKind::manyGoods);
    // Adds a catalogue record named Widget through the goods grid's list; the cases' names are
    // matched against it.
    ASSERT_TRUE(CBoxTable(page->GetGoodsGrid()->GetList()).Add(FullGoods(5, "Widget")));
    struct Case
    {
        const char* what;
        std::string name;
        bool sameIdAsCatalogue;  // the line carries a catalogue goods' identifier
        int message;
        MessageIcon icon;
        bool keepsItsIdentifier;  // in the catalogue
    };
    // Only the exact name blocks the add, with a warning that names it. A name differing in case
    // is added under the line's own identifier. A line reusing a catalogue identifier under a new
    // name is added under a fresh one. In every case the line keeps its identifier and the task
    // stays unmodified.
    const std::vector<Case> cases{
        {"exact name", "Widget", false, 63199, MessageIcon::warning, false},
        {"name in another case", "widget", false, 63197, MessageIcon::information, true},
        {"identifier under another name", "改过的名字", true, 63197, MessageIcon::information, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Lines().RemoveAll();
        AddLines({0});
        CBoxData& goods = Lines()[0].goods;
        goods.NAME = c.name;
        if (!c.sameIdAsCatalogue)
            goods.ID = CGuid::New();
        const CGuid lineId = goods.ID;
        const int before = CatalogueGoods().GetSize();
        task->SetModifiedFlag(false);
        CScriptedMessageHook hook;
        SelectLine(0);
        page->ImportToDatabase();
        ASSERT_EQ(MessageIds(hook), std::vector<int>{c.message});
        EXPECT_EQ(hook.GetRequests()[0].icon, c.icon);
        const CBoxList after = CatalogueGoods();
        if (c.message == 63199)
        {
            EXPECT_NE(hook.GetRequests()[0].text.find("Widget"), std::string::npos);
            EXPECT_EQ(after.GetSize(), before);
            continue;
        }
        ASSERT_EQ(after.GetSize(), before + 1);
        const CBoxData& added = after[CBoxTable(const_cast<CBoxList&>(after)).FindByName(c.name)];
        EXPECT_EQ(added.ID == lineId, c.keepsItsIdentifier);
        EXPECT_TRUE(Lines()[0].goods.ID == lineId);
        EXPECT_FALSE(task->IsModified());
        EXPECT_TRUE(WaitFor([&] { return GridShows(c.name); }));
    }
    // Once the queued events run, the view must have received no goods notice from these imports.
    DrainQueue();
    EXPECT_EQ(views[0].goodsNotices, 0);
}

TEST_F(GoodsPageCatalogueTest, ARefusedAddIsReportedAndTheTaskStaysAsItWas)
{
    MakePage(PageKind::openQuantity);
    AddLines({0});
    Lines()[0].goods.NAME = "新货";
    SelectLine(-1);
    ChooseSet(0);
    Lines()[1].set.SET_NAME = "新套";
    // Triggers refuse inserts into both the goods and the set tables, so each import fails with
    // 63198 and an error icon while the catalogue counts and line names stay.
    theDatabase.ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON BOX BEGIN SELECT RAISE(ABORT, 'refused'); END");
    theDatabase.ExecuteSQL(
        "CREATE TRIGGER refuseSet BEFORE INSERT ON SET_TABLE BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CScriptedMessageHook hook;
    for (int line : {1, 0})
    {
        SelectLine(line);
        page->ImportToDatabase();
    }
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63198, 63198}));
    EXPECT_EQ(hook.GetRequests()[0].icon, MessageIcon::error);
    EXPECT_EQ(CatalogueGoods().GetSize(), 3);
    EXPECT_EQ(CatalogueSets().GetSize(), 1);
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"新货", "新套"}));
}

// 导入数据库 while another program holds the catalogue (BEGIN EXCLUSIVE on a connection of its
// own): a goods line and a set line each say the catalogue, by its file, is held, not the bare
// failure; nothing is added and the task stays as it was.
TEST_F(GoodsPageCatalogueTest, LockedImportSaysTheCatalogueIsHeld)
{
    MakePage(PageKind::openQuantity);
    AddLines({0});
    Lines()[0].goods.NAME = "锁住时的货";
    SelectLine(-1);
    ChooseSet(0);
    Lines()[1].set.SET_NAME = "锁住时的套";
    const std::string path = CatalogueFileOf(theDatabase);
    ASSERT_FALSE(path.empty());
    const int goodsBefore = CatalogueGoods().GetSize();
    const int setsBefore = CatalogueSets().GetSize();
    task->SetModifiedFlag(false);
    CScriptedMessageHook hook;
    {
        // The second connection takes the exclusive lock before the imports and commits after
        // them, inside this block, so it is gone before the checks read the catalogue.
        CDatabase other;
        other.Open(MakeConnectText(path));
        other.ExecuteSQL("BEGIN EXCLUSIVE");
        for (int line : {0, 1})
        {
            SCOPED_TRACE(line);
            SelectLine(line);
            page->ImportToDatabase();
        }
        other.ExecuteSQL("COMMIT");
    }
    // Both messages must name the catalogue file and carry a warning icon.
    ASSERT_EQ(MessageIds(hook), (std::vector<int>{63501, 63501}));
    for (const MessageRequest& request : hook.GetRequests())
    {
        EXPECT_NE(request.text.find(path), std::string::npos) << request.text;
        EXPECT_EQ(request.icon, MessageIcon::warning);
    }
    EXPECT_EQ(CatalogueGoods().GetSize(), goodsBefore);
    EXPECT_EQ(CatalogueSets().GetSize(), setsBefore);
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"锁住时的货", "锁住时的套"}));
    EXPECT_FALSE(task->IsModified());
}

TEST_F(GoodsPageCatalogueTest, ASetLineIsImportedUnderANewIdentifierWhenTheCatalogueHoldsItsOwn)
{
    MakePage(PageKind::openQuantity);
    ChooseSet(0);
    CScriptedMessageHook hook;
    SelectLine(0);
    // The set line still matches the catalogue's own set, so the first import is refused with
    // 63199. After a rename, the second import adds a set with a new identifier and both boxes,
    // and the original keeps its identifier.
    page->ImportToDatabase();
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63199});

    CGoodsSet& set = Lines()[0].set;
    set.SET_NAME = "另一套";
    page->ImportToDatabase();
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63199, 63197}));
    const CGoodsSetList sets = CatalogueSets();
    ASSERT_EQ(sets.GetSize(), 2);
    // The order in which CatalogueSets returns the two sets is not relied on.
    const int added = sets[0].SET_NAME == "另一套" ? 0 : 1;
    EXPECT_FALSE(sets[added].SET_ID == set.SET_ID);
    EXPECT_EQ(sets[added].GetBoxCount(), 2);
    EXPECT_TRUE(sets[1 - added].SET_ID == set.SET_ID);
    EXPECT_TRUE(WaitFor([&] { return page->GetSetGrid()->GetList().GetSize() == 2; }));
}

TEST_F(GoodsPageCatalogueTest, AnEmptyCatalogueGivesNothingToChoose)
{
    // Every row goes from the goods and set tables before any page is built.
    for (const char* table : {"SET_BOX_MAP", "SET_BOX", "SET_TABLE", "BOX"})
        theDatabase.ExecuteSQL(std::string("DELETE FROM ") + table);
    for (PageKind pageKind : {PageKind::volumeRatio, PageKind::manyGoods, PageKind::openQuantity, PageKind::singleGoods})
    {
        SCOPED_TRACE(NameOf(pageKind));
        // Each pass destroys the previous page and detaches the probe views before MakePage builds
        // the next kind.
        if (page != nullptr)
        {
            page->Destroy();
            for (CViewProbe& view : views)
                task->RemoveView(&view);
        }
        MakePage(pageKind);
        CScriptedMessageHook hook;
        // One row means the goods grid holds only its header.
        EXPECT_EQ(page->GetGoodsGrid()->GetRowCount(), 1);
        for (int tab : {0, 1})
        {
            // Selecting row 0, the header, on both grids and both tabs and calling Select must add
            // no line, raise no message and leave the task unmodified.
            page->GetTabs()->SelectPage(tab);
            SelectRow(*page->GetGoodsGrid(), 0);
            SelectRow(*page->GetSetGrid(), 0);
            page->Select();
        }
        EXPECT_FALSE(task->IsModified());
        EXPECT_TRUE(hook.GetRequests().empty());
    }
}
