/*
 * Checks that CPlan3DWnd shows what an offscreen CPlanScene draws for the same draw state and
 * angles. It also checks how drags, view commands, context-menu update events and resizing change
 * the scene. The fixture builds a container with three blocks and attaches it to the window's
 * scene before showing the frame. Show sets the draw state and repaints at once. RenderOffscreen
 * builds a separate scene at the window's client size, with the window's angles and background, so
 * the two pictures can be compared within kStrayPixels.
 */
#include <ostream>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include "UiHarness.h"
#include "controls/CommandId.h"
#include "controls/PopupMenu.h"
#include "presentation/ui/DibWxImage.h"
#include "presentation/ui/Plan3DWnd.h"
#include "support/PlanFixtures.h"

namespace
{
constexpr double kPi = kPlanPi;
// The window draws into a screen-sized image, the comparison into one of the client's size; the
// software rasteriser may settle a tie on an edge differently between the two. A wrong state, a
// flipped or shifted picture differs in hundreds of pixels.
constexpr int kStrayPixels = 4;

// Pixels that differ between two pictures of one size.
int CountDifferences(const wxImage& a, const wxImage& b)
{
    // A pixel counts once if its red, green or blue differs, and alpha is not compared. The sizes
    // must match, which the tests assert before calling.
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
    {
        for (int x = 0; x < a.GetWidth(); ++x)
            count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) || a.GetBlue(x, y) != b.GetBlue(x, y);
    }
    return count;
}

class Plan3DWndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        loaded = MakeLoaded(6000, 2400, 2400, MakeColour(0, 128, 255));
        const CBoxData red = MakeGoods("red", 1000, 800, 600, MakeColour(220, 40, 40));
        const CBoxData green = MakeGoods("green", 1200, 1200, 1000, MakeColour(40, 200, 40));
        // Three blocks, so step 3 is the block count that the step cases are named for.
        AddBlock(loaded, red, 0, 2, 3, 2, 0, 0, 0);
        AddBlock(loaded, green, 0, 2, 2, 2, 2000, 0, 0);
        AddBlock(loaded, red, 0, 1, 3, 1, 4400, 0, 0);
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("装柜方案"), wxPoint(40, 40), wxSize(700, 500));
        window = new CPlan3DWnd;
        ASSERT_TRUE(window->Create(frame, CPlan3DWnd::kWindowId, wxPoint(0, 0), wxSize(400, 300), wxBORDER_NONE));
        // The frame lays out nothing: the window keeps the size the test gives it.
        frame->Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
        window->GetScene().SetLoadResult(&loaded);
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    void Show(const CPlanDrawState& state)
    {
        window->GetDrawState() = state;
        // Refresh(false) followed by Update repaints at once without erasing, so a grab right
        // after sees the new state.
        window->Refresh(false);
        window->Update();
        Settle(50);
    }

    // The picture a plain offscreen scene makes of the container at the window's client size.
    wxImage RenderOffscreen(const CLoadResult& container, const CPlanDrawState& state)
    {
        const wxSize client = window->GetClientSize();
        CPlanScene scene;
        EXPECT_TRUE(scene.Create(client.x, client.y));
        scene.SetLoadResult(&container);
        // The window's current angles are copied, so an earlier drag or command in the same test
        // applies to both pictures alike.
        scene.SetAzimuth(window->GetScene().GetAzimuth());
        scene.SetElevation(window->GetScene().GetElevation());
        // The window clears to the button-face colour, so the offscreen scene must clear to it
        // too, or every background pixel would differ.
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        scene.SetClearColor(face.Red(), face.Green(), face.Blue(), 255);
        EXPECT_TRUE(scene.MakeCurrent());
        scene.BeginScene();
        DrawPlanByState(scene, state);
        scene.EndScene();
        scene.ReleaseCurrent();
        CDibImage dib;
        EXPECT_TRUE(scene.GetImage(dib));
        return DibToWxImage(dib);
    }

    // Sends the command straight to the window as the menu would, using the id that CommandId maps
    // from the resource id.
    void Command(int resourceId)
    {
        wxCommandEvent event(wxEVT_MENU, CommandId(resourceId));
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    // Only a press and a release are sent, with no motion between them, so the turn depends on the
    // two points alone.
    void Drag(wxPoint from, wxPoint to)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(from);
        window->ProcessWindowEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(to);
        window->ProcessWindowEvent(up);
    }

    CLoadResult loaded;
    wxFrame* frame = nullptr;
    CPlan3DWnd* window = nullptr;
};

// In the cases, step -1 is the whole plan, and steps at or past the block count draw the same
// picture. fraction is set to 0 here.
CPlanDrawState Steps(int step)
{
    CPlanDrawState state;
    state.step = step;
    state.fraction = 0;
    return state;
}

// Fraction mode draws that share of the boxes; a fraction of 0 matches the container with no
// blocks, as the FractionZero case expects.
CPlanDrawState Fraction(double fraction)
{
    CPlanDrawState state;
    state.mode = CPlanDrawState::kFraction;
    state.fraction = fraction;
    return state;
}

struct PictureCase
{
    const char* name;
    CPlanDrawState shown;
    CPlanDrawState expected;  // drawn offscreen
    bool emptyContainer;      // the expected picture is of the container without its blocks
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class Plan3DWndPictureTest : public Plan3DWndTest, public testing::WithParamInterface<PictureCase>
{
};

// The window's picture must match the offscreen one within the stray pixels. For cases with blocks
// it must also differ from the empty container by over 100 pixels, so a window that drew no blocks
// cannot pass.
TEST_P(Plan3DWndPictureTest, TheWindowShowsWhatAnOffscreenSceneDraws)
{
    const PictureCase& c = GetParam();
    Show(c.shown);
    CLoadResult empty = MakeLoaded(6000, 2400, 2400, MakeColour(0, 128, 255));
    const wxImage expected = RenderOffscreen(c.emptyContainer ? empty : loaded, c.expected);
    const wxImage grab = GrabWindow(*window);
    ASSERT_EQ(grab.GetSize(), expected.GetSize());
    EXPECT_LE(CountDifferences(grab, expected), kStrayPixels);
    if (!c.emptyContainer)
    {
        EXPECT_GT(CountDifferences(grab, RenderOffscreen(empty, Steps(-1))), 100) << "no blocks shown";
    }
}

INSTANTIATE_TEST_SUITE_P(States, Plan3DWndPictureTest,
                         testing::Values(PictureCase{"WholePlan", Steps(-1), Steps(-1), false},
                                         PictureCase{"UpToAStep", Steps(1), Steps(1), false},
                                         PictureCase{"StepAtTheBlockCount", Steps(3), Steps(-1), false},
                                         PictureCase{"StepPastTheBlockCount", Steps(9), Steps(-1), false},
                                         PictureCase{"HalfTheBoxes", Fraction(0.5), Fraction(0.5), false},
                                         PictureCase{"FractionZero", Fraction(0), Steps(-1), true}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// The client is 400×300. A 200-pixel drag across is half the width and turns the azimuth by π/4,
// so a full width turns π/2. A 150-pixel drag down is half the height and turns the elevation by
// π/4.
TEST_F(Plan3DWndTest, ADragTurnsTheViewByTheShareOfTheClientAreaItCrossed)
{
    ASSERT_EQ(window->GetClientSize(), wxSize(400, 300));
    CPlanViewScene& scene = window->GetScene();
    const double azimuth = scene.GetAzimuth();
    const double elevation = scene.GetElevation();
    Drag(wxPoint(100, 100), wxPoint(300, 100));
    EXPECT_DOUBLE_EQ(scene.GetAzimuth(), azimuth + kPi / 4);
    EXPECT_DOUBLE_EQ(scene.GetElevation(), elevation);
    // The release ends the drag and gives up the mouse capture.
    EXPECT_FALSE(window->IsDragging());
    EXPECT_FALSE(window->HasCapture());

    // Down by half the height turns the elevation by a quarter turn.
    Drag(wxPoint(50, 0), wxPoint(50, 150));
    EXPECT_DOUBLE_EQ(scene.GetElevation(), elevation + kPi / 4);

    // A release at the press point changes nothing.
    const double turnedAzimuth = scene.GetAzimuth();
    const double turnedElevation = scene.GetElevation();
    Drag(wxPoint(200, 120), wxPoint(200, 120));
    EXPECT_EQ(scene.GetAzimuth(), turnedAzimuth);
    EXPECT_EQ(scene.GetElevation(), turnedElevation);

    // A release without a press turns nothing.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(390, 290));
    window->ProcessWindowEvent(up);
    EXPECT_EQ(scene.GetAzimuth(), turnedAzimuth);
}

TEST_F(Plan3DWndTest, ADragOverAnEmptyClientAreaLeavesTheAnglesAlone)
{
    // With no client width or no client height there is no share of the client for a drag to turn
    // by, so the drag must change neither angle.
    window->SetSize(wxSize(0, 0));
    Settle(50);
    const wxSize client = window->GetClientSize();
    ASSERT_TRUE(client.x == 0 || client.y == 0) << client.x << " x " << client.y;
    CPlanViewScene& scene = window->GetScene();
    const double azimuth = scene.GetAzimuth();
    const double elevation = scene.GetElevation();
    Drag(wxPoint(0, 0), wxPoint(40, 30));
    EXPECT_EQ(scene.GetAzimuth(), azimuth);
    EXPECT_EQ(scene.GetElevation(), elevation);

    // Shown again, the window still draws the plan.
    window->SetSize(wxSize(400, 300));
    Show(Steps(-1));
    EXPECT_LE(CountDifferences(GrabWindow(*window), RenderOffscreen(loaded, Steps(-1))), kStrayPixels);
}

struct ViewCase
{
    int command;
    double azimuth;
    double elevation;
};

// Each command sets both angles outright, whatever they were before; the table pairs each resource
// id with the azimuth and elevation it must give.
TEST_F(Plan3DWndTest, TheViewCommandsSetFixedAngles)
{
    const ViewCase cases[] = {
        {32809, kPi / 2, 0},           {32815, -kPi / 2, 0},          {32814, 0, 0},
        {32813, kPi, 0},               {32811, 0, kPi / 2},           {32816, 0, -kPi / 2},
        {32817, kPi / 4, kPi / 8},     {32818, 3 * kPi / 4, kPi / 8}, {32819, 7 * kPi / 4, kPi / 8},
        {32820, 5 * kPi / 4, kPi / 8},
    };
    CPlanViewScene& scene = window->GetScene();
    for (const ViewCase& c : cases)
    {
        // Start from a view none of the commands gives.
        scene.SetAzimuth(0.3);
        scene.SetElevation(0.2);
        Command(c.command);
        EXPECT_DOUBLE_EQ(scene.GetAzimuth(), c.azimuth) << c.command;
        EXPECT_DOUBLE_EQ(scene.GetElevation(), c.elevation) << c.command;
    }
}

// The menu must hold three submenus with twelve commands in all. Each command gets an update event
// preset to disabled, which the window must re-enable, so a command the menu offers but the window
// does not answer would fail.
TEST_F(Plan3DWndTest, TheContextMenuOffersEveryCommandTheWindowAnswers)
{
    const std::unique_ptr<wxMenu> menu = LoadMenu(CPlan3DWnd::kContextMenuId);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    size_t commands = 0;
    for (const wxMenuItem* submenuItem : menu->GetMenuItems())
    {
        ASSERT_TRUE(submenuItem->IsSubMenu());
        for (const wxMenuItem* item : submenuItem->GetSubMenu()->GetMenuItems())
        {
            ++commands;
            wxUpdateUIEvent update(item->GetId());
            update.Enable(false);
            window->ProcessWindowEvent(update);
            EXPECT_TRUE(update.GetEnabled()) << CommandResourceId(item->GetId());
        }
    }
    EXPECT_EQ(commands, 12u);
}

// The scene image starts at the display size. A window wider than the image resizes it to the
// window's size, so the height becomes 200. A later, smaller window leaves the image at that size.
TEST_F(Plan3DWndTest, TheImageGrowsWithTheWindowButNeverShrinks)
{
    CPlanViewScene& scene = window->GetScene();
    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(scene.GetImageWidth(), screen.x);
    EXPECT_EQ(scene.GetImageHeight(), screen.y);

    window->SetSize(wxSize(screen.x + 100, 200));
    ASSERT_TRUE(WaitFor([&] { return scene.GetImageWidth() == screen.x + 100; }));
    EXPECT_EQ(scene.GetImageHeight(), 200);

    window->SetSize(wxSize(300, 150));
    Settle(50);
    EXPECT_EQ(scene.GetImageWidth(), screen.x + 100);
    EXPECT_EQ(scene.GetImageHeight(), 200);

    // The larger image still shows the window's picture.
    Show(Steps(-1));
    EXPECT_LE(CountDifferences(GrabWindow(*window), RenderOffscreen(loaded, Steps(-1))), kStrayPixels);
}

// Saves a picture of the window at step 1 under the shot path; nothing is compared.
TEST_F(Plan3DWndTest, Screenshot)
{
    Show(Steps(1));
    EXPECT_TRUE(SaveWindowPng(*window, ShotPath() + "plan3d-window.png"));
}
}  // namespace
