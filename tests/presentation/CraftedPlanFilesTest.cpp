#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "TestFiles.h"
#include "presentation/FaceShading.h"
#include "presentation/PlanScene.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/MBMCDoc.h"
#include "tasks/TaskFileOpen.h"

// Task files made by hand, with blocks no computation makes: each loads and draws in bounded
// work, or is refused when it is opened.
namespace
{
constexpr COLORREF kCartonColour = MakeColour(60, 120, 180);

// A many-goods task file holding one 40 ft container (corner zones 100 mm) with one block of 1 mm
// cartons of the given counts at the given height.
std::vector<std::uint8_t> TaskFileBytes(std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, double z)
{
    CMBMCDoc doc;
    CLoadResult loaded = MakeLoaded(12032, 2352, 2393, MakeColour(128, 128, 128), 100, 100, 100);
    loaded.placedBlocks.Add(
        CPlacedBlock(MakeGoods("1 mm carton", 1, 1, 1, kCartonColour), 0, nx, ny, nz, CPoint3D(0, 0, z)));
    doc.results.Add(loaded);
    CTempFolder folder;
    doc.SaveFile(folder.File("task.pvf"));
    return ReadBytes(folder.File("task.pvf"));
}

// The bytes with the block's three counts (found by their stored form) replaced.
std::vector<std::uint8_t> WithCounts(std::vector<std::uint8_t> bytes, const std::uint32_t (&from)[3],
                                     const std::uint32_t (&to)[3])
{
    std::uint8_t find[12], put[12];
    std::memcpy(find, from, 12);  // little-endian, as the archive stores them
    std::memcpy(put, to, 12);
    const auto at = std::search(bytes.begin(), bytes.end(), find, find + 12);
    EXPECT_NE(at, bytes.end());
    if (at != bytes.end())
        std::copy(put, put + 12, at);
    return bytes;
}

struct OpenedFile
{
    std::unique_ptr<CLoadTaskDoc> document;
    std::vector<MessageRequest> messages;
};

OpenedFile Open(const std::vector<std::uint8_t>& bytes)
{
    CTempFolder folder;
    const std::string path = folder.File("crafted.pvf");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    CScriptedMessageHook messages;
    OpenedFile opened;
    opened.document = OpenTaskFile(path, {}).loaded;
    opened.messages = messages.GetRequests();
    return opened;
}

// Every way the views draw a plan, on a picture of the given size.
void DrawEveryWay(const CLoadResult& loaded)
{
    for (int way = 0; way < 4; ++way)
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        ASSERT_TRUE(RenderScene(
            scene, 320, 240,
            [&] {
                if (way == 0)
                    scene.DrawAll();
                else if (way == 1)
                    scene.DrawSteps(0);
                else
                    scene.DrawFraction(way == 2 ? 0.5 : 1.0);
            },
            {}, image, pixels));
    }
}

// 46340 x 46340 x 1 cartons, just under the load check's limit, reaching into a corner zone.
TEST(CraftedPlanFiles, AnAlmostTooLargeBlockLoadsAndDraws)
{
    const OpenedFile opened = Open(TaskFileBytes(46340, 46340, 1, 2392));
    ASSERT_TRUE(opened.document);
    const CLoadResult& loaded = opened.document->GetResults()[0];
    ASSERT_EQ(loaded.GetBoxCount(), 2147395600);
    DrawEveryWay(loaded);

    // Seen from above at the back wall, the boxes inside the zones are red and the others keep
    // their shade. In the 40 ft container's picture the box lines (one every millimetre) cover
    // every pixel, so the look is taken in a container of 200 x 200 mm, whose picture shows a
    // millimetre as two pixels, with the same block and zones: the zones then hold x below 100,
    // the near one y below 100 and the far one y from 100.
    CLoadResult small = loaded;
    small.container.REAL_L = 200;
    small.container.REAL_W = 200;
    CPlanScene scene;
    scene.SetLoadResult(&small);
    scene.SetAzimuth(0);
    scene.SetElevation(kPlanPi / 2);
    CDibImage image;
    std::vector<std::pair<int, int>> pixels;
    ASSERT_TRUE(RenderScene(scene, 640, 480, [&] { scene.DrawAll(); },
                            {{50.5, 50.5, 2393}, {150.5, 50.5, 2393}, {50.5, 150.5, 2393}}, image, pixels));
    int red = 0, shaded = 0;
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            red += PixelAt(image, pixels[0].first + dx, pixels[0].second + dy) == MakeColour(255, 0, 0);
            red += PixelAt(image, pixels[2].first + dx, pixels[2].second + dy) == MakeColour(255, 0, 0);
            shaded += PixelAt(image, pixels[1].first + dx, pixels[1].second + dy) == GetTopFaceShade(0, kCartonColour);
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(shaded, 0);
    // Nothing outside the zones is red, nothing inside keeps the shade.
    EXPECT_NE(PixelAt(image, pixels[1].first, pixels[1].second), MakeColour(255, 0, 0));
    EXPECT_NE(PixelAt(image, pixels[0].first, pixels[0].second), GetTopFaceShade(0, kCartonColour));
}

// Counts whose product is 0, or too large for 32 or 64 bits: refused when the file is opened.
TEST(CraftedPlanFiles, BlocksWithoutBoxesOrWithTooManyAreRefused)
{
    const std::vector<std::uint8_t> good = TaskFileBytes(7, 5, 3, 0);
    const std::uint32_t stored[3] = {7, 5, 3};
    const struct
    {
        std::uint32_t counts[3];
    } cases[] = {
        {{0xFFFFFFFFu, 0xFFFFFFFFu, 0}},           // the product wraps to 0
        {{0, 46340, 46340}},
        {{65536, 65536, 1}},                       // 2^32 wraps to 0 in 32 bits
        {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}}, // beyond 64 bits
        {{65536, 32768, 1}},                       // 2^31
    };
    for (const auto& c : cases)
    {
        const OpenedFile opened = Open(WithCounts(good, stored, c.counts));
        EXPECT_FALSE(opened.document) << c.counts[0] << " " << c.counts[1] << " " << c.counts[2];
        ASSERT_EQ(opened.messages.size(), 1u);
        EXPECT_EQ(opened.messages[0].stringId, 61728);
    }
    // The file as made loads.
    EXPECT_TRUE(Open(good).document);
}

// Plans no computation makes, each drawn every way: long thin blocks of two billion boxes,
// blocks far outside their container, containers without size, zones larger than the
// container, boxes below a millimetre and positions that are no number.
TEST(CraftedPlanFiles, OddPlansDrawEveryWay)
{
    const CBoxData mm = MakeGoods("1 mm carton", 1, 1, 1, kCartonColour);
    const CBoxData half = MakeGoods("half mm carton", 0.5, 0.5, 0.5, kCartonColour);
    const struct
    {
        const char* name;
        double length, width, height, zone;
        CBoxData goods;
        std::uint32_t nx, ny, nz;
        CPoint3D at;
    } cases[] = {
        {"long along x", 12032, 2352, 2393, 100, mm, 2147483647u, 1, 1, CPoint3D(0, 0, 0)},
        {"long across", 12032, 2352, 2393, 100, mm, 1, 2147483647u, 1, CPoint3D(0, 0, 2392)},
        {"tall", 12032, 2352, 2393, 100, mm, 1, 1, 2147483647u, CPoint3D(0, 0, 0)},
        {"far outside", 12032, 2352, 2393, 100, mm, 100, 100, 100, CPoint3D(1e12, -1e12, 1e9)},
        {"no container size", 0, -5, 2393, 100, mm, 100, 100, 100, CPoint3D(0, 0, 0)},
        {"zones larger than the container", 1000, 1000, 1000, 1e6, mm, 46340, 46340, 1, CPoint3D(0, 0, 0)},
        {"boxes below a millimetre", 12032, 2352, 2393, 100, half, 46340, 46340, 1, CPoint3D(0, 0, 2392)},
        {"position no number", 12032, 2352, 2393, 100, mm, 1000, 1000, 1, CPoint3D(std::nan(""), 0, 2392)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoadResult loaded = MakeLoaded(c.length, c.width, c.height, MakeColour(128, 128, 128), c.zone, c.zone, c.zone);
        loaded.placedBlocks.Add(CPlacedBlock(c.goods, 0, c.nx, c.ny, c.nz, c.at));
        DrawEveryWay(loaded);
    }
}

// A million boxes: every fraction of them draws as a few parts.
TEST(CraftedPlanFiles, AMillionBoxesDrawByFraction)
{
    const OpenedFile opened = Open(TaskFileBytes(100, 100, 100, 0));
    ASSERT_TRUE(opened.document);
    const CLoadResult& loaded = opened.document->GetResults()[0];
    for (double fraction : {0.0, 0.25, 0.5001, 0.999999, 1.0})
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        CDibImage image;
        std::vector<std::pair<int, int>> pixels;
        int drawn = -1;
        ASSERT_TRUE(RenderScene(scene, 320, 240, [&] { drawn = scene.DrawFraction(fraction); }, {}, image, pixels));
        EXPECT_EQ(drawn, static_cast<int>(1000000 * fraction));
        EXPECT_LE(scene.GetFractionParts().GetSize(), 3);
    }
}
}  // namespace
