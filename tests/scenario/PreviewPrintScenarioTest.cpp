// The plan preview's own 打印 in the real program, opened from the toolbar with the mouse as a
// user opens it: the first click on it opens the print dialog, and after a paper too small for
// the plan has been refused the keys go to the preview again.
#include <algorithm>
#include <optional>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "MessageAnswer.h"
#include "PrivatePrintQueue.h"
#include "ScenarioSession.h"
#include "SolvedTask.h"
#include "ScopedVariable.h"
#include "platform/MessageHook.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/LoadTaskDoc.h"
#include "tasks/TaskFileOpen.h"

namespace
{
constexpr const char* kTitle = "Merovane - solved.pvf";
constexpr const char* kPreviewTitle = "solved.pvf";


class PreviewPrintScenarioTest : public testing::TestWithParam<const char*>
{
protected:
    void TearDown() override
    {
        if (HasFailure())
            session.ShowFailedScene();
    }

    // The solved task's plan page, then the toolbar's 打印预览 clicked: the preview's 打印 once
    // the preview shows it.
    std::optional<CControl> OpenThePreview()
    {
        const std::string task = session.File("home/solved.pvf");
        if (!server.Start() || !SaveSolvedSampleTask(task) || !session.Start({task}) || !session.ShowPlanPage(kTitle, task))
            return std::nullopt;
        const std::optional<CControl> tool = session.WaitForControl(kTitle, "push button", "打印预览");
        if (!tool)
            return std::nullopt;
        // The pointer rests on the tool as a user's does before the click.
        session.MoveTo(tool->rect.CentreX(), tool->rect.CentreY());
        if (!WaitUntil([&] { return !session.ShownToolTips().empty(); }))
            return std::nullopt;
        toolTip = session.ShownToolTips().front();
        session.Shot("tool-tip");
        session.Click(*tool);
        const std::optional<WindowId> preview = session.WaitForWindow(kPreviewTitle);
        if (!preview)
            return std::nullopt;
        session.SettledRectOf(*preview);
        // The bar's buttons but 关闭 and 双页 show pictures and have no names: 打印 is the first.
        if (!session.WaitForControl(kPreviewTitle, "push button", "关闭(C)"))
            return std::nullopt;
        for (const CControl& control : session.Controls(kPreviewTitle))
            if (control.role == "push button")
                return control;
        return std::nullopt;
    }

    // Where the tool's tool tip showed before the preview opened.
    CScreenRect toolTip;
    const CScopedVariable language{"LC_ALL", GetParam()};
    CPrivatePrintServer server;
    CScenarioSession session;
};
}  // namespace

TEST_P(PreviewPrintScenarioTest, TheFirstClickOnTheFreshPreviewsPrintOpensThePrintDialog)
{
    const std::optional<CControl> print = OpenThePreview();
    ASSERT_TRUE(print.has_value()) << "no preview with its 打印";
    session.Shot("preview");
    // Clicked where the tool tip showed, when it showed over the button: the user sees the button there.
    const int left = std::max(print->rect.x, toolTip.x);
    const int right = std::min(print->rect.Right(), toolTip.Right());
    const int top = std::max(print->rect.y, toolTip.y);
    const int bottom = std::min(print->rect.Bottom(), toolTip.Bottom());
    if (left < right && top < bottom)
        session.Click((left + right) / 2, (top + bottom) / 2);
    else
        session.Click(*print);
    const std::optional<CPrintDialogControls> dialog = WaitForPrintDialog(session, kPreviewTitle);
    ASSERT_TRUE(dialog.has_value()) << "one click on 打印 opened no print dialog";
    session.Shot("print-dialog");
    const std::optional<CControl> cancel =
        FindNamedControl(session.Controls(dialog->window), "push button", "Cancel", "取消(C)");
    ASSERT_TRUE(cancel.has_value());
    session.Click(*cancel);
    EXPECT_TRUE(session.WaitForNoWindow(dialog->window));
}

// A6 chosen in the print dialog is too small for the plan's notes: the message says so, and once
// it is answered Esc closes the preview.
TEST_P(PreviewPrintScenarioTest, AfterAPaperTooSmallEscClosesThePreview)
{
    const std::optional<CControl> print = OpenThePreview();
    ASSERT_TRUE(print.has_value()) << "no preview with its 打印";
    session.Click(*print);
    const std::optional<CPrintDialogControls> dialog = WaitForPrintDialog(session, kPreviewTitle);
    ASSERT_TRUE(dialog.has_value()) << "no print dialog";
    session.Click(dialog->queue);

    // The paper, on the dialog's page setup tab.
    const std::optional<CControl> pageTab =
        FindNamedControl(session.Controls(dialog->window), "page tab", "Page Setup", "页面设置");
    ASSERT_TRUE(pageTab.has_value()) << "no page setup tab";
    session.Click(*pageTab);
    // The paper size's list has no name of its own: it is the one beside its label.
    std::optional<CControl> paper;
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<CControl> controls = session.Controls(dialog->window);
        const std::optional<CControl> label = FindNamedControl(controls, "label", "Paper size:", "纸张大小(P)：");
        for (const CControl& control : controls)
            if (label && control.role == "combo box" && control.rect.y == label->rect.y && control.rect.x > label->rect.x)
                paper = control;
        return paper.has_value();
    })) << "no paper size";
    session.Click(*paper);
    const std::optional<CControl> a6 = session.WaitForControl(dialog->window, "menu item", "A6");
    ASSERT_TRUE(a6.has_value()) << "no A6 among the papers";
    session.Click(*a6);
    ASSERT_TRUE(WaitUntil([&] { return !FindControl(session.Controls(dialog->window), "menu item", "A6").has_value(); }))
        << "the papers stay listed";
    session.Shot("a6-chosen");
    const std::optional<CControl> printNow =
        FindNamedControl(session.Controls(dialog->window), "push button", "Print", "打印(P)");
    ASSERT_TRUE(printNow.has_value());
    session.Click(*printNow);
    ASSERT_TRUE(session.WaitForNoWindow(dialog->window));

    // The paper was chosen in the print dialog: the message sends the user back there.
    const std::optional<std::string> message =
        session.WaitForWindowWith("label", "纸张太小，放不下装柜步骤的说明文字，没有打印。请在打印对话框中选择更大的纸张。");
    ASSERT_TRUE(message.has_value()) << "no message of a paper too small";
    session.Shot("paper-too-small");
    ASSERT_TRUE(AnswerMessageWithReturn(session, *message));

    session.Key("Escape");
    EXPECT_TRUE(session.WaitForNoWindow(kPreviewTitle)) << "Esc did not close the preview";
    session.Shot("after-escape");
}

INSTANTIATE_TEST_SUITE_P(Locales, PreviewPrintScenarioTest, testing::Values("C.UTF-8", "zh_CN.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("C") : std::string("zh_CN");
                         });
