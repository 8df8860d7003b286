/*
 * Renders a CBoxPreviewScene of one carton through RenderScene and checks the pixels of the
 * result. It covers the shade each visible face shows in two orientations, and that a zero-size,
 * over-range or missing carton leaves only the clear colour. It also checks that the carton is
 * centred with a margin and that its corner edges are drawn in red, green and blue. Each scene is
 * set up in the same order: clear colour, goods, orientation, then Render, which calls DrawBox and
 * fills pixels with one image position for each plan point passed in.
 */
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "presentation/BoxPreviewScene.h"
#include "presentation/FaceShading.h"

namespace
{
// The faces show this colour passed through ShadeColor with each face's value.
constexpr COLORREF kGoodsColour = MakeColour(40, 160, 220);
// This is both the background and the test for "nothing drawn here", so no face may come out in
// exactly this colour.
constexpr COLORREF kClear = MakeColour(212, 208, 200);

void SetClear(CBoxPreviewScene& scene)
{
    // Alpha 255 makes the cleared pixels equal kClear exactly.
    scene.SetClearColor(GetRed(kClear), GetGreen(kClear), GetBlue(kClear), 255);
}

bool Render(CBoxPreviewScene& scene, int width, int height, const std::vector<CPlanPoint>& points, CDibImage& image,
            std::vector<std::pair<int, int>>& pixels)
{
    return RenderScene(scene, width, height, [&] { scene.DrawBox(); }, points, image, pixels);
}

// The order matters, because PrintTo indexes its names by these values.
enum class Face
{
    top,
    end,
    side
};

// A 600 x 400 x 300 carton: the centre of a face the viewer sees shows that face's shade.
struct FaceCase
{
    int orientation;
    Face face;
    // The factor passed to ShadeColor for the expected colour; it is compared as a float,
    // including the exact test against 0.85f below.
    float value;  // the shade the face must show
};

// Googletest calls this to name a parameter in failure messages.
void PrintTo(const FaceCase& c, std::ostream* out)
{
    static const char* names[] = {"top", "end", "side"};
    *out << "orientation " << c.orientation << ", " << names[static_cast<int>(c.face)] << " face";
}

class BoxPreviewFaceTest : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(BoxPreviewFaceTest, FaceCentreShowsTheFaceShade)
{
    const FaceCase& c = GetParam();
    const CBoxData goods = MakeGoods("carton", 600, 400, 300, kGoodsColour);
    // The orientation picks which of the carton's sizes lies along, across and up in plan
    // coordinates.
    const auto o = static_cast<std::uint8_t>(c.orientation);
    const double along = goods.GetRealDeep(o);
    const double across = goods.GetRealHorz(o);
    const double up = goods.GetRealVert(o);
    // Plan coordinates: x along, y across, z up. The viewer sees the far-side faces.
    const CPlanPoint centre = c.face == Face::top ? CPlanPoint{along / 2, across / 2, up}
                              : c.face == Face::end ? CPlanPoint{along, across / 2, up / 2}
                                                    : CPlanPoint{along / 2, across, up / 2};
    CBoxPreviewScene scene;
    SetClear(scene);
    scene.SetGoods(&goods);
    scene.SetOrientation(o);
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    // One point is projected, so pixels[0] is the centre's position in the 240 x 200 image.
    ASSERT_TRUE(Render(scene, 240, 200, {centre}, image, pixels));
    // Exact equality holds because a face's centre lies away from its edges and lines.
    EXPECT_EQ(PixelAt(image, pixels[0].first, pixels[0].second), ShadeColor(kGoodsColour, c.value));

    // The light face is the carton's 600 x 400 face in both orientations.
    if (c.value == 0.85f)
    {
        // For the top face the lit face spans along by across, and for the end face across by up.
        // Either way its two sizes must be 400 and 600.
        const double a = across;
        const double b = c.face == Face::top ? along : up;
        EXPECT_EQ(std::min(a, b), 400);
        EXPECT_EQ(std::max(a, b), 600);
    }
}

// Three faces in each of orientations 0 and 4. The 0.85 shade moves from the top face in
// orientation 0 to the end face in orientation 4.
INSTANTIATE_TEST_SUITE_P(Orientations, BoxPreviewFaceTest,
                         ::testing::Values(FaceCase{0, Face::top, 0.85f}, FaceCase{0, Face::end, 0.35f},
                                           FaceCase{0, Face::side, 0.6f}, FaceCase{4, Face::end, 0.85f},
                                           FaceCase{4, Face::top, 0.35f}, FaceCase{4, Face::side, 0.6f}));

// Scenes with nothing to draw leave every pixel in the clear colour.
struct EmptyCase
{
    const char* name;
    double length;
    double width;
    double height;
    int orientation;
    // When false, SetGoods is never called.
    bool withGoods;
};

class BoxPreviewEmptyTest : public ::testing::TestWithParam<EmptyCase>
{
};

TEST_P(BoxPreviewEmptyTest, DrawsOnlyTheClearColour)
{
    const EmptyCase& c = GetParam();
    const CBoxData goods = MakeGoods("carton", c.length, c.width, c.height, kGoodsColour);
    CBoxPreviewScene scene;
    SetClear(scene);
    if (c.withGoods)
        scene.SetGoods(&goods);
    scene.SetOrientation(static_cast<std::uint8_t>(c.orientation));
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    // No points are passed, so pixels is not used.
    ASSERT_TRUE(Render(scene, 120, 90, {}, image, pixels));
    for (int y = 0; y < 90; ++y)
    {
        // ASSERT stops at the first wrong pixel instead of reporting thousands.
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(PixelAt(image, x, y), kClear) << "at " << x << ", " << y;
    }
}

// The lambda turns each case's name into the test name. The cases are a zero width, a height of
// 0.5, orientation 6 (past 0 to 5) and no goods at all.
INSTANTIATE_TEST_SUITE_P(Cases, BoxPreviewEmptyTest,
                         ::testing::Values(EmptyCase{"RealWidthZero", 600, 0, 300, 0, true},
                                           EmptyCase{"RealHeightBelowOneMillimetre", 600, 400, 0.5, 0, true},
                                           EmptyCase{"OrientationOutsideTheSix", 600, 400, 300, 6, true},
                                           EmptyCase{"NoGoods", 600, 400, 300, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The projection leaves the carton a margin: its outline spans 1 / 1.3 of the image along the
// side that limits it, whatever the image's shape.
TEST(BoxPreviewSceneTest, CartonFillsTheImageBut30PercentAlongItsLimitingSide)
{
    const CBoxData goods = MakeGoods("carton", 600, 400, 300, kGoodsColour);
    // A wide, a tall and a square image, so that each side in turn limits the carton.
    for (const auto& [width, height] : {std::pair{300, 150}, std::pair{150, 300}, std::pair{200, 200}})
    {
        CBoxPreviewScene scene;
        SetClear(scene);
        scene.SetGoods(&goods);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        ASSERT_TRUE(Render(scene, width, height, {}, image, pixels));
        // The bounds start empty (left past the right edge, right at -1), so the first drawn pixel
        // sets all four.
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                if (PixelAt(image, x, y) == kClear)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // At least one pixel differs from the clear colour.
        ASSERT_GE(right, left);
        // The larger of the two fractions belongs to the limiting side. It must be about 1 / 1.3 =
        // 0.769, within 0.02.
        const double fill = std::max(static_cast<double>(right - left + 1) / width,
                                     static_cast<double>(bottom - top + 1) / height);
        EXPECT_NEAR(fill, 1 / 1.3, 0.02) << width << " x " << height;
        // Centred: the margins on each side of the limiting extent are equal but for a pixel or two.
        EXPECT_NEAR(left, width - 1 - right, 3) << width << " x " << height;
        EXPECT_NEAR(top, height - 1 - bottom, 3) << width << " x " << height;
    }
}

// The three edges at the corner facing the viewer are red, green and blue.
TEST(BoxPreviewSceneTest, CornerEdgesShowInTheirColours)
{
    const CBoxData goods = MakeGoods("carton", 600, 400, 300, kGoodsColour);
    CBoxPreviewScene scene;
    SetClear(scene);
    scene.SetGoods(&goods);
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    ASSERT_TRUE(Render(scene, 200, 200, {}, image, pixels));
    // Pure red, green and blue, one for each edge at the corner.
    for (COLORREF edge : {MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255)})
    {
        int count = 0;
        for (int y = 0; y < 200; ++y)
        {
            for (int x = 0; x < 200; ++x)
                count += PixelAt(image, x, y) == edge ? 1 : 0;
        }
        // More than 20 pixels are needed, so a few stray pixels of that colour do not pass. The
        // colour is printed in hex.
        EXPECT_GT(count, 20) << std::hex << edge;
    }
}
}  // namespace
