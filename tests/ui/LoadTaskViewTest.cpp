#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "UiHarness.h"
#include "app/LoadTaskView.h"
#include "app/TaskDocument.h"
#include "app/TaskPage.h"
#include "controls/CaptionBar.h"
#include "controls/SplitBar.h"

namespace
{
// A page that counts its activations and the times it was hidden, with a least width as a page
// with a row of buttons has.
class CStandInPage : public CTaskPage
{
public:
    CStandInPage(wxWindow* parent, const char* text, int leastWidth)
    {
        Create(parent);
        SetMinSize(wxSize(leastWidth, -1));
        new wxStaticText(this, wxID_ANY, wxString::FromUTF8(text), wxPoint(12, 12));
        Hide();
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            hidden += event.IsShown() ? 0 : 1;
            event.Skip();
        });
    }
    int activations = 0;
    int hidden = 0;

protected:
    void OnActivatePage() override { ++activations; }
};

// A view with two stand-in pages (goods and containers) and a stand-in tree.
class CStandInView : public CLoadTaskView
{
public:
    // The wider of the two pages' least widths: the one the page area keeps.
    static constexpr int kLeastGoodsPage = 250;
    bool Build(wxWindow* parent)
    {
        if (!CreateWindows(parent))
            return false;
        // Scrolled, as the tree is: the bar keeps room for its scroll bars.
        new wxWindow(GetPanel(), kTreeId, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxHSCROLL | wxVSCROLL);
        pages[0] = new CStandInPage(GetPageArea(), "货物页", kLeastGoodsPage);
        pages[1] = new CStandInPage(GetPageArea(), "集装箱页", 120);
        return true;
    }
    wxWindow* GetPageWnd(int pageId) override
    {
        return pageId >= 1 && pageId <= 2 ? pages[pageId - 1] : nullptr;
    }
    wxString GetPageTitle(int pageId) override
    {
        return wxString::FromUTF8(pageId == 1 ? "货物" : "集装箱");
    }
    std::array<CStandInPage*, 2> pages{};
};

class LoadTaskViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("任务"), wxPoint(20, 20), wxSize(400, 300));
        view = new CStandInView;
        ASSERT_TRUE(view->Build(frame));
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        view->SetFrame(nullptr);
        CloseTestFrame(frame);
        delete view;
    }

    // Gives the view the size, puts the bar at its first place and waits for the layout.
    void LayOutAt(wxSize size)
    {
        frame->SetClientSize(size);
        ASSERT_TRUE(WaitFor([&] { return view->GetPanel()->GetSize() == size; }));
        view->PlaceSplitBar();
        // The layout may move the bar into its limits: the caption follows the bar where it ends.
        ASSERT_TRUE(WaitFor([&] {
            return view->GetCaption()->GetPosition().x == view->GetSplitBar()->GetRect().GetRight() + 2;
        }));
        Settle(30);
    }

    wxRect RectOf(int id) { return view->GetPanel()->FindWindow(id)->GetRect(); }

    wxFrame* frame = nullptr;
    CStandInView* view = nullptr;
};

struct LayoutCase
{
    wxSize view;
    wxRect tree, bar, caption, pageArea;
    int minimum, maximum;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.view.x << " x " << c.view.y;
}

TEST_F(LoadTaskViewTest, TheLayoutFollowsTheViewSizeAndTheBar)
{
    // Margin 4; bar at a quarter of the inner width less 4; caption 30 high, page area 2 below. The
    // limits: 5 % of the inner width, or where the tree keeps its scroll bars (52 across with this
    // theme); 95 %, or where the page area keeps the wider page's least width.
    const LayoutCase cases[] = {
        // Too narrow for both: the tree keeps its scroll bars, the page area what is left.
        {{200, 150}, {4, 4, 52, 142}, {57, 4, 8, 142}, {66, 4, 130, 30}, {66, 36, 130, 110}, 57, 65},
        // The quarter would leave the page area less than its least width.
        {{330, 240}, {4, 4, 62, 232}, {67, 4, 8, 232}, {76, 4, 250, 30}, {76, 36, 250, 200}, 57, 75},
        {{600, 400}, {4, 4, 139, 392}, {144, 4, 8, 392}, {153, 4, 443, 30}, {153, 36, 443, 360}, 57, 345},
        {{801, 333}, {4, 4, 189, 325}, {194, 4, 8, 325}, {203, 4, 594, 30}, {203, 36, 594, 293}, 57, 546},
        // Wide enough that 5 % leaves the tree more than its scroll bars.
        {{1201, 400}, {4, 4, 289, 392}, {294, 4, 8, 392}, {303, 4, 894, 30}, {303, 36, 894, 360}, 59, 946},
    };
    for (const LayoutCase& c : cases)
    {
        LayOutAt(c.view);
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(RectOf(CLoadTaskView::kTreeId), c.tree);
        EXPECT_EQ(RectOf(CSplitBar::kBarId), c.bar);
        EXPECT_EQ(RectOf(CLoadTaskView::kCaptionId), c.caption);
        EXPECT_EQ(RectOf(CLoadTaskView::kPageAreaId), c.pageArea);
        EXPECT_EQ(view->GetSplitBar()->GetMinimum(), c.minimum);
        EXPECT_EQ(view->GetSplitBar()->GetMaximum(), c.maximum);
    }
}

TEST_F(LoadTaskViewTest, MovingTheBarMovesTheAreasBesideIt)
{
    LayOutAt(wxSize(600, 400));
    view->GetSplitBar()->Move(300, 4);
    ASSERT_TRUE(WaitFor([&] { return RectOf(CLoadTaskView::kCaptionId).x == 309; }));
    EXPECT_EQ(RectOf(CLoadTaskView::kTreeId), wxRect(4, 4, 295, 392));
    EXPECT_EQ(RectOf(CLoadTaskView::kPageAreaId), wxRect(309, 36, 287, 360));
}

TEST_F(LoadTaskViewTest, ShowingAPageHidesTheOtherAndActivatesItOnce)
{
    LayOutAt(wxSize(600, 400));
    CStandInPage& goods = *view->pages[0];
    CStandInPage& containers = *view->pages[1];
    view->ShowPage(1);
    EXPECT_EQ(goods.activations, 0) << "the activation waits for the loop";
    ASSERT_TRUE(WaitFor([&] { return goods.activations == 1; }));
    EXPECT_TRUE(goods.IsShown());
    EXPECT_EQ(goods.GetRect(), wxRect(view->GetPageArea()->GetClientSize()));
    EXPECT_EQ(view->GetCaption()->GetText(), wxString::FromUTF8("货物"));

    view->ShowPage(2);
    ASSERT_TRUE(WaitFor([&] { return containers.activations == 1; }));
    EXPECT_FALSE(goods.IsShown());
    EXPECT_TRUE(containers.IsShown());
    EXPECT_EQ(goods.activations, 1);
    EXPECT_EQ(view->GetCurrentPage(), 2);
}

TEST_F(LoadTaskViewTest, ShowingTheCurrentPageAgainReplacesAndReactivatesIt)
{
    LayOutAt(wxSize(600, 400));
    CStandInPage& goods = *view->pages[0];
    view->ShowPage(1);
    ASSERT_TRUE(WaitFor([&] { return goods.activations == 1; }));
    const int hiddenBefore = goods.hidden;
    goods.SetSize(wxRect(5, 5, 50, 50));
    view->ShowPage(1);
    ASSERT_TRUE(WaitFor([&] { return goods.activations == 2; }));
    EXPECT_EQ(goods.hidden, hiddenBefore);
    EXPECT_TRUE(goods.IsShown());
    EXPECT_EQ(goods.GetRect(), wxRect(view->GetPageArea()->GetClientSize()));
}

TEST_F(LoadTaskViewTest, AResizeActivatesTheCurrentPageOnce)
{
    LayOutAt(wxSize(600, 400));
    CStandInPage& containers = *view->pages[1];
    view->ShowPage(2);
    ASSERT_TRUE(WaitFor([&] { return containers.activations == 1; }));
    Settle(100);
    ASSERT_EQ(containers.activations, 1);
    frame->SetClientSize(wxSize(500, 350));
    ASSERT_TRUE(WaitFor([&] { return containers.activations >= 2; }));
    Settle(150);
    EXPECT_EQ(containers.activations, 2);
    EXPECT_EQ(containers.GetRect(), wxRect(view->GetPageArea()->GetClientSize()));
    EXPECT_EQ(view->pages[0]->activations, 0);
}

TEST_F(LoadTaskViewTest, AnEmptyOrTinyViewLaysOutWithoutNegativeSizes)
{
    LayOutAt(wxSize(600, 400));
    CStandInPage& goods = *view->pages[0];
    view->ShowPage(1);
    ASSERT_TRUE(WaitFor([&] { return goods.activations == 1; }));
    // A minimised window: the view's own size goes to nothing, then to less than its margins.
    for (const wxSize& size : {wxSize(0, 0), wxSize(6, 6)})
    {
        const int before = goods.activations;
        view->GetPanel()->SetSize(size);
        ASSERT_TRUE(WaitFor([&] { return goods.activations == before + 1; })) << size.x;
        for (int id : {int(CLoadTaskView::kTreeId), int(CLoadTaskView::kCaptionId), int(CLoadTaskView::kPageAreaId)})
        {
            EXPECT_GE(RectOf(id).width, 0) << id;
            EXPECT_GE(RectOf(id).height, 0) << id;
        }
        EXPECT_EQ(goods.GetSize(), view->GetPageArea()->GetClientSize());
    }
}

// Who answered a routed command.
enum Answerer
{
    kNobody,
    kPage,
    kView,
    kDocument,
};

struct RouteCase
{
    const char* name;
    bool inPage, inView, inDocument;
    int currentPage;  // the page that binds is page 1
    Answerer expected;
};

void PrintTo(const RouteCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadTaskViewRouteTest : public LoadTaskViewTest, public testing::WithParamInterface<RouteCase>
{
};

TEST_P(LoadTaskViewRouteTest, ACommandReachesTheFirstOfPageViewAndDocument)
{
    const RouteCase& c = GetParam();
    constexpr int kCommand = 16500;
    CTaskDocument document;
    view->SetDocument(&document);
    Answerer answered = kNobody;
    Answerer enabledBy = kNobody;
    const auto bind = [&](wxEvtHandler& handler, Answerer who) {
        handler.Bind(wxEVT_MENU, [&answered, who](wxCommandEvent&) { answered = who; }, kCommand);
        handler.Bind(wxEVT_UPDATE_UI, [&enabledBy, who](wxUpdateUIEvent& event) {
            enabledBy = who;
            event.Enable(true);
        }, kCommand);
    };
    if (c.inPage)
        bind(*view->pages[0], kPage);
    if (c.inView)
        bind(*view, kView);
    if (c.inDocument)
        bind(document, kDocument);
    view->ShowPage(c.currentPage);

    wxCommandEvent command(wxEVT_MENU, kCommand);
    EXPECT_EQ(view->ProcessEvent(command), c.expected != kNobody);
    EXPECT_EQ(answered, c.expected);
    wxUpdateUIEvent update(kCommand);
    EXPECT_EQ(view->ProcessEvent(update), c.expected != kNobody);
    EXPECT_EQ(enabledBy, c.expected);
    view->SetDocument(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, LoadTaskViewRouteTest,
    testing::Values(RouteCase{"AllThree", true, true, true, 1, kPage},
                    RouteCase{"ViewAndDocument", false, true, true, 1, kView},
                    RouteCase{"DocumentOnly", false, false, true, 1, kDocument},
                    RouteCase{"PageAndDocument", true, false, true, 1, kPage},
                    RouteCase{"PageNotCurrent", true, true, true, 2, kView},
                    RouteCase{"OnlyAPageNotCurrent", true, false, false, 2, kNobody},
                    RouteCase{"Nobody", false, false, false, 1, kNobody}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(LoadTaskViewTest, Screenshot)
{
    LayOutAt(wxSize(640, 420));
    view->ShowPage(1);
    ASSERT_TRUE(WaitFor([&] { return view->pages[0]->activations == 1; }));
    Settle(100);
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "task-frame.png"));
}
}  // namespace
