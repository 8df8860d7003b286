/*
 * UI tests of the container page, driving it through the fixture's catalogue and task. Each test
 * calls UseCatalogue and then MakePage, then drives the page with selections, grid events, buttons
 * and menu commands. It checks the task's containers and limits, the database records and the
 * messages the page asks for. A CScriptedMessageHook records each message request and gives back a
 * scripted answer, and wxTEST_DIALOG answers the container dialog. DrainEvents lets queued
 * notifications reach the counting view, so refill counts are read only after it runs.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "CatalogueUiAnswers.h"
#include "ContainerPageFixture.h"
#include "DialogDriver.h"
#include "Element/ContainerData.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/ui/ContainerGrid.h"
#include "controls/CommandId.h"
#include "controls/GridHelpers.h"
#include "controls/PopupMenu.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedMessageHook.h"

namespace
{
class ContainerPageTest : public ContainerPageFixture
{
protected:
    // Keeps the containers' order, so a comparison checks both which containers the task holds and
    // where each stands.
    static std::vector<std::string> NamesOf(const std::vector<CContainerData>& containers)
    {
        std::vector<std::string> names;
        for (const CContainerData& container : containers)
            names.push_back(container.NAME);
        return names;
    }

    std::vector<std::string> TaskNames() const { return NamesOf(TaskContainers()); }

    // Reads the database afresh on each call and returns nullopt when no stored record carries the
    // ID.
    static std::optional<CContainerData> StoredWithId(const CGuid& id)
    {
        for (const CContainerData& container : StoredContainers())
            if (container.ID == id)
                return container;
        return std::nullopt;
    }

    // Makes the task hold a copy of a catalogue container (0-based in the catalogue list).
    CContainerData AddCatalogueContainer(int index, int limit = -1)
    {
        // The entry is copied into a local value before the task gets it, so the returned
        // container does not depend on the list afterwards.
        const CContainerData container = CatalogueList()[index];
        AddToTask(container, limit);
        return container;
    }

    static void Refuse(const std::string& operation)
    {
        // Adds a trigger on CON that aborts before every such statement, so the page meets a
        // database refusal. The trigger stays until it is dropped or a new catalogue replaces the
        // database.
        theDatabase.ExecuteSQL("CREATE TRIGGER refuse BEFORE " + operation +
                               " ON CON BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
};

// Per-kind expectations: the message id given when the same container is selected twice, its icon,
// the limits after the first selection, and the task grid's column count.
struct KindCase
{
    TaskKind kind;
    int alreadyChosenId;
    MessageIcon icon;
    std::vector<int> firstLimit;  // the new type's limit, for the kinds that keep one
    int columns;
};

TEST_F(ContainerPageTest, EachKindTakesACatalogueContainerOnceWithItsOwnMessageAndLimit)
{
    UseCatalogue();
    // Only the many-goods page keeps a limit column, and it starts with no limit (-1). An
    // open-quantity task stores a limit of 1 yet shows three columns, like the two kinds that warn
    // on a repeat.
    const KindCase cases[] = {
        {TaskKind::volumeRatio, 63156, MessageIcon::warning, {}, 3},
        {TaskKind::singleGoods, 63140, MessageIcon::warning, {}, 3},
        {TaskKind::manyGoods, 63144, MessageIcon::none, {-1}, 5},
        {TaskKind::openQuantity, 63144, MessageIcon::none, {1}, 3},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(NameOf(c.kind));
        MakePage(c.kind);
        ASSERT_EQ(CatalogueList().GetSize(), 3);
        // A new hook for each kind, so its requests hold only this kind's messages.
        CScriptedMessageHook hook;
        // Grid row 2 is catalogue list index 1, because row 0 of each grid is the header (row =
        // index + 1).
        SelectCatalogueRow(2);
        page->Select();

        EXPECT_EQ(TaskNames(), std::vector<std::string>{CatalogueList()[1].NAME});
        // Compares the whole record, so the task holds a full copy of the catalogue container and
        // not just its name.
        EXPECT_EQ(TaskContainers()[0], CatalogueList()[1]);
        EXPECT_EQ(Limits(), c.firstLimit);
        EXPECT_TRUE(task->IsModified());
        CGridCtrl& grid = *page->GetTaskGrid();
        EXPECT_EQ(grid.GetRowCount(), 2);
        EXPECT_EQ(grid.GetColumnCount(), c.columns);
        EXPECT_EQ(grid.GetItemText(1, 1), CatalogueList()[1].NAME);
        EXPECT_EQ(grid.GetItemText(1, 2), CatalogueList()[1].DESCRIPTION);
        EXPECT_TRUE(IsCellReadOnly(grid, 1, 1));
        EXPECT_EQ(GetSelectedRow(grid), 1);
        // The view hears of it once the loop has run.
        EXPECT_EQ(view.containerRefills, 0);
        DrainEvents();
        EXPECT_EQ(view.containerRefills, 1);

        // The same row selected again is refused with a single OK message and adds nothing.
        page->Select();
        ASSERT_EQ(hook.GetRequests().size(), 1u);
        EXPECT_EQ(hook.GetRequests()[0].stringId, c.alreadyChosenId);
        EXPECT_EQ(hook.GetRequests()[0].icon, c.icon);
        EXPECT_EQ(hook.GetRequests()[0].buttons, MessageButtons::ok);
        EXPECT_EQ(TaskContainers().size(), 1u);

        // Another container goes after it, and its row is the one selected.
        SelectCatalogueRow(1);
        page->Select();
        EXPECT_EQ(TaskNames(), (std::vector<std::string>{CatalogueList()[1].NAME, CatalogueList()[0].NAME}));
        // The new container goes last, at grid row 2 after the header and the first one, and
        // becomes the selected row.
        EXPECT_EQ(GetSelectedRow(grid), 2);
        DrainEvents();
        EXPECT_EQ(view.containerRefills, 2);
    }
}

// Three selections that must do nothing: none at all, the header row, and a row whose list entry
// is gone.
TEST_F(ContainerPageTest, SelectNeedsACatalogueRowThatIsStillInItsList)
{
    UseCatalogue();
    for (TaskKind each : kAllKinds)
    {
        SCOPED_TRACE(NameOf(each));
        MakePage(each);
        CScriptedMessageHook hook;
        page->Select();  // nothing selected
        SelectCatalogueRow(0);
        page->Select();  // the header row
        // The last row stays shown after its record left the list (a catalogue change the grid
        // has not been refilled for yet).
        SelectCatalogueRow(3);
        // The list now has two entries, so the shown row 3 maps to index 2, past its end.
        CatalogueList().RemoveAt(2);
        page->Select();
        EXPECT_TRUE(TaskContainers().empty());
        EXPECT_FALSE(task->IsModified());
        // None of the three refusals shows a message, and none marks the task modified or refills
        // the view.
        EXPECT_TRUE(hook.GetRequests().empty());
        DrainEvents();
        EXPECT_EQ(view.containerRefills, 0);
    }
}

TEST_F(ContainerPageTest, AnEmptyCatalogueShowsItsHeaderAndGivesNothing)
{
    // With no records the catalogue grid holds only its header, so row 0 and a double click on it
    // give nothing.
    UseCatalogue(false);
    MakePage(TaskKind::manyGoods);
    EXPECT_EQ(page->GetCatalogueGrid()->GetRowCount(), 1);
    SelectCatalogueRow(0);
    page->Select();
    SendGridEvent(*page->GetCatalogueGrid(), wxEVT_GRID_CELL_LEFT_DCLICK, 0, 1);
    EXPECT_TRUE(TaskContainers().empty());
    EXPECT_EQ(page->GetTaskGrid()->GetRowCount(), 1);
    EXPECT_FALSE(task->IsModified());
}

TEST_F(ContainerPageTest, ADoubleClickOnACatalogueRowSelectsItsContainer)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    SelectCatalogueRow(3);
    // A double click on grid row 3 takes list index 2, the same as a selection followed by Select.
    SendGridEvent(*page->GetCatalogueGrid(), wxEVT_GRID_CELL_LEFT_DCLICK, 3, 1);
    EXPECT_EQ(TaskNames(), std::vector<std::string>{CatalogueList()[2].NAME});
    // A double click in the task grid does nothing.
    SendGridEvent(*page->GetTaskGrid(), wxEVT_GRID_CELL_LEFT_DCLICK, 1, 1);
    EXPECT_EQ(TaskContainers().size(), 1u);
}

TEST_F(ContainerPageTest, UnselectRemovesTheSelectedContainerAndKeepsTheOthersLimits)
{
    UseCatalogue();
    MakePage(TaskKind::manyGoods);
    AddToTask(FullContainer(1, "甲"), -1);
    AddToTask(FullContainer(2, "乙"), 5);
    AddToTask(FullContainer(3, "丙"), 7);

    // With no task row selected, Unselect leaves all three containers and the modified flag as
    // they were.
    page->Unselect();  // nothing selected
    EXPECT_EQ(TaskContainers().size(), 3u);
    EXPECT_FALSE(task->IsModified());

    // Row 2 is 乙. Removing it drops its limit of 5, and 甲's -1 and 丙's 7 stay with their
    // containers.
    SelectTaskRow(2);
    page->Unselect();
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"甲", "丙"}));
    EXPECT_EQ(Limits(), (std::vector<int>{-1, 7}));
    EXPECT_EQ(page->GetTaskGrid()->GetRowCount(), 3);
    EXPECT_EQ(page->GetTaskGrid()->GetItemText(2, 1), "丙");
    EXPECT_TRUE(task->IsModified());
    DrainEvents();
    EXPECT_EQ(view.containerRefills, 1);

    // The context menu's command does the same.
    SelectTaskRow(1);
    // The menu command is processed through the page's own event handling, as the context menu
    // would send it.
    wxCommandEvent command(wxEVT_MENU, CommandId(CContainerPage::kUnselectCommand));
    page->ProcessWindowEvent(command);
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"丙"});
    EXPECT_EQ(Limits(), std::vector<int>{7});
}

// Per-answer expectations for Modify on a container that the catalogue also holds.
struct ModifyCase
{
    const char* name;
    int answer;                    // to the update question
    bool refuseUpdate;             // the catalogue refuses the change
    std::vector<int> messages;     // after the question
    bool catalogueTakesTheEdit;
};

TEST_F(ContainerPageTest, ModifyReplacesTheContainerKeepsItsLimitAndOffersTheCatalogueUpdate)
{
    UseCatalogue();
    // Yes gives the question and then a success message, No gives the question alone, and a
    // refused update gives the question and then an error.
    const ModifyCase cases[] = {
        {"yes", IDYES, false, {63242, 63240}, true},
        {"no", IDNO, false, {63242}, false},
        {"refused", IDYES, true, {63242, 63241}, false},
    };
    for (const ModifyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakePage(TaskKind::manyGoods);
        // The second catalogue container, with a limit of 20 that Modify must keep.
        const CContainerData original = AddCatalogueContainer(1, 20);
        if (c.refuseUpdate)
            Refuse("UPDATE");
        SelectTaskRow(1);
        // The hook gives c.answer to the yes/no question about updating the catalogue.
        CScriptedMessageHook hook{c.answer};
        // The container dialog is answered with a new name and OK while Modify runs.
        wxTEST_DIALOG(page->Modify(), CAnswerContainerDlg("改过的柜", wxID_OK));

        EXPECT_EQ(TaskNames(), std::vector<std::string>{"改过的柜"});
        // The edited container keeps its ID, so the catalogue record it came from can still be
        // found.
        EXPECT_EQ(TaskContainers()[0].ID, original.ID);
        EXPECT_EQ(Limits(), std::vector<int>{20});
        EXPECT_TRUE(task->IsModified());
        EXPECT_EQ(GetSelectedRow(*page->GetTaskGrid()), 1);
        EXPECT_EQ(MessageIds(hook), c.messages);
        const MessageRequest& question = hook.GetRequests()[0];
        EXPECT_EQ(question.buttons, MessageButtons::yesNo);
        EXPECT_EQ(question.icon, MessageIcon::none);
        EXPECT_EQ(question.defaultAnswer, IDYES);
        if (c.messages.size() > 1)
        {
            const MessageIcon expected = c.catalogueTakesTheEdit ? MessageIcon::information : MessageIcon::error;
            EXPECT_EQ(hook.GetRequests()[1].icon, expected);
        }
        // The record exists in every case, because only the update is refused. It holds the new
        // name only when the user agreed and the update went through.
        EXPECT_EQ(StoredWithId(original.ID)->NAME, c.catalogueTakesTheEdit ? "改过的柜" : original.NAME);
        DrainEvents();
        EXPECT_EQ(view.containerRefills, 1);
        // The catalogue grid has been refilled from the database.
        const CContainerGrid& grid = *page->GetCatalogueGrid();
        // Its row in the catalogue grid is its list index plus one for the header.
        const int shownRow = 1 + CatalogueList().FindById(original.ID);
        EXPECT_EQ(grid.GetItemText(shownRow, 1), StoredWithId(original.ID)->NAME);
        // Dropped so that the next case, on the same catalogue, can update again.
        if (c.refuseUpdate)
            theDatabase.ExecuteSQL("DROP TRIGGER refuse");
    }
}

TEST_F(ContainerPageTest, ModifyOfAContainerTheCatalogueLacksAsksNothingAndCancelChangesNothing)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    AddToTask(FullContainer(1, "外来柜"));
    SelectTaskRow(1);
    {
        CScriptedMessageHook hook;
        // Cancel leaves the name, the modified flag and the view untouched.
        wxTEST_DIALOG(page->Modify(), CAnswerContainerDlg("外来柜二", wxID_CANCEL));
        EXPECT_EQ(TaskNames(), std::vector<std::string>{"外来柜"});
        EXPECT_FALSE(task->IsModified());
        DrainEvents();
        EXPECT_EQ(view.containerRefills, 0);
    }
    CScriptedMessageHook hook;
    wxTEST_DIALOG(page->Modify(), CAnswerContainerDlg("外来柜二", wxID_OK));
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"外来柜二"});
    // No question is asked, since no catalogue record has this container's ID, and the catalogue
    // keeps its three records.
    EXPECT_TRUE(hook.GetRequests().empty());
    EXPECT_EQ(StoredContainers().size(), 3u);
    // Nothing selected: no dialog opens.
    page->GetTaskGrid()->ClearSelection();
    // Counts the dialogs opened while it lives. None opens, because Modify needs a selected task
    // row.
    CCountDialogs dialogs;
    page->Modify();
    EXPECT_EQ(dialogs.count, 0);
}

struct ImportCase
{
    const char* name;
    std::string taskName;
    bool idOfACatalogueRecord;  // the task's container carries the ID of "40' GP"
    bool refuseAdd;
    std::vector<int> messages;
    bool added;
    bool underItsOwnId;
};

TEST_F(ContainerPageTest, ImportAddsTheContainerUnlessItsNameIsTaken)
{
    // The name check ignores letter case only in the sense shown here: "40' gp" counts as new. A
    // container whose ID a catalogue record already uses is added under another ID. A refused
    // insert adds nothing.
    const ImportCase cases[] = {
        {"new", "新柜", false, false, {63194}, true, true},
        {"name taken", "40' GP", false, false, {63196}, false, false},
        {"other letter case", "40' gp", false, false, {63194}, true, true},
        {"id taken under another name", "改名柜", true, false, {63194}, true, false},
        {"refused", "新柜", false, true, {63195}, false, false},
    };
    for (const ImportCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh catalogue for each case, so a previous case's trigger and added record are gone.
        UseCatalogue();
        MakePage(TaskKind::singleGoods);
        const CContainerData catalogued = CatalogueList()[1];
        ASSERT_EQ(catalogued.NAME, "40' GP");
        CContainerData container = FullContainer(4, c.taskName);
        if (c.idOfACatalogueRecord)
            container.ID = catalogued.ID;
        AddToTask(container);
        if (c.refuseAdd)
            Refuse("INSERT");
        SelectTaskRow(1);
        CScriptedMessageHook hook;
        page->ImportToDatabase();

        EXPECT_EQ(MessageIds(hook), c.messages);
        // Information when the record was added, error when the database refused, and a warning
        // when the name was taken.
        const MessageIcon icon = c.added ? MessageIcon::information
                                 : c.refuseAdd ? MessageIcon::error
                                               : MessageIcon::warning;
        EXPECT_EQ(hook.GetRequests()[0].icon, icon);
        // The name-taken message carries the catalogue name it clashed with.
        if (c.messages[0] == 63196)
        {
            EXPECT_NE(hook.GetRequests()[0].text.find("40' GP"), std::string::npos);
        }
        const std::vector<CContainerData> stored = StoredContainers();
        EXPECT_EQ(stored.size(), c.added ? 4u : 3u);
        const auto imported = std::find_if(stored.begin(), stored.end(),
                                           [&](const CContainerData& each) { return each.NAME == c.taskName; });
        if (c.added)
        {
            ASSERT_NE(imported, stored.end());
            // The record keeps the task container's ID only when no catalogue record had that ID.
            EXPECT_EQ(imported->ID == container.ID, c.underItsOwnId);
            EXPECT_EQ(imported->DESCRIPTION, container.DESCRIPTION);
        }
        // The catalogue record that had the ID keeps it and its name.
        EXPECT_EQ(StoredWithId(catalogued.ID)->NAME, "40' GP");
        // The task is as it was.
        EXPECT_EQ(TaskContainers(), std::vector<CContainerData>{container});
        // Import writes to the catalogue alone: the task is not marked modified and the view gets
        // no refill.
        EXPECT_FALSE(task->IsModified());
        DrainEvents();
        EXPECT_EQ(view.containerRefills, 0);
        // The catalogue grid is refilled from the database, header included, so an added record
        // gives 1 + 4 = 5 rows.
        EXPECT_EQ(page->GetCatalogueGrid()->GetRowCount(), 1 + static_cast<int>(stored.size()));
        // The page goes before the next case makes a new catalogue under it.
        DestroyPage();
    }
}

// 导入数据库 while another program holds the catalogue (BEGIN EXCLUSIVE on a connection of its
// own) says the catalogue, by its file, is held, not the bare failure; nothing is added.
TEST_F(ContainerPageTest, LockedImportSaysTheCatalogueIsHeld)
{
    UseCatalogue();
    MakePage(TaskKind::singleGoods);
    const CContainerData container = FullContainer(4, "锁住时的柜");
    AddToTask(container);
    SelectTaskRow(1);
    // The catalogue's file, needed to open a second connection on it and to find it in the message
    // text.
    const std::string path = CatalogueFileOf(theDatabase);
    ASSERT_FALSE(path.empty());
    CScriptedMessageHook hook;
    {
        // A separate connection holds the exclusive lock while the import runs, and COMMIT
        // releases it before this connection closes at the end of the scope.
        CDatabase other;
        other.Open(MakeConnectText(path));
        other.ExecuteSQL("BEGIN EXCLUSIVE");
        page->ImportToDatabase();
        other.ExecuteSQL("COMMIT");
    }
    ASSERT_EQ(MessageIds(hook), std::vector<int>{63501});
    EXPECT_NE(hook.GetRequests()[0].text.find(path), std::string::npos) << hook.GetRequests()[0].text;
    EXPECT_EQ(hook.GetRequests()[0].icon, MessageIcon::warning);
    EXPECT_EQ(StoredContainers().size(), 3u);
    EXPECT_EQ(TaskContainers(), std::vector<CContainerData>{container});
    EXPECT_FALSE(task->IsModified());
}

// A container whose record was deleted is imported back under its own ID, and after that Modify
// treats it as catalogued again.
TEST_F(ContainerPageTest, AContainerDeletedFromTheCatalogueGoesBackUnderItsIdAndIsOfferedUpdatesAgain)
{
    UseCatalogue();
    MakePage(TaskKind::openQuantity);
    const CContainerData container = AddCatalogueContainer(0, 1);
    // The record is deleted behind the page's back, and Reload makes the catalogue grid and list
    // show that.
    theDatabase.ExecuteSQL("DELETE FROM CON WHERE ID = ?", {container.ID.ToDbString()});
    page->GetCatalogueGrid()->Reload();
    SelectTaskRow(1);
    // Yes answers the update question that Modify asks later.
    CScriptedMessageHook hook{IDYES};
    page->ImportToDatabase();
    ASSERT_EQ(MessageIds(hook), std::vector<int>{63194});
    ASSERT_TRUE(StoredWithId(container.ID).has_value());
    DrainEvents();

    wxTEST_DIALOG(page->Modify(), CAnswerContainerDlg("回来的柜", wxID_OK));
    // The hook keeps every request, so the import's message comes first, followed by Modify's
    // question and success message.
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63194, 63242, 63240}));
    EXPECT_EQ(StoredWithId(container.ID)->NAME, "回来的柜");
}

TEST_F(ContainerPageTest, ThePageButtonsAndMenuCommandsReachTheirOperations)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    // Yes answers both update questions, so each rename is also written to the catalogue.
    CScriptedMessageHook hook{IDYES};
    SelectCatalogueRow(1);
    ClickButton(*page, CContainerPage::kSelectId);
    ASSERT_EQ(TaskContainers().size(), 1u);

    wxTEST_DIALOG(ClickButton(*page, CContainerPage::kModifyId), CAnswerContainerDlg("按钮改名", wxID_OK));
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"按钮改名"});
    wxCommandEvent modify(wxEVT_MENU, CommandId(CContainerPage::kModifyCommand));
    wxTEST_DIALOG(page->ProcessWindowEvent(modify), CAnswerContainerDlg("菜单改名", wxID_OK));
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"菜单改名"});
    DrainEvents();

    // Both imports meet the name now in the catalogue ("菜单改名" was written back).
    ClickButton(*page, CContainerPage::kImportId);
    wxCommandEvent import(wxEVT_MENU, CommandId(CContainerPage::kImportCommand));
    page->ProcessWindowEvent(import);
    // Two question-and-success pairs from the button and menu renames, then a name-taken warning
    // from each import.
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63242, 63240, 63242, 63240, 63196, 63196}));

    ClickButton(*page, CContainerPage::kUnselectId);
    EXPECT_TRUE(TaskContainers().empty());
}

TEST_F(ContainerPageTest, ARightClickInTheTaskGridOpensTheContextMenu)
{
    UseCatalogue();
    MakePage(TaskKind::volumeRatio);
    // The context menu's items are read as resource ids, with 0 for the separator, and checked in
    // order.
    std::unique_ptr<wxMenu> menu = LoadMenu(CContainerPage::kMenuId);
    ASSERT_NE(menu, nullptr);
    std::vector<int> items;
    for (const wxMenuItem* item : menu->GetMenuItems())
        items.push_back(item->IsSeparator() ? 0 : CommandResourceId(item->GetId()));
    EXPECT_EQ(items, (std::vector<int>{32792, 0, 32831, 32832}));

    AddToTask(FullContainer(1, "甲"));
    AddToTask(FullContainer(2, "乙"));
    SelectTaskRow(2);
    // The mouse is moved over the task grid so the menu opens there.
    wxUIActionSimulator sim;
    const wxRect rect = page->GetTaskGrid()->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 40, rect.GetTop() + 40);
    Settle(100);
    // Picks the first item once the menu is up; Escape after that closes a menu that did not
    // take the keys, so the run cannot hang.
    page->CallAfter([&] {
        // The keys are sent from a queued call, because the right click's handler does not return
        // while the menu is up.
        Settle(300);
        // Down and Return pick the first item, which removes the selected row, 乙.
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
        Settle(200);
        sim.Char(WXK_ESCAPE);
    });
    SendGridEvent(*page->GetTaskGrid(), wxEVT_GRID_CELL_RIGHT_CLICK, 2, 1);
    // The removal happens inside the menu's handling, so the test waits on the event loop for it.
    EXPECT_TRUE(WaitFor([&] { return TaskContainers().size() == 1; }));
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"甲"});
}

// New, Delete and Properties are handed on to the catalogue grid as posted events, so nothing
// happens until the loop runs.
TEST_F(ContainerPageTest, NewDeleteAndPropertiesArePostedToTheCatalogueGrid)
{
    UseCatalogue();
    MakePage(TaskKind::manyGoods);
    SelectCatalogueRow(2);
    struct Case
    {
        int button;
        int dialogs;
        std::vector<int> messages;
    };
    // Dialogs are cancelled and the delete question answered No.
    const Case cases[] = {
        {CContainerPage::kNewId, 1, {}},
        {CContainerPage::kPropertiesId, 1, {}},
        {CContainerPage::kDeleteId, 0, {63045}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        CCountDialogs dialogs;
        CScriptedMessageHook hook{IDNO};
        ClickButton(*page, c.button);
        // Just after the click no dialog has opened and no message has been asked for.
        EXPECT_EQ(dialogs.count, 0);
        EXPECT_TRUE(hook.GetRequests().empty());
        DrainEvents();
        // After draining, New and Properties each open one dialog, which is cancelled, and Delete
        // asks its question, which is answered No.
        EXPECT_EQ(dialogs.count, c.dialogs);
        EXPECT_EQ(MessageIds(hook), c.messages);
    }
    // All three records stay, and the task never received a container.
    EXPECT_EQ(StoredContainers().size(), 3u);
    EXPECT_TRUE(TaskContainers().empty());
}
}  // namespace
