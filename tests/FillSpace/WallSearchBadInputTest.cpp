// Inputs the wall search must survive: goods without usable sizes and spaces far longer than the
// goods can fill. Each call has to return (a hang shows as the test's timeout) with a valid result.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallEvaluator.h"
#include "Element/FillSpace/WallSearch.h"
#include "WallFixtures.h"
#include "support/PlanChecker.h"

using namespace wallfx;

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two ordinary lines of different shapes and rules.
CGoodsQtyArray TwoLines()
{
    Carton b{450, 350, 300, kUpright};
    b.support = 0.7;
    return MakeLines({{Carton{600, 400, 500, kAll}, 12}, {b, 9}});
}

std::vector<std::string> Describe(const CWallEvaluatorList& evaluators)
{
    std::vector<std::string> kept;
    for (int e = 0; e < evaluators.GetSize(); ++e)
    {
        std::string s = "evaluator " + std::to_string(e) + ":";
        for (const CWallPattern& p : evaluators[e])
            s += " " + wallfx::Describe(p);
        kept.push_back(s);
    }
    return kept;
}

// The evaluators of the level plus one that keeps nothing (its kept list alternates with every
// offer), so that the number of times a wall is offered shows in the result.
void MakeEvaluators(CWallEvaluatorList& list, int level)
{
    CreateEvaluators(list, Level(level));
    list.Add(std::make_unique<CFillPow3Evaluator>(0));
}

// Offers the chooser's wall for every depth up to what the space holds, one call per depth.
void OfferEveryDepth(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                     CWallEvaluatorList& evaluators, int level)
{
    double best = 0.0;
    for (int i = 0; i < goods.GetSize(); ++i)
        for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        {
            if (goods[i].goods.GetAllow(o) == 0)
                continue;
            const double D = goods[i].goods.GetLoadDeep(o);
            const auto jmax = static_cast<std::uint32_t>(space.L / D);
            const auto j0 = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(0.8 * best / (space.W * space.H * D)));
            for (std::uint32_t j = j0; j <= jmax; ++j)
            {
                const CWallPattern p = BestWallPattern(space, goods, i, o, j, Level(level));
                if (p.type == 0)
                    continue;
                best = std::max(best, p.GetLoadedVolume(goods));
                for (int e = 0; e < evaluators.GetSize(); ++e)
                    evaluators[e].Consider(p, goods, space, container);
            }
        }
}
}  // namespace

TEST(WallSearchBadInput, GoodsWithoutUsableSizesPlaceNothing)
{
    const CContainerData container = MakeContainer(12000, 2350, 2380);
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    struct Case
    {
        const char* name;
        double L, W, H;
    };
    const Case cases[] = {
        {"zero length", 0, 400, 500},   {"zero width", 600, 0, 500},      {"zero height", 600, 400, 0},
        {"negative", -600, 400, 500},   {"NaN", kNaN, 400, 500},           {"infinite", 600, kInf, 500},
    };
    for (const Case& c : cases)
        for (bool withGoodLine : {false, true})
            for (int level = 1; level <= 5; ++level)
            {
                Carton bad{600, 400, 500, kAll};
                CGoodsQtyArray goods = withGoodLine ? MakeLines({{bad, 20}, {bad, 20}}) : MakeLines({{bad, 20}});
                CBoxData& g = goods[0].goods;
                g.LOAD_LENGTH = c.L;
                g.LOAD_WIDTH = c.W;
                g.LOAD_HEIGHT = c.H;
                CPlacedBlockArray blocks;
                CPlacementArray spaces;
                spaces.AddNonEmpty(MakeSpace(1, 2, 3));
                FillSpaceWithWalls(space, container, goods, blocks, spaces, Level(level));
                EXPECT_EQ(blocks.GetSize(), 0) << c.name << " level " << level;
                EXPECT_EQ(spaces.GetSize(), 1) << c.name << " level " << level;

                CPlacedBlockArray single;
                CPlacementArray singleSpaces;
                BestSingleWall(space, goods, container, single, singleSpaces, Level(level));
                EXPECT_EQ(single.GetSize(), 0) << c.name << " level " << level;
            }
}

TEST(WallSearchBadInput, VeryLongSpacesAreFilledOnlyAsFarAsTheGoodsGo)
{
    for (double length : {1e8, kInf})
        for (int level = 1; level <= 5; ++level)
        {
            const CContainerData container = MakeContainer(length, 2350, 2380);
            const CPlacement space = MakeSpace(length, 2350, 2380);
            const CGoodsQtyArray goods = TwoLines();
            CPlacedBlockArray blocks;
            CPlacementArray spaces;
            FillSpaceWithWalls(space, container, goods, blocks, spaces, Level(level));
            const std::string where = "length " + std::to_string(length) + " level " + std::to_string(level);
            EXPECT_EQ(blocks.GetBoxCount(), 21) << where;  // the space holds every box
            EXPECT_TRUE(WithinCounts(blocks, goods)) << where;
            if (length < kInf)
                EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces)) << where;
            else  // the free piece behind the walls is as endless as the space: check the blocks alone
                EXPECT_TRUE(PlanIsValidInSpace(MakeSpace(1e9, 2350, 2380), blocks, CPlacementArray())) << where;
        }
}

TEST(WallSearchBadInput, DepthsBeyondTheLineCountOfferTheSameWalls)
{
    // A space far deeper than the boxes of either line can fill: the search offers what a call for
    // every single depth would, in the same order, to evaluators that keep several walls.
    const CContainerData container = MakeContainer(40000, 2350, 2380);
    const CPlacement space = MakeSpace(40000, 2350, 2380);
    const CGoodsQtyArray goods = TwoLines();
    for (int level = 1; level <= 5; ++level)
    {
        CWallEvaluatorList expected;
        MakeEvaluators(expected, level);
        OfferEveryDepth(space, goods, container, expected, level);

        CWallEvaluatorList offered;
        MakeEvaluators(offered, level);
        OfferWallCandidates(space, goods, container, offered, Level(level));
        EXPECT_EQ(Describe(offered), Describe(expected)) << "level " << level;
    }
}
