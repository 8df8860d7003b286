#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoxListing.h"
#include "SceneFixtures.h"
#include "support/ScriptedMessageHook.h"
#include "presentation/PlanScene.h"
#include "tasks/IniFile.h"
#include "tasks/TaskFileOpen.h"

// The scene draws blocks that touch a corner zone in parts and takes the boxes of a fraction in
// whole layers and rows. Its pictures must stay those of drawing such blocks box by box and of
// listing, sorting and drawing every single box of a fraction: that drawing is kept here as the
// reference.
namespace
{
constexpr COLORREF kWallColour = MakeColour(0, 128, 255);

struct View
{
    const char* name;
    double azimuth;
    double elevation;
};

bool TouchesCornerZone(const CPlanScene& scene, const CPlacedBlock& block)
{
    return block.Intersects(scene.GetCornerZoneNear()) || block.Intersects(scene.GetCornerZoneFar());
}

// A block as one box, or box by box when it touches a corner zone.
void DrawBoxByBox(CPlanScene& scene, const CPlacedBlock& block, bool current)
{
    if (!scene.GetCornerHighlight() || block.GetBoxCount() == 1 || !TouchesCornerZone(scene, block))
    {
        current ? scene.DrawCurrentBlock(block) : scene.DrawBlock(block);
        return;
    }
    CPlacedBlockArray one;
    one.Add(block);
    for (const CPlacedBlock& box : ListSingleBoxes(one))
        current ? scene.DrawCurrentBlock(box) : scene.DrawBlock(box);
}

void ReferenceAll(CPlanScene& scene, const CLoadResult& loaded)
{
    scene.DrawContainer();
    for (const CPlacedBlock& block : loaded.placedBlocks)
        DrawBoxByBox(scene, block, false);
}

void ReferenceSteps(CPlanScene& scene, const CLoadResult& loaded, int step)
{
    scene.DrawContainer();
    for (int i = 0; i < step; ++i)
        DrawBoxByBox(scene, loaded.placedBlocks[i], false);
    DrawBoxByBox(scene, loaded.placedBlocks[step], true);
}

void ReferenceFraction(CPlanScene& scene, const CLoadResult& loaded, double fraction)
{
    CPlacedBlockArray boxes = ListSingleBoxes(loaded.placedBlocks);
    boxes.SortByPosition();
    scene.DrawContainer();
    const int count = static_cast<int>(boxes.GetSize() * fraction);
    for (int i = 0; i < count; ++i)
        scene.DrawBlock(boxes[i]);
}

// The number of pixels in which the two drawings differ, and the first of them.
int CountDifferences(const CLoadResult& loaded, const View& view, const std::function<void(CPlanScene&)>& drawn,
                     const std::function<void(CPlanScene&)>& reference, std::string& first)
{
    CDibImage images[2];
    const std::function<void(CPlanScene&)>* draws[2] = {&drawn, &reference};
    for (int n = 0; n < 2; ++n)
    {
        CPlanScene scene;
        scene.SetLoadResult(&loaded);
        scene.SetAzimuth(view.azimuth);
        scene.SetElevation(view.elevation);
        std::vector<std::pair<int, int>> pixels;
        if (!RenderScene(scene, 400, 300, [&] { (*draws[n])(scene); }, {}, images[n], pixels))
        {
            first = "no picture";
            return std::numeric_limits<int>::max();
        }
    }
    int differences = 0;
    for (int y = 0; y < images[0].GetHeight(); ++y)
    {
        for (int x = 0; x < images[0].GetWidth(); ++x)
        {
            if (PixelAt(images[0], x, y) != PixelAt(images[1], x, y) && differences++ == 0)
                first = "first at pixel " + std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return differences;
}

struct PictureSet
{
    std::vector<View> views;
    std::vector<int> steps;  // negative: counted from the last block
    std::vector<double> fractions;
};

// The default view, and one from behind and above that sees the other faces.
const PictureSet kThorough{{{"default", kPlanPi / 4, kPlanPi / 8}, {"back", -kPlanPi * 0.6, 0.5}}, {0, -1}, {0.1, 0.5, 0.83, 1.0}};
// Fewer pictures for the many plans of the sample tasks.
const PictureSet kBrief{{{"default", kPlanPi / 4, kPlanPi / 8}}, {-1}, {0.5, 1.0}};

void ExpectSamePictures(const CLoadResult& loaded, const std::string& name, const PictureSet& set = kThorough)
{
    const int blocks = loaded.placedBlocks.GetSize();
    for (const View& view : set.views)
    {
        std::string first;
        EXPECT_LE(CountDifferences(
                      loaded, view, [](CPlanScene& s) { s.DrawAll(); }, [&](CPlanScene& s) { ReferenceAll(s, loaded); },
                      first),
                  0)
            << name << ", whole plan, " << view.name << " view: " << first;
        for (int step : set.steps)
        {
            if (step < 0)
                step += blocks;
            if (step < 0 || step >= blocks)
                continue;
            EXPECT_LE(CountDifferences(
                          loaded, view, [&](CPlanScene& s) { s.DrawSteps(step); },
                          [&](CPlanScene& s) { ReferenceSteps(s, loaded, step); }, first),
                      0)
                << name << ", step " << step << ", " << view.name << " view: " << first;
        }
        for (double fraction : set.fractions)
        {
            EXPECT_LE(CountDifferences(
                          loaded, view, [&](CPlanScene& s) { s.DrawFraction(fraction); },
                          [&](CPlanScene& s) { ReferenceFraction(s, loaded, fraction); }, first),
                      0)
                << name << ", fraction " << fraction << ", " << view.name << " view: " << first;
        }
    }
}

// A block of a few hundred boxes across both corner zones, with other blocks beside it.
TEST(PlanScenePixels, ABlockAcrossTheCornerZonesLooksAsDrawnBoxByBox)
{
    CLoadResult loaded = MakeLoaded(3000, 2400, 2400, kWallColour, 700, 500, 450);
    AddBlock(loaded, MakeGoods("case", 200, 150, 120, MakeColour(200, 120, 40)), 0, 4, 16, 6, 0, 0, 1700);
    AddBlock(loaded, MakeGoods("drum", 400, 300, 400, MakeColour(40, 160, 90)), 1, 3, 6, 4, 800, 0, 0);
    AddBlock(loaded, MakeGoods("crate", 300, 200, 250, MakeColour(120, 60, 200)), 0, 2, 12, 6, 0, 0, 0);
    ExpectSamePictures(loaded, "corner block");
}

// Blocks and fractions of many boxes are drawn in parts: long box lines land a few edge pixels
// off the chains of short ones, but every face keeps its colour.
TEST(PlanScenePixels, LargePartsDifferFromBoxByBoxInAFewEdgePixelsOnly)
{
    CLoadResult loaded = MakeLoaded(3000, 2400, 2400, kWallColour, 900, 700, 600);
    AddBlock(loaded, MakeGoods("carton", 60, 50, 40, MakeColour(200, 120, 40)), 0, 40, 48, 10, 0, 0, 1600);
    const View view{"default", kPlanPi / 4, kPlanPi / 8};
    const int allowed = 400 * 300 / 500;
    std::string first;
    EXPECT_LE(CountDifferences(
                  loaded, view, [](CPlanScene& s) { s.DrawAll(); }, [&](CPlanScene& s) { ReferenceAll(s, loaded); },
                  first),
              allowed)
        << "whole plan: " << first;
    for (double fraction : {0.45, 1.0})
    {
        EXPECT_LE(CountDifferences(
                      loaded, view, [&](CPlanScene& s) { s.DrawFraction(fraction); },
                      [&](CPlanScene& s) { ReferenceFraction(s, loaded, fraction); }, first),
                  allowed)
            << "fraction " << fraction << ": " << first;
    }
}

// The sample tasks, solved, as they are and with corner zones that some of their blocks reach.
class SampleTaskPixels : public ::testing::TestWithParam<const char*>
{
};

TEST_P(SampleTaskPixels, PlansLookAsDrawnBoxByBox)
{
    CScriptedMessageHook messages;
    // The program's defaults, as start-up sets them before it reads config.ini.
    theConfig.SetValue("Algorithm", "MaxBlockSingleBox", "-1", true);
    theConfig.SetValue("Algorithm", "ComputeLevel", "1", true);
    const std::string name = GetParam();
    const std::filesystem::path path = std::filesystem::path(MEROVANE_SOURCE_DIR) / "bench" / "tasks" / (name + ".pvf");
    COpenedTask opened = OpenTaskFile(path.string(), {});
    ASSERT_TRUE(opened.loaded) << path;
    opened.loaded->OnSolve();
    const CResultArray& results = opened.loaded->GetResults();
    ASSERT_GT(results.GetSize(), 0);
    for (int i = 0; i < results.GetSize(); ++i)
    {
        const std::string plan = name + " container " + std::to_string(i);
        ExpectSamePictures(results[i], plan, kBrief);
        CLoadResult zoned = results[i];
        zoned.container.CONNER_L = zoned.container.REAL_L / 3;
        zoned.container.CONNER_W = zoned.container.REAL_W / 3;
        zoned.container.CONNER_H = zoned.container.REAL_H / 2;
        ExpectSamePictures(zoned, plan + " with corner zones", kBrief);
    }
}

INSTANTIATE_TEST_SUITE_P(BenchTasks, SampleTaskPixels,
                         ::testing::Values("sample-mblf", "sample-mbmc-mix", "sample-mbmc-one", "sample-sbmc-goods",
                                           "sample-sbmc-set", "sample-vlrt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
}  // namespace
