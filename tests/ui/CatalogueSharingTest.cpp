#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/testing.h>

#include "CatalogueUiAnswers.h"
#include "TopFrameTest.h"
#include "UiHarness.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/SharedRecords.h"
#include "catalogue/ui/CatalogueGridPages.h"
#include "catalogue/ui/ContainerGrid.h"
#include "catalogue/ui/GoodsGrid.h"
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

// A record made in one window shows in the other at once; the next window reads the changed
// catalogue.
TEST_F(CatalogueSharingTest, AChangeInOneWindowShowsInTheOthersAndTheNextWindowReadsAgain)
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
    EXPECT_EQ(goodsNews, 2) << "the others heard of the change once";
    ASSERT_TRUE(WaitFor([&] { return Names(second).size() == listed + 1; }))
        << "the second window still shows " << Names(second).size() << " goods";
    EXPECT_EQ(Names(second), Names(first));

    CGoodsGrid& third = OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 3) << "the window opened after the change read the goods";
    EXPECT_EQ(Names(third), Names(first));
    OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 3) << "the next window read them once more";

    // A change written outside the grids (another program) is read by the next window too.
    theDatabase.ExecuteSQL("DELETE FROM BOX WHERE NAME = ?", {"M 新货物"});
    CGoodsGrid& fifth = OpenGoodsWindow();
    EXPECT_EQ(goodsNews, 4);
    EXPECT_EQ(Names(fifth).size(), listed);
    ASSERT_TRUE(WaitFor([&] { return Names(first).size() == listed; })) << "the first window was not refilled";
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
