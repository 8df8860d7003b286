// After a second Solve the report page shows the new report or nothing while it loads, never the
// report of the Solve before; what 打印 and 打印预览 take is the new report from the start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Browser/BrowserCtrl.h"
#include "PageLoadLimit.h"
#include "ResultPagesView.h"
#include "ShellFixture.h"
#include "UiHarness.h"
#include "app/ModeView.h"
#include "app/ReportPage.h"
#include "app/TaskTreeCtrl.h"
#include "tasks/MBMCDoc.h"

namespace
{
class ReportAfterSolveTest : public ShellFixture
{
protected:
    // The page's text as the user reads it, or empty while the report is not on the screen.
    static std::string TextOnScreen(CReportPage& page)
    {
        CBrowserCtrl& host = *page.GetHost();
        if (!host.IsShownOnScreen() || !host.GetRect().Intersects(page.GetClientRect()))
            return std::string();
        return RunPageScript(host, "document.body ? document.body.innerText : ''");
    }
};

TEST_F(ReportAfterSolveTest, TheReportPageShowsNoOldFiguresAfterASecondSolve)
{
    CModeView* view = OpenSolvedSample("sample-mbmc-one");
    ASSERT_NE(view, nullptr);
    CBrowserCtrl& host = *view->GetReportPage()->GetHost();
    ASSERT_TRUE(WaitFor([&] { return host.IsPageLoaded() && !TextOnScreen(*view->GetReportPage()).empty(); },
                        kPageLoadLimit));
    const std::string oldText = TextOnScreen(*view->GetReportPage());
    ASSERT_FALSE(oldText.empty());
    const std::string oldPrinted = host.GetShownText();
    // The user has read down the old report.
    RunPageScript(host, "window.scrollTo(0, 400); String(window.scrollY)");

    // Fewer boxes of every goods: every container's figures change.
    auto& task = dynamic_cast<CMBMCDoc&>(*view->GetTask());
    for (int i = 0; i < static_cast<int>(task.goodsLines.GetSize()); ++i)
        task.goodsLines[i].quantity = std::max(1, task.goodsLines[i].quantity / 3);
    ScriptMessages({IDYES, IDYES, IDYES});
    task.OnSolve();
    ASSERT_GT(task.GetResults().GetSize(), 0u);
    ASSERT_GT(view->GetTree()->GetCount(), 0u);

    // From here the tree lists the new plans.
    const std::string newPrinted = host.GetShownText();
    EXPECT_NE(newPrinted, oldPrinted) << "打印 would take the old report";
    std::vector<std::string> seen;
    seen.push_back(TextOnScreen(*view->GetReportPage()));
    SaveWindowPng(*view->GetReportPage(), ShotPath() + "report-after-solve-loading.png");
    ASSERT_TRUE(WaitFor(
        [&] {
            seen.push_back(TextOnScreen(*view->GetReportPage()));
            return host.IsPageLoaded() && !seen.back().empty();
        },
        kPageLoadLimit));
    SaveWindowPng(*view->GetReportPage(), ShotPath() + "report-after-solve-loaded.png");
    const std::string newText = seen.back();
    EXPECT_NE(newText, oldText);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i].empty() || seen[i] == newText) << "look " << i << " showed:\n" << seen[i];
    EXPECT_EQ(host.GetShownText(), newPrinted);
    EXPECT_EQ(RunPageScript(host, "String(window.scrollY)"), "0");
}
}  // namespace
