/*
 * Tests that the box preview window draws a carton's three visible faces in their orientation-0
 * shades over the button-face colour, shows only that colour for a zero size, keeps its last
 * picture once the goods are cleared, and grows but never shrinks its scene image. SetUp builds a
 * frame, panel and preview and waits for the first show. Each test then hands goods to the
 * preview's scene by address, forces a repaint, grabs the window's pixels and counts exact colour
 * matches.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "UiHarness.h"
#include "presentation/FaceShading.h"
#include "presentation/ui/BoxPreviewWnd.h"

namespace
{
constexpr COLORREF kGoodsColour = MakeColour(40, 160, 220);

// Sets the real and load sizes alike, so whichever measure is drawn gives the same carton. The
// colour is fixed so each face's shade can be predicted with the shading functions.
CBoxData Carton(double length, double width, double height)
{
    CBoxData goods;
    goods.REAL_LENGTH = goods.LOAD_LENGTH = length;
    goods.REAL_WIDTH = goods.LOAD_WIDTH = width;
    goods.REAL_HEIGHT = goods.LOAD_HEIGHT = height;
    goods.COLOR = kGoodsColour;
    return goods;
}

COLORREF PixelOf(const wxImage& image, int x, int y)
{
    return MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Counts exact RGB matches over every pixel, so the tests use a lower bound such as 100 rather
// than an exact face area.
int CountPixels(const wxImage& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
            count += PixelOf(image, x, y) == colour ? 1 : 0;
    }
    return count;
}

class BoxPreviewWndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("预览"), wxPoint(100, 100), wxSize(360, 300));
        panel = new wxPanel(frame);
        preview = new CBoxPreviewWnd;
        // The client size of 160 x 120 is the first size the scene image grows to, as the resize
        // test checks.
        ASSERT_TRUE(preview->Create(panel, 109, wxPoint(20, 20), wxSize(160, 120)));
        face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    // Refresh(false) skips erasing the background, Update paints at once, and Settle lets pending
    // events run before the next grab.
    void Repaint()
    {
        preview->Refresh(false);
        preview->Update();
        Settle(50);
    }

    // The button-face colour is read once in SetUp and turned into a COLORREF here, so it compares
    // directly with grabbed pixels.
    COLORREF Face() const { return MakeColour(face.Red(), face.Green(), face.Blue()); }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CBoxPreviewWnd* preview = nullptr;
    wxColour face;
};

TEST_F(BoxPreviewWndTest, ShowsTheCartonShadedOnTheButtonFace)
{
    const CBoxData goods = Carton(600, 400, 300);
    preview->GetScene().SetGoods(&goods);
    Repaint();
    const wxImage image = GrabWindow(*preview);
    ASSERT_EQ(image.GetSize(), preview->GetClientSize());
    // The corners lie in the margin the projection leaves.
    EXPECT_EQ(PixelOf(image, 1, 1), Face());
    EXPECT_EQ(PixelOf(image, image.GetWidth() - 2, image.GetHeight() - 2), Face());
    // The three visible faces, each in its shade (orientation 0).
    for (COLORREF shade : {GetTopFaceShade(0, kGoodsColour), GetEndFaceShade(0, kGoodsColour),
                           GetSideFaceShade(0, kGoodsColour)})
        EXPECT_GT(CountPixels(image, shade), 100) << std::hex << shade;
}

TEST_F(BoxPreviewWndTest, ARealSizeOfZeroShowsOnlyTheButtonFace)
{
    // A width of 0 leaves nothing to draw, so every pixel must be the face colour, e.g. all 160 x
    // 120 = 19200 of them.
    const CBoxData goods = Carton(600, 0, 300);
    preview->GetScene().SetGoods(&goods);
    Repaint();
    const wxImage image = GrabWindow(*preview);
    EXPECT_EQ(CountPixels(image, Face()), image.GetWidth() * image.GetHeight());
}

TEST_F(BoxPreviewWndTest, WithoutGoodsTheWindowKeepsItsLastPicture)
{
    const CBoxData goods = Carton(600, 400, 300);
    preview->GetScene().SetGoods(&goods);
    Repaint();
    const wxImage before = GrabWindow(*preview);
    // Clearing the goods must not blank the window: the top-face pixel counts before and after
    // must match.
    preview->GetScene().SetGoods(nullptr);
    Repaint();
    const wxImage after = GrabWindow(*preview);
    ASSERT_EQ(before.GetSize(), after.GetSize());
    EXPECT_EQ(CountPixels(after, GetTopFaceShade(0, kGoodsColour)), CountPixels(before, GetTopFaceShade(0, kGoodsColour)));
    EXPECT_GT(CountPixels(after, GetTopFaceShade(0, kGoodsColour)), 100);
}

TEST_F(BoxPreviewWndTest, ALargerWindowGrowsTheImageAndASmallerOneKeepsIt)
{
    CBoxPreviewScene& scene = preview->GetScene();
    // The image starts at 100 x 100 and grows to the window's first size.
    EXPECT_EQ(scene.GetImageWidth(), 160);
    EXPECT_EQ(scene.GetImageHeight(), 120);
    preview->SetSize(wxSize(240, 200));
    ASSERT_TRUE(WaitFor([&] { return scene.GetImageWidth() == 240; }));
    EXPECT_EQ(scene.GetImageHeight(), 200);
    // Shrinking to 120 x 90 keeps the 240 x 200 image, so the picture is drawn scaled down into
    // the smaller window.
    preview->SetSize(wxSize(120, 90));
    Settle(50);
    EXPECT_EQ(scene.GetImageWidth(), 240);
    EXPECT_EQ(scene.GetImageHeight(), 200);

    // The kept image is stretched down: the carton still fills the window with a margin.
    const CBoxData goods = Carton(600, 400, 300);
    scene.SetGoods(&goods);
    Repaint();
    const wxImage image = GrabWindow(*preview);
    ASSERT_EQ(image.GetSize(), wxSize(120, 90));
    EXPECT_EQ(PixelOf(image, 0, 0), Face());
    EXPECT_EQ(PixelOf(image, 119, 89), Face());
    // The centre at 60,45 must show the carton, while the corners checked above stay the face
    // colour.
    EXPECT_NE(PixelOf(image, 60, 45), Face());
}

TEST_F(BoxPreviewWndTest, Screenshot)
{
    const CBoxData goods = Carton(600, 400, 300);
    preview->GetScene().SetGoods(&goods);
    Repaint();
    EXPECT_TRUE(SaveWindowPng(*frame, ShotPath() + "box-preview.png"));
}
}  // namespace
