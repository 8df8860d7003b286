#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/slider.h>

#include "Element/LoadResult.h"
#include "DialogDriver.h"
#include "ResultPagesView.h"
#include "UiHarness.h"
#include "WritesPlanPage.h"
#include "controls/CommandId.h"
#include "controls/SplitBar.h"
#include "presentation/PlanFigures.h"
#include "presentation/ReportSource.h"
#include "presentation/ui/Plan3DWnd.h"
#include "support/PlanFixtures.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kTopView = 32811;  // looks straight down

// A 6000 x 2000 x 2500 mm container with one block of 10 x 2 x 1 cartons of 500 x 400 x 300 mm,
// then, when asked, a second block of 2 x 2 x 1.
CLoadResult SolvedContainer(const std::string& goodsName = "纸箱A", bool secondBlock = false)
{
    CLoadResult loaded = MakeLoaded(6000, 2000, 2500, MakeColour(200, 200, 200));
    loaded.container.NAME = "二十尺柜";
    CBoxData goods = MakeGoods(goodsName, 500, 400, 300, MakeColour(200, 120, 40));
    goods.NET_WEIGHT = 10000;
    AddBlock(loaded, goods, 0, 10, 2, 1, 0, 0, 0);
    if (secondBlock)
        AddBlock(loaded, goods, 0, 2, 2, 1, 0, 0, 300);
    return loaded;
}

// Boxes of the blocks the last fraction drawing drew.
int DrawnFractionBoxes(const CPlanViewScene& scene)
{
    int boxes = 0;
    for (const CPlacedBlock& part : scene.GetFractionParts())
        boxes += part.GetBoxCount();
    return boxes;
}

struct DrawState
{
    int step;
    double fraction;
    int mode;
    bool operator==(const DrawState&) const = default;
};

void PrintTo(const DrawState& s, std::ostream* out)
{
    *out << "step " << s.step << ", fraction " << s.fraction << ", mode " << s.mode;
}

class PlanPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = ShowTestFrame("装柜方案", wxPoint(20, 20), wxSize(900, 760));
        view = std::make_unique<CResultPagesView>();
        ASSERT_TRUE(view->BuildShowing(frame, &source, CLoadTaskView::kPlanPage));
        page = view->planPage;
        ASSERT_TRUE(WaitFor([&] { return page->GetPlanWnd()->GetSize().y > 100; }));
        Settle(50);
    }
    void TearDown() override
    {
        view->SetFrame(nullptr);
        CloseTestFrame(frame);
        view.reset();
    }

    DrawState State() const
    {
        const CPlanDrawState& s = page->GetPlanWnd()->GetDrawState();
        return {s.step, s.fraction, s.mode};
    }
    // Moves the slider as a drag would and lets the page answer.
    void MoveSlider(int position)
    {
        SendSliderMove(*page, position);
        DrainEvents();
    }
    std::string PaneText() { return RunPageScript(*page->GetHost(), "JSON.stringify(document.body.innerText)"); }
    // Paints the 3-D window now.
    void Paint()
    {
        page->GetPlanWnd()->Refresh(false);
        page->GetPlanWnd()->Update();
        Settle(30);
    }

    CReportSource source;
    wxFrame* frame = nullptr;
    std::unique_ptr<CResultPagesView> view;
    CPlanPage* page = nullptr;
};

TEST_F(PlanPageTest, TheLayoutFollowsThePageAndTheBar)
{
    struct Case
    {
        wxSize size;
        int barTop;   // where the bar is put
        int keptTop;  // where the page keeps it: from 20 % to 80 % of the height, less its 8 pixels,
                      // with 40 pixels of picture above the slider and of figures below the bar
    };
    const int halfScreen = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y) / 2 - 4;
    const Case cases[] = {
        {{700, 800}, halfScreen, halfScreen},
        {{431, 650}, 500, 500},
        {{320, 530}, 500, 416},
        {{500, 400}, 30, 91},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size.y);
        page->SetSize(c.size);
        ASSERT_TRUE(WaitFor([&] { return page->GetHost()->GetRect().GetRight() + 1 == c.size.x &&
                                         page->GetHost()->GetRect().GetBottom() + 1 == c.size.y; }));
        page->GetSplitBar()->SetSize(wxRect(0, c.barTop, 10, 8));
        ASSERT_TRUE(WaitFor([&] { return page->GetSplitBar()->GetRect() == wxRect(0, c.keptTop, c.size.x, 8); }));
        ASSERT_TRUE(WaitFor([&] { return page->GetHost()->GetPosition().y == c.keptTop + 9; }));
        EXPECT_EQ(page->GetSplitBar()->GetMinimum(), std::max(static_cast<int>(0.2 * c.size.y), 51 + 40));
        EXPECT_EQ(page->GetSplitBar()->GetMaximum(), std::min(static_cast<int>(0.8 * c.size.y), c.size.y - 41));
        EXPECT_EQ(page->GetPlanWnd()->GetRect(), wxRect(0, 0, c.size.x, c.keptTop - 51));
        EXPECT_EQ(page->GetSlider()->GetRect(), wxRect(0, c.keptTop - 41, c.size.x, 40));
        EXPECT_EQ(page->GetHost()->GetRect(), wxRect(0, c.keptTop + 9, c.size.x, c.size.y - c.keptTop - 9));
    }
    // Moving the bar moves the parts beside it.
    page->SetSize(wxSize(700, 800));
    ASSERT_TRUE(WaitFor([&] { return page->GetHost()->GetRect().GetBottom() + 1 == 800; }));
    page->GetSplitBar()->Move(0, 300);
    ASSERT_TRUE(WaitFor([&] { return page->GetHost()->GetPosition().y == 309; }));
    EXPECT_EQ(page->GetSlider()->GetRect(), wxRect(0, 259, 700, 40));
    EXPECT_EQ(page->GetPlanWnd()->GetRect(), wxRect(0, 0, 700, 249));
}

// A lower page takes the height from the picture: the slider and the figures keep theirs until
// the picture is no taller than the figures, then both give alike; a taller page gives it back to
// the picture.
TEST_F(PlanPageTest, SmallFrameTheSliderAndFiguresKeepTheirHeightWhileThePictureShrinks)
{
    const auto sizeTo = [&](int height) {
        page->SetSize(wxSize(700, height));
        return WaitFor([&] { return page->GetHost()->GetRect().GetBottom() + 1 == height; });
    };
    ASSERT_TRUE(sizeTo(800));
    page->GetSplitBar()->SetSize(wxRect(0, 500, 10, 8));
    ASSERT_TRUE(WaitFor([&] { return page->GetHost()->GetRect() == wxRect(0, 509, 700, 291); }));
    struct Step
    {
        int height;
        int barTop;
    };
    // 800 to 700: the bar follows the bottom (picture 349, figures 291). To 600: picture and
    // figures meet at 270 each. To 300: both 120. Back to 800: the bar would follow the bottom
    // again but stops at 80 %, less its 8 pixels.
    for (const Step& step : {Step{700, 400}, Step{600, 321}, Step{300, 171}, Step{800, 632}})
    {
        SCOPED_TRACE(step.height);
        ASSERT_TRUE(sizeTo(step.height));
        ASSERT_TRUE(WaitFor([&] { return page->GetSplitBar()->GetRect() == wxRect(0, step.barTop, 700, 8); }));
        EXPECT_EQ(page->GetHost()->GetRect(), wxRect(0, step.barTop + 9, 700, step.height - step.barTop - 9));
        EXPECT_EQ(page->GetSlider()->GetRect(), wxRect(0, step.barTop - 41, 700, 40));
        EXPECT_EQ(page->GetPlanWnd()->GetRect(), wxRect(0, 0, 700, step.barTop - 51));
    }
}

TEST_F(PlanPageTest, ResultsStepsAndSharesReachThe3DWindowAndTheFigures)
{
    const CLoadResult loaded = SolvedContainer("纸箱A", true);
    struct Case
    {
        const char* name;
        std::function<void()> show;
        DrawState state;
        std::string figures;
    };
    const Case cases[] = {
        {"whole plan", [&] { page->ShowResult(loaded, -1); }, {-1, 0, 1}, FormatPlanSummary(loaded)},
        {"first step", [&] { page->ShowResult(loaded, 0); }, {0, 0, 1}, FormatLoadingStep(loaded, 0)},
        {"second step", [&] { page->ShowResult(loaded, 1); }, {1, 0, 1}, FormatLoadingStep(loaded, 1)},
        {"a step past the blocks", [&] { page->ShowResult(loaded, 7); }, {7, 0, 1}, FormatPlanSummary(loaded)},
        {"a share", [&] { page->ShowPartial(loaded, 0.25); }, {-1, 0.25, 2}, FormatBoxesLoaded(loaded, 0.25)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.show();
        EXPECT_EQ(State(), c.state);
        ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
        EXPECT_EQ(page->GetHost()->GetShownText(), c.figures);
        ASSERT_NE(page->GetShownResult(), nullptr);
        EXPECT_EQ(page->GetPlanWnd()->GetScene().GetLoadResult(), page->GetShownResult());
    }
    page->ShowResult(loaded, -1);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    std::string text = PaneText();
    for (const char* figure : {"二十尺柜", "1.44", "4.80%", "240.00"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in " << text;
    page->ShowResult(loaded, 1);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    text = PaneText();
    for (const char* figure : {"装柜步骤\\t2", "2x2x1", "本步装柜\\t4", "已经装柜\\t24"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in " << text;
}

TEST_F(PlanPageTest, TheFirstSliderMoveSetsTheRangeToTheBoxes)
{
    const CLoadResult loaded = SolvedContainer();
    page->ShowResult(loaded, -1);
    wxSlider& slider = *page->GetSlider();
    EXPECT_EQ(slider.GetMin(), 0);
    EXPECT_EQ(slider.GetMax(), 100);

    MoveSlider(30);
    EXPECT_EQ(slider.GetMax(), 20);
    EXPECT_EQ(slider.GetPageSize(), 2);
    EXPECT_EQ(slider.GetLineSize(), 1);
    EXPECT_EQ(State(), (DrawState{-1, 0.3, 2}));

    MoveSlider(10);
    EXPECT_EQ(State(), (DrawState{-1, 0.5, 2}));
    Paint();
    EXPECT_EQ(page->GetPlanWnd()->GetScene().GetFractionBoxTotal(), 20u);
    EXPECT_EQ(DrawnFractionBoxes(page->GetPlanWnd()->GetScene()), 10);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    const std::string text = PaneText();
    EXPECT_NE(text.find("10"), std::string::npos) << text;
    EXPECT_NE(text.find("50.00"), std::string::npos) << text;

    // A container without boxes: the range closes to 0..0 (GTK shows 0..1) and the share is none.
    const CLoadResult empty = MakeLoaded(6000, 2000, 2500, MakeColour(200, 200, 200));
    page->ShowResult(empty, -1);
    MoveSlider(5);
    EXPECT_LE(slider.GetMax(), 1);
    for (int position : {0, 1})
    {
        MoveSlider(position);
        EXPECT_EQ(State(), (DrawState{-1, 0, 2})) << position;
    }
    Paint();
}

// A drag over a full container sends moves faster than the plan draws: the page draws once, at
// the last position, when the moves queued before it have been handled.
TEST(PlanPageSlider, ABurstOfMovesIsDrawnOnceAtTheLastPosition)
{
    wxFrame* frame = ShowTestFrame("装柜方案", wxPoint(20, 20), wxSize(700, 700));
    auto page = new CWritesPlanPage;
    ASSERT_TRUE(page->Create(frame));
    ASSERT_NE(page->host, nullptr);
    page->SetSize(frame->GetClientSize());
    const CLoadResult loaded = SolvedContainer("纸箱A", true);  // 24 boxes
    const CPlanDrawState& drawn = page->GetPlanWnd()->GetDrawState();
    struct Case
    {
        const char* name;
        std::vector<int> moves;
        std::function<void()> then;  // before the loop runs
        std::vector<std::string> figures;
        DrawState state;
    };
    const Case cases[] = {
        {"a burst", {3, 7, 12, 18, 20}, [] {}, {FormatBoxesLoaded(loaded, 20.0 / 24)}, {-1, 20.0 / 24, 2}},
        {"a burst, then a step chosen in the tree", {5, 9}, [&] { page->ShowResult(loaded, 0); },
         {FormatLoadingStep(loaded, 0)}, {0, 0, 1}},
        {"a burst, then the results replaced", {5, 9}, [&] { page->ClearResult(); }, {""}, {-1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The slider already counts the container's boxes.
        page->ShowResult(loaded, -1);
        SendSliderMove(*page, 1);
        DrainEvents();
        page->host->written.clear();
        for (int position : c.moves)
            SendSliderMove(*page, position);
        c.then();
        DrainEvents();
        EXPECT_TRUE(WaitFor([&] { return page->host->written.size() >= c.figures.size(); }));
        // A second drawing would have been queued by now.
        DrainEvents();
        EXPECT_EQ(page->host->written, c.figures);
        EXPECT_EQ((DrawState{drawn.step, drawn.fraction, drawn.mode}), c.state);
        EXPECT_EQ(page->GetSlider()->GetMax(), 24);
    }
    CloseTestFrame(frame);
}

TEST_F(PlanPageTest, TheFocusStaysInTheTreeWhileTheFiguresLoad)
{
    view->tree->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view->tree; }));
    const CLoadResult loaded = SolvedContainer();
    for (int step : {-1, 0})
    {
        page->ShowResult(loaded, step);
        EXPECT_EQ(wxWindow::FindFocus(), view->tree);
        ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
        Settle(150);
        EXPECT_EQ(wxWindow::FindFocus(), view->tree) << step;
    }
}

// A key pressed while the figures load has moved the keyboard on (a busy machine loads them
// late): their load does not take it back to where it was when they were written.
TEST_F(PlanPageTest, TheKeyboardMovedWhileTheFiguresLoadStaysWhereItWent)
{
    view->tree->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view->tree; }));
    page->ShowResult(SolvedContainer(), -1);
    wxSlider* slider = page->GetSlider();
    slider->SetFocus();
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    WaitForSteady([&] { return std::string(wxWindow::FindFocus() == slider ? "slider" : "elsewhere"); });
    EXPECT_EQ(wxWindow::FindFocus(), slider);
}

TEST_F(PlanPageTest, ViewCommandsTurnThe3DWindowOnlyWhileThePlanPageIsCurrent)
{
    page->ShowResult(SolvedContainer(), -1);
    const int topView = CommandId(kTopView);
    for (int current : {CLoadTaskView::kPlanPage, CLoadTaskView::kReportPage})
    {
        SCOPED_TRACE(current);
        view->ShowPage(current);
        CPlanViewScene& scene = page->GetPlanWnd()->GetScene();
        scene.SetElevation(0.1);
        wxUpdateUIEvent update(topView);
        const bool answered = view->ProcessEvent(update);
        wxCommandEvent command(wxEVT_MENU, topView);
        view->ProcessEvent(command);
        if (current == CLoadTaskView::kPlanPage)
        {
            EXPECT_TRUE(answered && update.GetEnabled());
            EXPECT_NEAR(scene.GetElevation(), kPi / 2, 1e-6);
        }
        else
        {
            // Nothing answers: the main frame's last resort shows it disabled.
            EXPECT_FALSE(answered);
            EXPECT_EQ(scene.GetElevation(), 0.1);
        }
    }
}

TEST_F(PlanPageTest, ThePageKeepsItsOwnCopyOfTheShownContainer)
{
    auto results = std::make_unique<CResultArray>();
    results->Add(SolvedContainer("纸箱A", true));
    page->ShowResult((*results)[0], 1);
    // A new Solve replaces the results while the page still shows the old container.
    results.reset();
    Paint();
    ASSERT_NE(page->GetShownResult(), nullptr);
    EXPECT_EQ(page->GetShownResult()->container.NAME, "二十尺柜");
    EXPECT_EQ(page->GetShownResult()->GetBoxCount(), 24);
    MoveSlider(50);
    EXPECT_EQ(page->GetSlider()->GetMax(), 24);
}

TEST_F(PlanPageTest, AClearedPageShowsNothingAndItsSliderDoesNothing)
{
    page->ShowResult(SolvedContainer(), 0);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    page->ClearResult();
    EXPECT_EQ(page->GetShownResult(), nullptr);
    EXPECT_EQ(page->GetPlanWnd()->GetScene().GetLoadResult(), nullptr);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    EXPECT_EQ(PaneText(), "\"\"");
    const DrawState before = State();
    const int maximum = page->GetSlider()->GetMax();
    MoveSlider(40);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(page->GetSlider()->GetMax(), maximum);
    Paint();
}

TEST_F(PlanPageTest, ASliderMoveBeforeAnyContainerDoesNothing)
{
    const DrawState before = State();
    MoveSlider(60);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(page->GetSlider()->GetMax(), 100);
    EXPECT_EQ(page->GetShownResult(), nullptr);
}

TEST_F(PlanPageTest, OddDataShowsAsText)
{
    // A container of no volume: no infinities or NaNs in the figures.
    CLoadResult flat = MakeLoaded(0, 0, 0, MakeColour(200, 200, 200));
    flat.container.NAME = "空柜";
    page->ShowResult(flat, -1);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    std::string text = PaneText();
    EXPECT_NE(text.find("0.00"), std::string::npos) << text;
    for (const char* bad : {"inf", "nan", "NaN"})
        EXPECT_EQ(text.find(bad), std::string::npos) << text;
    Paint();

    // Markup and script in a name are shown as they are written, never run.
    const std::string name = "<b>纸</b><img src=x onerror=document.title=7>";
    page->ShowResult(SolvedContainer(name), 0);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    Settle(100);
    text = PaneText();
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_EQ(RunPageScript(*page->GetHost(), "document.querySelectorAll('img, b').length"), "0");
    EXPECT_NE(RunPageScript(*page->GetHost(), "document.title"), "7");
}

TEST_F(PlanPageTest, Screenshot)
{
    const CLoadResult loaded = SolvedContainer("纸箱A", true);
    page->ShowResult(loaded, -1);
    ASSERT_TRUE(WaitPageLoaded(*page->GetHost()));
    Settle(300);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "plan-page.png"));
}
}  // namespace
