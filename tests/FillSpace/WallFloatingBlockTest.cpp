#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallPattern.h"
#include "Element/FillSpace/WallSearch.h"
#include "WallFixtures.h"
#include "support/PlanChecker.h"

using namespace wallfx;

// Goods that need no support along an axis may reach past their base without limit, but an upper
// block must still start over the block it stands on: one that starts at or beyond the base's far
// end would float.
namespace
{
using Generator = CWallPattern (*)(const CPlacement&, const CGoodsQtyArray&, int, std::uint8_t, std::uint32_t,
                                   double, const CStackTable*);

constexpr Generator kGenerators[] = {
    MakeWallPatternType1, MakeWallPatternType2,  MakeWallPatternType3,  MakeWallPatternType4,
    MakeWallPatternType5, MakeWallPatternType6,  MakeWallPatternType7,  MakeWallPatternType8,
    MakeWallPatternType9, MakeWallPatternType10, MakeWallPatternType11, MakeWallPatternType12,
};

enum class Free
{
    X,
    Y,
    Both
};

// A base line of full boxes and two narrower or shallower lines that need no support along the
// chosen axis, so that a candidate beside an upper block can reach past the base's edge.
CGoodsQtyArray Goods(Free axis)
{
    CGoodsQtyArray goods = MakeLines({{Carton{600, 400, 500}, 6},
                                      {Carton{300, 300, 500, kUpright}, 12},
                                      {Carton{200, 100, 400, kUpright}, 20}});
    for (int k = 1; k < goods.GetSize(); ++k)
    {
        CBoxData& g = goods[k].goods;
        if (axis != Free::Y)
            g.SUPPORT_PCT_LENGTH = 0.0;
        if (axis != Free::X)
            g.SUPPORT_PCT_WIDTH = 0.0;
    }
    return goods;
}

// Spaces a little wider and deeper than the base, so the free goods have room beyond it.
const CPlacement kSpaces[] = {
    MakeSpace(1000, 1000, 1000),
    MakeSpace(1300, 900, 1000),
    MakeSpace(1200, 1100, 1400),
};
}  // namespace

TEST(WallFloatingBlock, EveryGeneratedWallStandsOnItsBase)
{
    for (Free axis : {Free::X, Free::Y, Free::Both})
    {
        const CGoodsQtyArray goods = Goods(axis);
        for (const CPlacement& space : kSpaces)
            for (Generator make : kGenerators)
                for (int g = 0; g < goods.GetSize(); ++g)
                    for (std::uint8_t o = 0; o < 2; ++o)
                        for (std::uint32_t d = 1; d <= 3; ++d)
                        {
                            const CWallPattern p = make(space, goods, g, o, d, 0.0, nullptr);
                            if (p.type == 0)
                                continue;
                            CPlacedBlockArray blocks;
                            CPlacementArray spaces;
                            p.Materialize(blocks, spaces, goods, space);
                            ASSERT_TRUE(PlanIsValidInSpace(space, blocks, spaces))
                                << "axis " << static_cast<int>(axis) << ", line " << g << ", orientation "
                                << int(o) << ", depth " << d << ": " << Describe(p);
                        }
    }
}

TEST(WallFloatingBlock, ChooserAndSearchPlaceNoFloatingBlock)
{
    const CContainerData container = MakeContainer(12000, 2350, 2380);
    for (Free axis : {Free::X, Free::Y, Free::Both})
    {
        const CGoodsQtyArray goods = Goods(axis);
        for (const CPlacement& space : kSpaces)
            for (int level = 1; level <= 5; ++level)
            {
                SCOPED_TRACE("axis " + std::to_string(static_cast<int>(axis)) + ", level " + std::to_string(level));
                for (int g = 0; g < goods.GetSize(); ++g)
                    for (std::uint32_t d = 1; d <= 3; ++d)
                    {
                        const CWallPattern p = BestWallPattern(space, goods, g, 0, d, Level(level));
                        if (p.type == 0)
                            continue;
                        CPlacedBlockArray blocks;
                        CPlacementArray spaces;
                        p.Materialize(blocks, spaces, goods, space);
                        ASSERT_TRUE(PlanIsValidInSpace(space, blocks, spaces)) << Describe(p);
                    }
                CPlacedBlockArray blocks;
                CPlacementArray spaces;
                FillSpaceWithWalls(space, container, goods, blocks, spaces, Level(level));
                EXPECT_GT(blocks.GetSize(), 0);
                ASSERT_TRUE(PlanIsValidInSpace(space, blocks, spaces));
                EXPECT_TRUE(WithinCounts(blocks, goods));
            }
    }
}
