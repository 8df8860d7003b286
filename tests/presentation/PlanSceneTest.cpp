/*
 * Checks what CPlanScene draws by reading pixels. It covers the shade of each box face by
 * orientation, walls seen only from inside, the camera of the straight-down and straight-up views,
 * red boxes in corner zones, how many and which boxes a fraction draws, what steps draw, empty or
 * broken containers, drawing without a context, the lines of the highlighted step and where the
 * corner zones lie. Most tests build a container with MakeLoaded and AddBlock, hand it to a scene,
 * set azimuth and elevation, and let RenderScene draw and project chosen points to pixels. The
 * colours found there are compared with the wall colour, the clear colour or the shades from
 * FaceShading.
 */
#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "BoxListing.h"
#include "SceneFixtures.h"
#include "TestFiles.h"
#include "presentation/FaceShading.h"
#include "presentation/PlanScene.h"

namespace
{
constexpr COLORREF kRed = MakeColour(255, 0, 0);
// Seen from above, an empty floor shows this colour, which tells a missing box from a drawn one.
constexpr COLORREF kWallColour = MakeColour(0, 128, 255);
constexpr COLORREF kGoodsColour = MakeColour(64, 128, 192);

struct View
{
    const char* name;
    double azimuth;
    double elevation;
};
// Azimuth and elevation are in radians; elevation pi / 2 looks straight down and -pi / 2 straight
// up.
constexpr View kFront{"front", kPlanPi / 2, 0};
constexpr View kLeft{"left", 0, 0};
constexpr View kTop{"top", 0, kPlanPi / 2};
constexpr View kBottom{"bottom", 0, -kPlanPi / 2};
constexpr View kBack{"back", -kPlanPi / 2, 0};

void SetView(CPlanScene& scene, const View& view)
{
    scene.SetAzimuth(view.azimuth);
    scene.SetElevation(view.elevation);
}

// A 1000 mm cube without corner zones holding one red box of its size; the PNG's centre pixel
// shows the face the view looks at.
struct CubeCase
{
    // Handed to AddBlock as the block's orientation.
    int orientation;
    View view;
    float value;  // the shade of the face seen
};

void PrintTo(const CubeCase& c, std::ostream* out)
{
    *out << c.view.name << " view, orientation " << c.orientation;
}

class CubeViewTest : public ::testing::TestWithParam<CubeCase>
{
};

TEST_P(CubeViewTest, CentrePixelIsTheShadeOfTheFaceInView)
{
    const CubeCase& c = GetParam();
    // The box fills the container, so the centre pixel lands on a box face in every view.
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    AddBlock(loaded, MakeGoods("cube", 1000, 1000, 1000, kRed), c.orientation, 1, 1, 1, 0, 0, 0);
    CPlanScene scene;
    scene.SetLoadResult(&loaded);
    SetView(scene, c.view);
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    ASSERT_TRUE(RenderScene(scene, 640, 480, [&] { scene.DrawAll(); }, {}, image, pixels));

    CTempFolder folder;
    // SaveToFile writes the image the scene kept from the render, and the PNG must keep its size
    // and colours.
    ASSERT_TRUE(scene.SaveToFile(folder.File("cube.png"), IMAGE_FORMAT_PNG));
    CDecodedImage decoded;
    int type = 0, depth = 0;
    ASSERT_TRUE(DecodePng(folder.File("cube.png"), decoded, type, depth));
    ASSERT_EQ(decoded.width, 640);
    ASSERT_EQ(decoded.height, 480);
    const std::uint8_t* centre = decoded.At(320, 240);
    // The shade follows the box's own face, not the view: orientation 4 swaps what front and top
    // show under orientation 0 (0.35 and 0.85), and orientation 1 swaps front and left.
    EXPECT_EQ(MakeColour(centre[0], centre[1], centre[2]), ShadeColor(kRed, c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Views, CubeViewTest,
    ::testing::Values(CubeCase{0, kFront, 0.35f}, CubeCase{0, kLeft, 0.6f}, CubeCase{0, kTop, 0.85f},
                      CubeCase{4, kFront, 0.85f}, CubeCase{4, kLeft, 0.6f}, CubeCase{4, kTop, 0.35f},
                      CubeCase{1, kFront, 0.6f}, CubeCase{1, kLeft, 0.35f}),
    [](const auto& info) {
        // Names such as frontOrientation0 keep each case apart.
        return std::string(info.param.view.name) + "Orientation" + std::to_string(info.param.orientation);
    });

TEST(PlanSceneTest, WallsShowFromInsideOnly)
{
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    CPlanScene scene;
    scene.SetClearColor(1, 2, 3, 255);
    scene.SetLoadResult(&loaded);
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;

    SetView(scene, kTop);
    // With no blocks, DrawAll reports 0 drawn.
    ASSERT_TRUE(RenderScene(scene, 320, 240, [&] { EXPECT_EQ(scene.DrawAll(), 0); }, {}, image, pixels));
    // From above, the floor is seen from inside and shows the wall colour.
    EXPECT_EQ(PixelAt(image, 160, 120), kWallColour);

    SetView(scene, kBottom);
    ASSERT_TRUE(RenderScene(scene, 320, 240, [&] { scene.DrawAll(); }, {}, image, pixels));
    // From below, the floor faces away and is left out, so the clear colour 1, 2, 3 shows at the
    // centre.
    EXPECT_EQ(PixelAt(image, 160, 120), MakeColour(1, 2, 3));
}

// The top and bottom views look straight along the up vector but for one millimetre.
TEST(PlanSceneTest, TopViewEyeIsOneMillimetreOffTheTarget)
{
    CLoadResult loaded = MakeLoaded(12000, 2350, 2380, kWallColour);
    for (const View& view : {kTop, kBottom})
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        SetView(scene, view);
        // BeginScene sets the eye and the target, so it needs a created image and a current
        // context.
        ASSERT_TRUE(scene.Create(100, 100));
        ASSERT_TRUE(scene.MakeCurrent());
        scene.BeginScene();
        scene.ReleaseCurrent();
        // The target is the container's middle: half the width 2350, half the height 2380 and half
        // the length 12000.
        EXPECT_EQ(scene.GetTarget(), (CGLPoint{1175, 1190, 6000}));
        // Looking exactly along the up vector leaves the camera with no sideways axis; moving the
        // eye one millimetre off avoids that.
        EXPECT_EQ(scene.GetEye().x, scene.GetTarget().x - 1) << view.name;
        EXPECT_EQ(scene.GetEye().z, scene.GetTarget().z) << view.name;
        // The eye stands one container length above or below the middle: 1190 + 12000 or 1190 -
        // 12000.
        EXPECT_EQ(scene.GetEye().y, view.elevation > 0 ? 1190 + 12000 : 1190 - 12000);
    }
}

// A 4 x 3 x 2 block of 400 mm boxes whose top row reaches into the near corner zone (600 x 600
// x 300 under the ceiling at the back wall): only the boxes inside the zone are red.
TEST(PlanSceneTest, OnlyBoxesInsideACornerZoneAreRed)
{
    // The corner zones are 600 long, 600 wide and 300 high. The block's two 400 mm layers start
    // 200 up, so the upper layer spans 600 to 1000 and reaches the zone's 700 to 1000.
    CLoadResult loaded = MakeLoaded(2000, 2000, 1000, kWallColour, 600, 600, 300);
    AddBlock(loaded, MakeGoods("box", 400, 400, 400, kGoodsColour), 0, 4, 3, 2, 0, 0, 200);
    const COLORREF top = GetTopFaceShade(0, kGoodsColour);
    const COLORREF end = GetEndFaceShade(0, kGoodsColour);
    // The boxes that reach the zone: the first two along the length and across, in the upper
    // layer.
    auto inZone = [](int i, int j, int k) { return i < 2 && j < 2 && k == 1; };

    // From above: the top row, 4 x 3 boxes.
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        SetView(scene, kTop);
        std::vector<CPlanPoint> points;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                points.push_back({150.0 + 400 * i, 150.0 + 400 * j, 1000});
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        ASSERT_TRUE(RenderScene(scene, 640, 480, [&] { scene.DrawAll(); }, points, image, pixels));
        for (int i = 0; i < 4; ++i)
        {
            for (int j = 0; j < 3; ++j)
            {
                const auto [px, py] = pixels[i * 3 + j];
                EXPECT_EQ(PixelAt(image, px, py), inZone(i, j, 1) ? kRed : top) << "box " << i << ", " << j;
            }
        }
    }
    // From behind the back wall: the boxes at x = 0, 3 across and 2 high.
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        SetView(scene, kBack);
        std::vector<CPlanPoint> points;
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 2; ++k)
                points.push_back({0, 150.0 + 400 * j, 350.0 + 400 * k});
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        ASSERT_TRUE(RenderScene(scene, 640, 480, [&] { scene.DrawAll(); }, points, image, pixels));
        for (int j = 0; j < 3; ++j)
        {
            for (int k = 0; k < 2; ++k)
            {
                const auto [px, py] = pixels[j * 2 + k];
                EXPECT_EQ(PixelAt(image, px, py), inZone(0, j, k) ? kRed : end) << "box " << j << ", " << k;
            }
        }
    }
    // Without highlighting nothing is red.
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        // With highlighting off, a box in the zone keeps its ordinary top shade.
        scene.SetCornerHighlight(false);
        SetView(scene, kTop);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        ASSERT_TRUE(RenderScene(scene, 640, 480, [&] { scene.DrawAll(); }, {{150, 150, 1000}}, image, pixels));
        EXPECT_EQ(PixelAt(image, pixels[0].first, pixels[0].second), top);
    }
}

// Five 200 mm boxes in a row along the length; seen from above, box i shows its top when drawn
// and the floor when not.
struct FractionCase
{
    double fraction;
    // The number of boxes expected drawn, counted from the first along the length.
    int drawn;
};

void PrintTo(const FractionCase& c, std::ostream* out)
{
    *out << "fraction " << c.fraction;
}

class DrawFractionTest : public ::testing::TestWithParam<FractionCase>
{
};

TEST_P(DrawFractionTest, DrawsTheFirstPartOfTheBoxes)
{
    const FractionCase& c = GetParam();
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    AddBlock(loaded, MakeGoods("small", 200, 200, 200, kGoodsColour), 0, 5, 1, 1, 0, 0, 0);
    CPlanScene scene;
    scene.SetLoadResult(&loaded);
    SetView(scene, kTop);
    std::vector<CPlanPoint> points;
    for (int i = 0; i < 5; ++i)
        points.push_back({100.0 + 200 * i, 100, 200});
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    int drawn = -1;
    ASSERT_TRUE(RenderScene(scene, 640, 480, [&] { drawn = scene.DrawFraction(c.fraction); }, points, image, pixels));
    EXPECT_EQ(drawn, c.drawn);
    // The total counts every box, drawn or not.
    EXPECT_EQ(scene.GetFractionBoxTotal(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        const COLORREF expected = i < c.drawn ? GetTopFaceShade(0, kGoodsColour) : kWallColour;
        EXPECT_EQ(PixelAt(image, pixels[i].first, pixels[i].second), expected) << "box " << i;
    }
}

// The count is the fraction of 5 rounded down: 0.5 gives 2.5 and so 2, and 0.99 gives 4.95 and so
// 4. Negative and NaN fractions draw nothing, and 7 stops at all 5.
INSTANTIATE_TEST_SUITE_P(Fractions, DrawFractionTest,
                         ::testing::Values(FractionCase{0.5, 2}, FractionCase{1.0, 5}, FractionCase{-0.2, 0},
                                           FractionCase{std::numeric_limits<double>::quiet_NaN(), 0},
                                           FractionCase{7.0, 5}, FractionCase{0.99, 4}));

// The boxes drawn are the first in loading order: x, then z, then y.
TEST(PlanSceneTest, FractionBoxesAreInLoadingOrder)
{
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    AddBlock(loaded, MakeGoods("a", 100, 100, 100, kGoodsColour), 0, 2, 2, 2, 0, 0, 0);
    // The eight boxes of the 2 x 2 x 2 block in loading order: x changes slowest, then z, and y
    // fastest.
    const CPoint3D order[8] = {{0, 0, 0},   {0, 100, 0},   {0, 0, 100},   {0, 100, 100},
                               {100, 0, 0}, {100, 100, 0}, {100, 0, 100}, {100, 100, 100}};
    for (int drawn : {1, 2, 3, 4, 6, 7, 8})
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        // drawn / 8.0 is exact, so each fraction asks for exactly drawn boxes.
        ASSERT_TRUE(RenderScene(scene, 64, 64, [&] { EXPECT_EQ(scene.DrawFraction(drawn / 8.0), drawn); }, {}, image,
                                pixels));
        EXPECT_EQ(scene.GetFractionBoxTotal(), 8u);
        CPlacedBlockArray expected;
        for (int i = 0; i < drawn; ++i)
            expected.Add(CPlacedBlock(loaded.placedBlocks[0].GetSharedGoods(), 0, 1, 1, 1, order[i]));
        // A part of the fraction may hold several boxes, so both sides are split into single boxes
        // and sorted before they are compared.
        EXPECT_EQ(SortedPositions(ListSingleBoxes(scene.GetFractionParts())), SortedPositions(expected)) << drawn;
    }
}

// Two boxes side by side along the length; steps draw the blocks before the step and the step.
TEST(PlanSceneTest, StepsDrawTheBlocksUpToTheStep)
{
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    const CBoxData goods = MakeGoods("half", 500, 1000, 500, kGoodsColour);
    AddBlock(loaded, goods, 0, 1, 1, 1, 0, 0, 0);
    AddBlock(loaded, goods, 0, 1, 1, 1, 500, 0, 0);
    const COLORREF top = GetTopFaceShade(0, kGoodsColour);
    // One point on the top of each box at height 500.
    const std::vector<CPlanPoint> points = {{250, 300, 500}, {750, 300, 500}};
    struct Case
    {
        int step;
        COLORREF first, second;
    };
    // Step -1 draws no block and step 0 the first, while steps at or past the last block draw
    // both.
    for (const Case& c : {Case{-1, kWallColour, kWallColour}, Case{0, top, kWallColour}, Case{1, top, top},
                          Case{2, top, top}, Case{99, top, top}})
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        SetView(scene, kTop);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        ASSERT_TRUE(RenderScene(scene, 320, 240, [&] { scene.DrawSteps(c.step); }, points, image, pixels));
        EXPECT_EQ(PixelAt(image, pixels[0].first, pixels[0].second), c.first) << "step " << c.step;
        EXPECT_EQ(PixelAt(image, pixels[1].first, pixels[1].second), c.second) << "step " << c.step;
    }
}

// Without a container, or with one of no size, the picture is the clear colour.
TEST(PlanSceneTest, NothingToDrawLeavesTheClearColour)
{
    CLoadResult empty = MakeLoaded(0, 0, 0, kWallColour);
    AddBlock(empty, MakeGoods("box", 100, 100, 100, kGoodsColour), 0, 1, 1, 1, 0, 0, 0);
    // Sides that are NaN, negative or huge must count as no container.
    CLoadResult broken = MakeLoaded(std::nan(""), -5, 1e300, kWallColour);
    // nullptr stands for a scene with no load result at all.
    const CLoadResult* const cases[] = {nullptr, &empty, &broken};
    for (const CLoadResult* loaded : cases)
    {
        CPlanScene scene;
        scene.SetClearColor(9, 8, 7, 255);
        scene.SetLoadResult(loaded);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        // Every draw call, the region box included, must leave the clear colour.
        ASSERT_TRUE(RenderScene(
            scene, 50, 40,
            [&] {
                scene.DrawContainer();
                scene.DrawAll();
                scene.DrawSteps(0);
                scene.DrawFraction(1);
                scene.DrawRegionBox(CPlacement(10, 10, 10, 0, 0, 0, 0));
            },
            {}, image, pixels));
        // Samples every 13 rows and 7 columns cover the picture, all four corners included.
        for (int y = 0; y < 40; y += 13)
            for (int x = 0; x < 50; x += 7)
                EXPECT_EQ(PixelAt(image, x, y), MakeColour(9, 8, 7));
    }
}

// Drawing without a context of its own draws nothing anywhere.
TEST(PlanSceneTest, DrawingWithoutAnImageIsHarmless)
{
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    AddBlock(loaded, MakeGoods("box", 100, 100, 100, kGoodsColour), 0, 1, 1, 1, 0, 0, 0);
    CPlanScene scene;
    scene.SetLoadResult(&loaded);
    // Without Create the scene has no context, so MakeCurrent fails, and the calls after it must
    // return without drawing.
    EXPECT_FALSE(scene.MakeCurrent());
    scene.BeginScene();
    EXPECT_EQ(scene.DrawAll(), 0);
    scene.DrawSteps(0);
    EXPECT_EQ(scene.DrawFraction(1), 0);
    scene.EndScene();
    scene.ReleaseCurrent();
}

// The highlighted step has white lines twice as wide; small pictures keep lines of one pixel.
TEST(PlanSceneTest, CurrentBlockLinesAreWhite)
{
    CLoadResult loaded = MakeLoaded(1000, 1000, 1000, kWallColour);
    // Two boxes 500 wide lie side by side across the width, so the line between them runs along
    // the middle of the top at 500.
    AddBlock(loaded, MakeGoods("box", 1000, 500, 1000, kGoodsColour), 0, 1, 2, 1, 0, 0, 0);
    CPlanScene scene;
    scene.SetLoadResult(&loaded);
    SetView(scene, kTop);
    // The line between the two boxes of the block, on the top face.
    const std::vector<CPlanPoint> points = {{500, 500, 1000}};
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    ASSERT_TRUE(RenderScene(scene, 900, 900, [&] { scene.DrawSteps(0); }, points, image, pixels));
    // Counts the white pixels in a 7 x 7 square around the line's point.
    int white = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            white += PixelAt(image, pixels[0].first + dx, pixels[0].second + dy) == MakeColour(255, 255, 255);
    EXPECT_GT(white, 0);

    // The same line outside a highlighted step is dark grey 20, 20, 20.
    ASSERT_TRUE(RenderScene(scene, 900, 900, [&] { scene.DrawAll(); }, points, image, pixels));
    int dark = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            dark += PixelAt(image, pixels[0].first + dx, pixels[0].second + dy) == MakeColour(20, 20, 20);
    EXPECT_GT(dark, 0);

    // A small picture must still render the highlighted step.
    ASSERT_TRUE(RenderScene(scene, 120, 90, [&] { scene.DrawSteps(0); }, points, image, pixels));
}

TEST(PlanSceneTest, CornerZonesAsRegions)
{
    // A 12000 x 2350 x 2380 container with corner zones 300 long, 200 wide and 100 high.
    CLoadResult loaded = MakeLoaded(12000, 2350, 2380, kWallColour, 300, 200, 100);
    CPlanScene scene;
    scene.SetLoadResult(&loaded);
    const CPlacement nearZone = scene.GetCornerZoneNear();
    const CPlacement farZone = scene.GetCornerZoneFar();
    // The near zone sits at x = 0 and y = 0, 100 below the 2380 ceiling.
    EXPECT_EQ(nearZone.origin, CPoint3D(0, 0, 2280));
    // The far zone sits against the other side: 2350 - 200 = 2150.
    EXPECT_EQ(farZone.origin, CPoint3D(0, 2150, 2280));
    for (const CPlacement& zone : {nearZone, farZone})
    {
        EXPECT_EQ(zone.L, 300);
        EXPECT_EQ(zone.W, 200);
        EXPECT_EQ(zone.H, 100);
    }
}
}  // namespace
