/*
 * Checks the pictures MakePlanPicture draws from a plan view. It covers which blocks each draw
 * state shows, that bands of any height give the picture a one-piece drawing gives, that the
 * caller's view keeps its camera and gets no image, that bad sizes give nothing, and that
 * SavePlanPicture picks the file format from the extension. The fixture puts two cubes in a
 * container and looks from above; CubeTops projects the centres of their tops to pixels, where a
 * drawn cube replaces the wall colour of the floor. A last test checks PictureFitsInMemory against
 * the free memory.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "TestFiles.h"
#include "presentation/PlanPicture.h"

namespace
{
constexpr COLORREF kWallColour = MakeColour(0, 128, 255);
constexpr COLORREF kRed = MakeColour(255, 0, 0);
constexpr COLORREF kGreen = MakeColour(0, 200, 0);
// Differs from the wall colour, so pixel 0, 0 can tell the background from the container.
constexpr COLORREF kBackground = MakeColour(30, 60, 90);

// A container 2000 long holding two 1000 mm cubes one after the other (block 0 red, block 1
// green), seen from above.
class PlanPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_loaded = MakeLoaded(2000, 1000, 1000, kWallColour);
        AddBlock(m_loaded, MakeGoods("first", 1000, 1000, 1000, kRed), 0, 1, 1, 1, 0, 0, 0);
        AddBlock(m_loaded, MakeGoods("second", 1000, 1000, 1000, kGreen), 0, 1, 1, 1, 1000, 0, 0);
        m_view.SetLoadResult(&m_loaded);
        // Azimuth 0 with elevation pi / 2 is the view from straight above.
        m_view.SetAzimuth(0);
        m_view.SetElevation(kPlanPi / 2);
    }

    // Where the tops of the two cubes land in a picture of the size.
    std::vector<std::pair<int, int>> CubeTops(int width, int height)
    {
        // A copy, so rendering gives the probe a context and an image while m_view stays without
        // one.
        CPlanScene probe(m_view);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        // The two points are the centres of the cubes' tops at height 1000; pixels receives their
        // picture positions in the same order.
        EXPECT_TRUE(RenderScene(probe, width, height, [&] { probe.DrawAll(); },
                                {{500, 500, 1000}, {1500, 500, 1000}}, image, pixels));
        return pixels;
    }

    CLoadResult m_loaded;
    CPlanScene m_view;
};

// One draw state and whether each cube should show at its top's pixel; a cube that is not drawn
// leaves the floor's wall colour there.
struct StateCase
{
    const char* name;
    CPlanDrawState state;
    bool firstShown;
    bool secondShown;
};

// Lets gtest print a case by its name.
void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanPictureStateTest : public PlanPictureTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(PlanPictureStateTest, ShowsTheBlocksOfTheState)
{
    const StateCase& c = GetParam();
    const std::vector<std::pair<int, int>> tops = CubeTops(320, 240);
    CDibImage image;
    ASSERT_TRUE(MakePlanPicture(m_view, c.state, 320, 240, kBackground, image));
    EXPECT_EQ(PixelAt(image, 0, 0), kBackground);
    EXPECT_EQ(PixelAt(image, tops[0].first, tops[0].second) != kWallColour, c.firstShown);
    EXPECT_EQ(PixelAt(image, tops[1].first, tops[1].second) != kWallColour, c.secondShown);
}

// Steps count from 0: -1 draws the whole plan and 0 only the first block, while steps at or past
// the block count show both. A fraction of 0.5 takes one of the two boxes, the first in loading
// order, so only the first cube shows.
INSTANTIATE_TEST_SUITE_P(
    States, PlanPictureStateTest,
    ::testing::Values(StateCase{"WholePlan", {CPlanDrawState::kSteps, -1, 0}, true, true},
                      StateCase{"FirstStep", {CPlanDrawState::kSteps, 0, 0}, true, false},
                      StateCase{"StepAtBlockCount", {CPlanDrawState::kSteps, 2, 0}, true, true},
                      StateCase{"StepPastBlockCount", {CPlanDrawState::kSteps, 7, 0}, true, true},
                      StateCase{"NoBoxes", {CPlanDrawState::kFraction, -1, 0}, false, false},
                      StateCase{"HalfTheBoxes", {CPlanDrawState::kFraction, -1, 0.5}, true, false},
                      StateCase{"AllBoxes", {CPlanDrawState::kFraction, -1, 1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The view drawn in one piece at the size, the way the plan window draws it.
bool DrawInOnePiece(const CPlanScene& view, const CPlanDrawState& state, int width, int height, COLORREF background,
                    CDibImage& image)
{
    // Drawn on a copy, so the caller's view gets no context of its own.
    CPlanScene scene(view);
    if (!scene.Create(width, height))
        return false;
    // The background split into its channels with full alpha, so cleared pixels read back as that
    // colour.
    scene.SetClearColor(GetRed(background), GetGreen(background), GetBlue(background), 255);
    if (!scene.MakeCurrent())
        return false;
    // Drawing runs between BeginScene and EndScene while the context is current, and the context
    // is released before the image is read.
    scene.BeginScene();
    DrawPlanByState(scene, state);
    scene.EndScene();
    scene.ReleaseCurrent();
    return scene.GetImage(image);
}

// How many pixels of two 24-bit images of one size differ.
int DifferingPixels(const CDibImage& a, const CDibImage& b)
{
    // Walks the size of a only, so b must be at least as large.
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += a.GetPixelColour(x, y) == b.GetPixelColour(x, y) ? 0 : 1;
    return count;
}

TEST_F(PlanPictureTest, KeepsTheViewsCamera)
{
    // An oblique camera, unlike the fixture's top view, shows whether the picture keeps the view's
    // camera.
    m_view.SetAzimuth(kPlanPi / 3);
    m_view.SetElevation(kPlanPi / 7);
    CDibImage picture;
    ASSERT_TRUE(MakePlanPicture(m_view, {}, 64, 48, kBackground, picture));
    EXPECT_EQ(picture.GetWidth(), 64);
    EXPECT_EQ(picture.GetHeight(), 48);
    EXPECT_EQ(picture.GetBpp(), 24);
    CDibImage drawn;
    ASSERT_TRUE(DrawInOnePiece(m_view, {}, 64, 48, kBackground, drawn));
    // Not one pixel may differ from the one-piece drawing at this size.
    EXPECT_EQ(DifferingPixels(picture, drawn), 0);
    // MakePlanPicture draws on a scene of its own, so the view handed to it still has no image.
    EXPECT_FALSE(m_view.HasImage());
}

struct BandCase
{
    const char* name;
    CPlanDrawState state;
    double azimuth;
    double elevation;
};

void PrintTo(const BandCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanPictureBandTest : public PlanPictureTest, public ::testing::WithParamInterface<BandCase>
{
};

// Bands of any height, the last one cut short or not, make the picture the one-piece drawing
// makes: box lines, wide lines of the highlighted step and edges crossing a band's border
// included. The rasteriser works out each vertex's row from the buffer's top in single
// precision, so a band that starts at another row may put a rare pixel on the other side of an
// edge: a few of those may differ, never a row or a line.
TEST_P(PlanPictureBandTest, TheBandsMakeTheOnePiecePicture)
{
    const BandCase& c = GetParam();
    // A third block of several boxes brings box lines across the band borders.
    AddBlock(m_loaded, MakeGoods("third", 300, 250, 200, kGreen), 0, 2, 3, 4, 0, 0, 0);
    m_view.SetAzimuth(c.azimuth);
    m_view.SetElevation(c.elevation);
    constexpr int kWidth = 301;
    constexpr int kHeight = 203;
    // With 301 x 203 = 61103 pixels this is 6 by integer division.
    constexpr int kRareEdgePixels = kWidth * kHeight / 10000;
    CDibImage whole;
    ASSERT_TRUE(DrawInOnePiece(m_view, c.state, kWidth, kHeight, kBackground, whole));
    // Some heights divide the 203 rows evenly (7 gives 29 bands) and some leave a short last band
    // (64 gives three full bands and 11 rows; 101 and 202 leave one row). The list also has one
    // band of exactly the height, a height larger than the picture, and 0.
    for (int bandRows : {1, 7, 64, 101, kHeight - 1, kHeight, 1000, 0})
    {
        CDibImage banded;
        ASSERT_TRUE(MakePlanPicture(m_view, c.state, kWidth, kHeight, kBackground, banded, bandRows));
        ASSERT_EQ(banded.GetWidth(), kWidth);
        ASSERT_EQ(banded.GetHeight(), kHeight);
        const int differing = DifferingPixels(banded, whole);
        // One band is the one-piece drawing itself.
        if (bandRows == 0 || bandRows >= kHeight)
        {
            EXPECT_EQ(differing, 0) << "bands of " << bandRows << " rows";
        }
        // Every height, one band or many, stays within the few stray edge pixels.
        EXPECT_LE(differing, kRareEdgePixels) << "bands of " << bandRows << " rows";
    }
}

// An oblique whole plan, a highlighted step seen from behind and a fraction from above, so both
// wide step lines and box lines cross band borders.
INSTANTIATE_TEST_SUITE_P(
    Views, PlanPictureBandTest,
    ::testing::Values(BandCase{"WholePlanOblique", {CPlanDrawState::kSteps, -1, 0}, kPlanPi / 4, kPlanPi / 8},
                      BandCase{"StepFromBehind", {CPlanDrawState::kSteps, 1, 0}, 5 * kPlanPi / 4, kPlanPi / 5},
                      BandCase{"FractionFromAbove", {CPlanDrawState::kFraction, -1, 0.6}, 0, kPlanPi / 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanPictureTest, ASideOutOfRangeMakesNoPicture)
{
    CDibImage image;
    // Zero or negative sides fail, and so does 100000 x 100000; the image handed in stays invalid
    // throughout.
    EXPECT_FALSE(MakePlanPicture(m_view, {}, 0, 10, kBackground, image));
    EXPECT_FALSE(MakePlanPicture(m_view, {}, 10, -1, kBackground, image));
    EXPECT_FALSE(MakePlanPicture(m_view, {}, 100000, 100000, kBackground, image));
    EXPECT_FALSE(image.IsValid());
}

// A file name and the format its extension should map to.
struct FileCase
{
    const char* name;
    int format;  // -1: nothing is written
};

void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanPictureFileTest : public PlanPictureTest, public ::testing::WithParamInterface<FileCase>
{
};

TEST_P(PlanPictureFileTest, WritesTheFormatOfTheExtension)
{
    const FileCase& c = GetParam();
    CTempFolder folder;
    const std::string path = folder.File(c.name);
    // The format comes from the extension alone in any letter case, and plan.png.txt counts by its
    // last extension.
    EXPECT_EQ(PictureFormatOfPath(path), c.format);
    const bool saved = SavePlanPicture(m_view, {}, 200, 100, kBackground, path);
    EXPECT_EQ(saved, c.format >= 0);
    if (c.format < 0)
    {
        // An unknown extension writes no file at all.
        EXPECT_FALSE(std::filesystem::exists(path));
        return;
    }
    CDecodedImage decoded;
    int type = 0, depth = 0;
    if (c.format == IMAGE_FORMAT_PNG)
        ASSERT_TRUE(DecodePng(path, decoded, type, depth));
    else if (c.format == IMAGE_FORMAT_JPEG)
        ASSERT_TRUE(DecodeJpeg(path, decoded));
    else
    {
        // For BMP the header is read by hand: the BM signature, then width and height as
        // little-endian 32-bit values at bytes 18 and 22, so at least 26 bytes are needed.
        const std::vector<std::uint8_t> bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), 26u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(static_cast<int>(Le32(bytes, 18)), 200);
        EXPECT_EQ(static_cast<int>(Le32(bytes, 22)), 100);
        return;
    }
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 100);
    // The top-left pixel shows the background.
    const std::uint8_t* corner = decoded.At(0, 0);
    // JPEG at quality 75 halves the colour resolution: near is enough, white would be far.
    const int tolerance = c.format == IMAGE_FORMAT_JPEG ? 24 : 0;
    EXPECT_NEAR(corner[0], GetRed(kBackground), tolerance);
    EXPECT_NEAR(corner[1], GetGreen(kBackground), tolerance);
    EXPECT_NEAR(corner[2], GetBlue(kBackground), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Names, PlanPictureFileTest,
                         ::testing::Values(FileCase{"plan.png", IMAGE_FORMAT_PNG}, FileCase{"plan.PNG", IMAGE_FORMAT_PNG},
                                           FileCase{"plan.bmp", IMAGE_FORMAT_BMP}, FileCase{"plan.jpg", IMAGE_FORMAT_JPEG},
                                           FileCase{"plan.Jpeg", IMAGE_FORMAT_JPEG}, FileCase{"plan.gif", -1},
                                           FileCase{"plan.tif", -1}, FileCase{"plan", -1},
                                           FileCase{"plan.png.txt", -1}),
                         [](const auto& info) {
                             // gtest names allow only letters, digits and underscores, so plan.PNG
                             // becomes plan_PNG and stays apart from plan_png.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(PlanPictureTest, AFolderThatDoesNotExistFails)
{
    CTempFolder folder;
    // A missing folder on the path is not created, so saving fails.
    EXPECT_FALSE(SavePlanPicture(m_view, {}, 50, 50, kBackground, folder.File("missing/plan.png")));
}

struct MemoryCase
{
    int width;
    int height;
    // Free bytes; 0 means unknown, and then any valid size fits.
    std::uint64_t available;
    bool fits;
};

TEST(PictureMemoryTest, APictureMayTakeHalfOfTheFreeMemory)
{
    constexpr std::uint64_t kGiB = 1ull << 30;
    // The rule is half the free memory: 10000 x 10000 at four bytes a pixel needs 0.4 GB, more
    // than half of 0.5 GiB but within half of 1 GiB. Sides of zero or below never fit, however
    // much memory is free.
    const MemoryCase cases[] = {
        {10000, 10000, kGiB / 2, false},  // 0.4 GB needed, 0.25 GB may be used
        {10000, 10000, kGiB, true},
        {10000, 1, 1 << 20, true},
        {640, 480, 0, true},  // free memory unknown
        {0, 480, 4 * kGiB, false},
        {640, -1, 4 * kGiB, false},
    };
    for (const MemoryCase& c : cases)
        EXPECT_EQ(PictureFitsInMemory(c.width, c.height, c.available), c.fits)
            << c.width << " x " << c.height << " in " << c.available;
}
}  // namespace
