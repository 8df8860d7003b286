// The report page printed by the real program onto a print queue of the test's own.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"

namespace
{
// The report's margins on paper, in points.
constexpr double kReportMargin = 25 / 25.4 * 72;

// Print Setup's A4 landscape, then the report page's 打印 through the print dialog onto the
// queue: every word of the report, its page-number header too, lies inside the report's margins
// as the preview shows them (the sheet comes out portrait with the page turned on it).
TEST(ReportPrintScenarioTest, ALandscapeReportPrintsInsideItsMargins)
{
    CPrivatePrintServer server;
    CScenarioSession session;
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/sample.pvf");
    std::filesystem::copy_file(std::string(MEROVANE_SOURCE_DIR) + "/bench/tasks/sample-mbmc-one.pvf", task);
    const std::string title = "Merovane - sample.pvf";
    ASSERT_TRUE(session.Start({task}));
    ASSERT_TRUE(session.WaitForWindow(title).has_value());
    ASSERT_TRUE(ApplyLandscapeSetup(session, title)) << "no landscape page setup";

    // 求解 shows the report with its own 打印.
    const std::optional<CControl> reportPrint = SolveForTheReportsPrint(session, title);
    ASSERT_TRUE(reportPrint.has_value());
    session.Shot("report");

    ASSERT_TRUE(PrintThroughTheDialog(session, title, *reportPrint));
    const std::string pdf = server.OutputPdf();
    const int pages = PrintedPages(pdf);
    ASSERT_GT(pages, 0) << "no job reached the queue";
    EXPECT_NE(ToolOutput({"pdfinfo", pdf}).find("595 x 842"), std::string::npos) << "printed on A4";
    const double margin = kReportMargin - 0.5;
    EXPECT_GT(ExpectWordsWithin(pdf, pages, margin, margin, 595.3 - margin, 841.9 - margin), 20);
    // The header numbers the pages: "1/N" on the first.
    const std::string first = ToolOutput({"pdftotext", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_NE(first.find("1/" + std::to_string(pages)), std::string::npos) << first;
    EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
}
}  // namespace
