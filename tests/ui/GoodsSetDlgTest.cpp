/*
 * Tests the goods-set dialog, which edits a CGoodsSet in place through a grid where member k sits
 * on row k+1 with a base check, a name and an amount per set. Each test opens the dialog modally
 * with RunModal and drives it from the callback by buttons, menu commands and grid events, then
 * checks the set and the message ids the scripted hook recorded. The cases cover moving the base,
 * duplicate names on adding against editing, amount validation, what OK needs, a base matching no
 * member, delete confirmation and a screenshot.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogueUiAnswers.h"
#include "DialogDriver.h"
#include "Element/GoodsSet.h"
#include "TopFrameTest.h"
#include "UiHarness.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "controls/CommandId.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "support/CatalogueFixtures.h"

namespace
{
using Dlg = CGoodsSetDlg;

// Member i gets amount i+2, so the first has 2 and the second 3, the values the amount test checks
// against.
CGoodsSet SetOf(const std::string& name, const std::vector<std::string>& members)
{
    CGoodsSet set;
    set.SET_NAME = name;
    for (std::size_t i = 0; i < members.size(); ++i)
        set.AddBox(FullGoods(static_cast<int>(i), members[i]), static_cast<std::int32_t>(i + 2));
    return set;
}

class GoodsSetDlgTest : public TopFrameTest
{
protected:
    // The rows whose base check is set.
    static std::vector<int> CheckedRows(const Dlg& dialog)
    {
        std::vector<int> rows;
        CGridCtrl& grid = *dialog.GetGrid();
        // Row 0 holds no member, so the scan starts at row 1; a single base shows as a one-element
        // vector.
        for (int row = 1; row < grid.GetRowCount(); ++row)
            if (GetCheckCell(grid, row, Dlg::kBaseColumn))
                rows.push_back(row);
        return rows;
    }

    static void AddMember(Dlg& dialog, const std::string& name)
    {
        // wxTEST_DIALOG expects the goods dialog that New opens and answers it with the name and
        // OK.
        wxTEST_DIALOG(ClickButton(dialog, Dlg::kNewId), CAnswerGoodsDlg(name, wxID_OK));
    }
};
}  // namespace

TEST_F(GoodsSetDlgTest, FirstMemberIsTheBaseAndAClickOnACheckMovesIt)
{
    CGoodsSet set;
    CScriptedMessageHook hook;
    Dlg dialog(set);
    RunModal(dialog, [&] {
        AddMember(dialog, "甲");
        // The first member added becomes the base, checked on row 1.
        EXPECT_EQ(set.GetBaseIndex(), 0);
        EXPECT_EQ(CheckedRows(dialog), std::vector<int>{1});

        // The menu's 新建, as a queued command would bring it.
        wxCommandEvent command(wxEVT_MENU, CommandId(Dlg::kNewCommand));
        wxTEST_DIALOG(dialog.ProcessWindowEvent(command), CAnswerGoodsDlg("乙", wxID_OK));
        ASSERT_EQ(set.GetBoxCount(), 2);
        // A member added by the command starts at one piece per set, and the base stays on row 1.
        EXPECT_EQ(set.GetAmount(1), 1u);
        EXPECT_EQ(CheckedRows(dialog), std::vector<int>{1});

        struct Click
        {
            int row;
            int col;
            int baseAfter;
        };
        // Each entry gives the base index a click must leave: a click in the base column of a
        // non-base row moves the base there, any other click leaves it.
        const Click clicks[] = {
            {2, Dlg::kBaseColumn, 1},  // another member becomes the base
            {2, Dlg::kBaseColumn, 1},  // the base's own check stays set
            {1, Dlg::kNameColumn, 1},  // outside the check column nothing moves
            {1, Dlg::kBaseColumn, 0},
        };
        for (const Click& click : clicks)
        {
            SendGridEvent(*dialog.GetGrid(), wxEVT_GRID_CELL_LEFT_CLICK, click.row, click.col);
            EXPECT_EQ(set.GetBaseIndex(), click.baseAfter) << click.row << "," << click.col;
            EXPECT_EQ(CheckedRows(dialog), std::vector<int>{1 + click.baseAfter}) << click.row << "," << click.col;
        }
    });
    EXPECT_EQ(MessageIds(hook), (std::vector<int>{63148, 63148}));
}

TEST_F(GoodsSetDlgTest, ANewMemberMayNotRepeatANameButAnEditedOneMay)
{
    CGoodsSet set = SetOf("套", {"甲", "乙"});
    CScriptedMessageHook hook;
    Dlg dialog(set);
    RunModal(dialog, [&] {
        // Adding a second 甲 is refused: the set keeps two members and the grid two member rows
        // below row 0.
        AddMember(dialog, "甲");
        EXPECT_EQ(set.GetBoxCount(), 2);
        EXPECT_EQ(dialog.GetGrid()->GetRowCount(), 3);

        // The cursor on row 2 makes member 1 the one Properties edits; renaming it to a name
        // already in the set is accepted.
        dialog.GetGrid()->SetGridCursor(2, Dlg::kNameColumn);
        wxTEST_DIALOG(ClickButton(dialog, Dlg::kPropertiesId), CAnswerGoodsDlg("甲", wxID_OK));
        EXPECT_EQ(set.GetBox(1).NAME, "甲");
        EXPECT_EQ(dialog.GetGrid()->GetItemText(2, Dlg::kNameColumn), "甲");

        // A double click edits too; Cancel keeps the member as it was.
        wxTEST_DIALOG(SendGridEvent(*dialog.GetGrid(), wxEVT_GRID_CELL_LEFT_DCLICK, 2, Dlg::kNameColumn),
                      CAnswerGoodsDlg("丙", wxID_CANCEL));
        EXPECT_EQ(set.GetBox(1).NAME, "甲");
    });
    // Only the refused add raised a message; the accepted edit and the cancelled one raised none.
    EXPECT_EQ(MessageIds(hook), std::vector<int>{63223});
}

TEST_F(GoodsSetDlgTest, PiecesPerSetTakeOnlyWholeNumbersAboveZero)
{
    struct Case
    {
        const char* text;
        std::uint32_t expected;
    };
    // Zero, empty and non-numeric text are refused and leave the amount at 3; 7 and 1 are stored.
    const Case cases[] = {{"7", 7}, {"0", 3}, {"", 3}, {"x", 3}, {"1", 1}};
    for (const Case& c : cases)
    {
        CGoodsSet set = SetOf("套", {"甲", "乙"});  // 乙 has 3 pieces per set
        Dlg dialog(set);
        CGridCtrl& grid = *dialog.GetGrid();
        // The text is set directly and CELL_CHANGED is sent as the grid would after an edit; no
        // modal loop is needed.
        grid.SetItemText(2, Dlg::kAmountColumn, c.text);
        SendGridEvent(grid, wxEVT_GRID_CELL_CHANGED, 2, Dlg::kAmountColumn);
        EXPECT_EQ(set.GetAmount(1), c.expected) << c.text;
        EXPECT_EQ(set.GetAmount(0), 2u) << c.text;
    }
}

TEST_F(GoodsSetDlgTest, OkNeedsANameAndAMember)
{
    struct Case
    {
        const char* name;
        int members;
        std::vector<int> messages;
        int result;
    };
    // A single space counts as a name; an empty name or a set with no member raises one message
    // and leaves the dialog open.
    const Case cases[] = {
        {" ", 1, {}, wxID_OK},
        {"", 1, {63177}, kScriptLeftOpen},
        {"套", 0, {63222}, kScriptLeftOpen},
    };
    for (const Case& c : cases)
    {
        CGoodsSet set = SetOf("旧", std::vector<std::string>(c.members, "甲"));
        CScriptedMessageHook hook;
        Dlg dialog(set);
        const int result = RunModal(dialog, [&] {
            TypeInto(dialog, Dlg::kNameId, c.name);
            TypeInto(dialog, Dlg::kDescriptionId, "说明");
            ClickButton(dialog, Dlg::kOkId);
        });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(MessageIds(hook), c.messages) << c.name;
        // The typed name reaches the set even when OK is refused.
        EXPECT_EQ(set.SET_NAME, c.name);
    }
}

TEST_F(GoodsSetDlgTest, ABaseMatchingNoMemberShowsRowOneAndOkStoresIt)
{
    CGoodsSet set = SetOf("套", {"甲", "乙"});
    set.BASE_ID = CGoodsSet().SET_ID;  // an identifier no member has
    const CGuid stray = set.BASE_ID;
    Dlg dialog(set);
    const int result = RunModal(dialog, [&] {
        // The dialog shows row 1 as the base but leaves BASE_ID alone until OK, which stores the
        // first member's identifier.
        EXPECT_EQ(CheckedRows(dialog), std::vector<int>{1});
        EXPECT_EQ(set.BASE_ID, stray);
        ClickButton(dialog, Dlg::kOkId);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(set.BASE_ID, set.GetBox(0).ID);
}

TEST_F(GoodsSetDlgTest, DeleteAsksWithTheNamesAsTypedAndNoAsDefault)
{
    // Names containing % sequences check that they reach the question text literally, not used as
    // a format.
    CGoodsSet set = SetOf("100%s套", {"a%d", "乙"});
    CScriptedMessageHook hook({IDNO, IDYES});
    Dlg dialog(set);
    RunModal(dialog, [&] {
        dialog.GetGrid()->SetGridCursor(1, Dlg::kNameColumn);
        // The button's question is answered IDNO, so nothing is deleted; the menu command's
        // question is answered IDYES.
        ClickButton(dialog, Dlg::kDeleteId);
        EXPECT_EQ(set.GetBoxCount(), 2);
        wxCommandEvent command(wxEVT_MENU, CommandId(Dlg::kDeleteCommand));
        dialog.ProcessWindowEvent(command);
        ASSERT_EQ(set.GetBoxCount(), 1);
        EXPECT_EQ(set.GetBox(0).NAME, "乙");
        EXPECT_EQ(CheckedRows(dialog), std::vector<int>{1});
    });
    ASSERT_EQ(MessageIds(hook), (std::vector<int>{63149, 63149, 63151}));
    const MessageRequest& question = hook.GetRequests()[0];
    EXPECT_EQ(question.text, "确实要从套装货物 100%s套 中删除 a%d 吗？");
    EXPECT_EQ(question.buttons, MessageButtons::yesNo);
    EXPECT_EQ(question.icon, MessageIcon::information);
    EXPECT_EQ(question.defaultAnswer, IDNO);
}

TEST_F(GoodsSetDlgTest, Screenshot)
{
    CGoodsSet set = SetOf("办公桌套装", {"桌面", "桌腿", "螺丝包"});
    set.SET_DESCRIPTION = "一张桌子";
    Dlg dialog(set);
    RunModal(dialog, [&] {
        WaitFor([&] { return dialog.IsShownOnScreen(); });
        Settle(150);
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "goods-set-dlg.png"));
    });
}
