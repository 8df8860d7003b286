// The report page printed by the real program onto a print queue of the test's own: the printing
// dialog shows while the pages are drawn.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "support/TaskFixtures.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr const char* kPrintingTitle = "正在打印";

// A task of many kinds of goods, one box each: its report runs over many pages, a job drawn for
// a while.
void WriteManyGoodsTask(const std::string& path)
{
    CMBMCDoc doc;
    for (int i = 0; i < 240; ++i)
        doc.goodsLines.Add(GoodsLine(MakeGoods("goods-" + std::to_string(i), 300, 200, 100, MakeColour(200, 40, 40)), 1));
    doc.containerTypes.Add(Limit(MakeContainer("40HQ", 12032, 2352, 2698), -1));
    doc.SaveFile(path);
}

// 求解 shows the report; its 打印 through the print dialog onto the queue shows the printing
// dialog until the job has gone to the queue (its page text is checked by the window test: the
// dialog of a short job is gone before its labels can be read from outside).
TEST(ReportDuringPrintScenarioTest, TheReportsPrintShowsThePrintingDialogDuringPrint)
{
    CPrivatePrintServer server;
    CScenarioSession session;
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/sample.pvf");
    WriteManyGoodsTask(task);
    const std::string title = "Merovane - sample.pvf";
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForWindow(title).has_value());
    const std::optional<CControl> reportPrint = SolveForTheReportsPrint(session, title);
    ASSERT_TRUE(reportPrint.has_value());

    ASSERT_TRUE(PrintThroughTheDialog(session, title, *reportPrint));
    bool shown = false;
    int shots = 0;
    WaitUntil(
        [&] {
            if (!session.WaitForWindow(kPrintingTitle, 0))
                return shown;
            shown = true;
            if (shots < 4)
                session.Shot("report-printing-" + std::to_string(++shots));
            return false;
        },
        30000);
    EXPECT_TRUE(shown) << "no printing dialog while the pages were drawn";
    EXPECT_TRUE(WaitUntil([&] { return PrintedPages(server.OutputPdf()) > 0; }, 60000)) << "no job reached the queue";
    EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
}
}  // namespace
