// Clicks in the task window while the real program prints a plan onto a print queue of the
// test's own: the job prints what was shown when it started.
#include <cstdlib>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "support/TwoContainerTask.h"

namespace
{
constexpr const char* kTaskTitle = "Merovane - two.pvf";
constexpr const char* kPrintingTitle = "正在打印";

class DuringPrintScenarioTest : public testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(NoisyLinesBesideThePrintDialog(session), std::vector<std::string>{});
        if (HasFailure())
            session.Shot("at-failure");
    }

    // Types the keys into the tree and waits for its selection to be painted on another row:
    // the middle of that row. The tree tells nothing of its rows on the accessibility bus; its
    // selection shows where a row is.
    std::optional<CScreenPoint> SelectWithKeys(const CControl& tree, const std::string& keys,
                                               const std::optional<CScreenPoint>& before)
    {
        if (!keys.empty())
            session.Key(keys);
        std::optional<CScreenPoint> row;
        WaitUntil([&] {
            row = session.FindColour(tree.rect, kSelection);
            return row && (!before || std::abs(row->y - before->y) > 5);
        });
        return row;
    }

    // The tree's selected row (Adwaita's selection colour).
    static constexpr CRgb kSelection{53, 132, 228};

    CPrivatePrintServer server;
    CScenarioSession session;
};

// 装柜方案 → 集装箱 1 → 打印 → 打印(P), then clicks on 集装箱 2 and on 报表 while the pages are
// drawn: the printing dialog shows, the window takes none of the clicks, and every page of the
// job is the first container's, numbered as its own print numbers it.
TEST_F(DuringPrintScenarioTest, ClicksDuringPrintLeaveEveryPageToTheContainerShownAtTheStart)
{
    ASSERT_TRUE(server.Start());
    const std::string task = session.File("home/two.pvf");
    // Sixty steps: a job of many pages, drawn one after the other for a while.
    const int pages = WriteTwoContainerTask(task, 60, 5);
    ASSERT_GE(pages, 10);
    ASSERT_TRUE(session.Start({task}));
    const std::optional<CControl> tree = session.WaitForTaskTree(kTaskTitle);
    ASSERT_TRUE(tree.has_value()) << "no task tree";

    // The rows of 报表 and of 集装箱 2, found by selecting them with keys; then 集装箱 1 on the
    // plan page.
    std::optional<CControl> slider;
    for (int attempt = 0; attempt < 4 && !slider; ++attempt)
    {
        session.Click(tree->rect.x + 60, tree->rect.y + 14);
        session.Key("End Right Down");
        slider = session.WaitForControl(kTaskTitle, "slider", "", 10000);
    }
    ASSERT_TRUE(slider.has_value()) << "no plan page";
    session.Shot("first-container");
    const std::optional<CScreenPoint> first = SelectWithKeys(*tree, "", std::nullopt);
    ASSERT_TRUE(first.has_value()) << "no selected row in the tree";
    const std::optional<CScreenPoint> report = SelectWithKeys(*tree, "Up Up", first);
    ASSERT_TRUE(report && report->y < first->y) << "报表 is not selected";
    // The report page takes the keys: 集装箱 2 is a row below 集装箱 1, which is two below 报表.
    const int rowHeight = (first->y - report->y) / 2;
    ASSERT_GT(rowHeight, 10);
    const CScreenPoint second{first->x, first->y + rowHeight};
    session.Click(first->x, first->y);
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<CScreenPoint> row = session.FindColour(tree->rect, kSelection);
        return row && std::abs(row->y - first->y) <= 5;
    }));
    ASSERT_TRUE(session.WaitForControl(kTaskTitle, "slider", "").has_value());
    session.Shot("back-on-the-first");

    // The print dialog onto the queue.
    const std::optional<CControl> print = session.WaitForControl(kTaskTitle, "push button", "打印");
    ASSERT_TRUE(print.has_value());
    session.Click(*print);
    const std::optional<CPrintDialogControls> dialog = WaitForPrintDialog(session, kTaskTitle);
    ASSERT_TRUE(dialog.has_value()) << "no print dialog";
    session.Click(dialog->queue);
    ASSERT_TRUE(WaitUntil(
        [&] { return AccessibleControls::IsEnabled("merovane", dialog->window, "push button", dialog->printNow.name); },
        10000))
        << "打印 stays grey";
    session.Click(dialog->printNow);

    // Clicks on the other container and on the report until the job's pages are drawn.
    bool printingShown = false;
    bool pageShown = false;
    bool labelsRead = false;
    int shots = 0;
    const bool ended = WaitUntil(
        [&] {
            const bool printing = session.WaitForWindow(kPrintingTitle, 0).has_value();
            session.Click(second.x, second.y);
            session.Click(report->x, report->y);
            if (printing)
            {
                if (shots < 3)
                    session.Shot("printing-" + std::to_string(++shots));
                printingShown = true;
                // It names the page being drawn: "第 n 页, 共 N 页". A busy program can let the bus's
                // name queries time out (the roles come from its cache), so only a read that got every
                // label's text counts.
                int labels = 0;
                bool everyLabelRead = true;
                bool pageLabel = false;
                for (const CControl& control : session.Controls(kPrintingTitle))
                {
                    if (control.role != "label")
                        continue;
                    ++labels;
                    everyLabelRead = everyLabelRead && !control.name.empty();
                    pageLabel = pageLabel || control.name.rfind("第 ", 0) == 0;
                }
                if (labels >= 2 && everyLabelRead)
                {
                    labelsRead = true;
                    pageShown = pageShown || pageLabel;
                }
                return false;
            }
            // The job is over once its file holds every page (the queue writes as it runs).
            return PdfPageCount(server.OutputPdf()) > 0 && JobsGiven().find(kPrivateQueue) != std::string::npos &&
                   ToolOutput({"lpstat", "-o"}).empty();
        },
        120000);
    ASSERT_TRUE(ended) << "the job did not end";
    EXPECT_TRUE(printingShown) << "no printing dialog while the pages were drawn";
    // A loaded machine can answer the accessibility queries only after the dialog has gone; when its
    // labels were read, one of them names the page (the window tests read it on every page).
    if (labelsRead)
        EXPECT_TRUE(pageShown) << "the printing dialog did not say which page it printed";
    else
        std::cout << "the printing dialog's labels could not be read while it stood\n";

    const std::string pdf = server.OutputPdf();
    ASSERT_EQ(PrintedPages(pdf), pages);
    const std::string whole = ToolOutput({"pdftotext", pdf, "-"});
    EXPECT_EQ(whole.find(kSecondGoods), std::string::npos) << "the other container's goods were printed";
    EXPECT_EQ(whole.find(kSecondContainer), std::string::npos) << "the other container was printed";
    for (int page = 1; page <= pages; ++page)
    {
        SCOPED_TRACE(page);
        const std::string p = std::to_string(page);
        const std::string text = ToolOutput({"pdftotext", "-f", p, "-l", p, pdf, "-"});
        EXPECT_NE(text.find("第 " + p + " 页, 共 " + std::to_string(pages) + " 页"), std::string::npos) << text;
        // The overview names the container, the other pages its goods.
        EXPECT_NE(text.find(page == 1 ? kFirstContainer : kFirstGoods), std::string::npos) << text;
    }
}
}  // namespace
