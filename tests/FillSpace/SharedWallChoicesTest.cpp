#include <cstdint>

#include <gtest/gtest.h>

#include "Element/FillSpace/AxisSwap.h"
#include "Element/FillSpace/SharedWallChoices.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallSearch.h"
#include "WallFixtures.h"

// A search shares the greedy step's walls between its branches. A shared wall must be exactly the
// one the step would choose on its own, wherever the space stands, and never one chosen for other
// goods, counts or sizes.
using namespace wallfx;

namespace
{
const CContainerData kContainer = MakeContainer(12000, 2350, 2380);

struct Step
{
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    std::uint64_t chooserCalls = 0;
};

Step BestWall(const CPlacement& space, const CGoodsQtyArray& goods, int level)
{
    Step step;
    const std::uint64_t before = WallChooserCallCount();
    BestSingleWall(space, goods, kContainer, step.blocks, step.spaces, Level(level));
    step.chooserCalls = WallChooserCallCount() - before;
    return step;
}

CGoodsQtyArray TwoLines(std::uint32_t first, std::uint32_t second)
{
    Carton tall{600, 400, 500, kOnlyA};  // turned about the vertical, it stands only in B
    tall.support = 0.8;
    return MakeLines({{tall, first}, {Carton{500, 300, 250, kAll}, second}});
}

TEST(SharedWallChoices, SharedWallIsTheOneChosenAlone)
{
    const CGoodsQtyArray goods = TwoLines(40, 90);
    const CGoodsQtyArray fewer = TwoLines(40, 89);
    CGoodsQtyArray turned = goods;  // the same IDs, the goods turned about the vertical
    SwapGoodsListXY(turned);
    struct Case
    {
        const char* name;
        CPlacement space;
        const CGoodsQtyArray* goods;
    };
    // Each case after the first meets a space that one before it shares something with.
    const Case cases[] = {
        {"first", MakeSpace(2400, 2400, 1500), &goods},
        {"moved", MakeSpace(2400, 2400, 1500, 3000, 0, 880), &goods},
        {"other floor", MakeSpace(2400, 2400, 1500, 3000, 0, 880, 1), &goods},
        {"one box fewer", MakeSpace(2400, 2400, 1500), &fewer},
        {"turned goods", MakeSpace(2400, 2400, 1500), &turned},
        {"shorter", MakeSpace(2300, 2400, 1500), &goods},
    };
    for (const int level : {1, 3, 5})
    {
        CSharedWallChoices shared;
        const CSharedWallChoices::Use use(shared);
        for (const Case& c : cases)
        {
            const Step withShare = BestWall(c.space, *c.goods, level);
            Step alone;
            {
                CSharedWallChoices none;
                const CSharedWallChoices::Use own(none);
                alone = BestWall(c.space, *c.goods, level);
            }
            SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(level));
            EXPECT_GT(alone.blocks.GetSize(), 0);
            EXPECT_TRUE(SameBlocks(withShare.blocks, alone.blocks));
            EXPECT_TRUE(SameSpaces(withShare.spaces, alone.spaces));
            // A shared wall counts the chooser calls it took.
            EXPECT_EQ(withShare.chooserCalls, alone.chooserCalls);
        }
    }
}

TEST(SharedWallChoices, KeysTellApartWhatTheChoiceDependsOn)
{
    CSharedWallChoices shared;
    const CGoodsQtyArray goods = TwoLines(40, 90);
    CGoodsQtyArray turned = goods;
    SwapGoodsListXY(turned);
    const CPlacement space = MakeSpace(2400, 2400, 1500);
    const CSharedWallChoices::Key key = shared.KeyFor(space, goods, Level(3), nullptr);
    EXPECT_EQ(key, shared.KeyFor(MakeSpace(2400, 2400, 1500, 500, 600, 700), goods, Level(3), nullptr));
    EXPECT_NE(key, shared.KeyFor(space, turned, Level(3), nullptr));
    EXPECT_NE(key, shared.KeyFor(space, TwoLines(41, 90), Level(3), nullptr));
    EXPECT_NE(key, shared.KeyFor(space, goods, Level(4), nullptr));
    EXPECT_NE(key, shared.KeyFor(MakeSpace(2400, 2400, 1500, 0, 0, 0, 2), goods, Level(3), nullptr));
    EXPECT_NE(key, shared.KeyFor(MakeSpace(2400, 2400, 1501), goods, Level(3), nullptr));

    // The step keeps its wall under the key of its space and goods.
    CWallPattern wall;
    double volume = 0.0;
    std::uint64_t calls = 0;
    EXPECT_FALSE(shared.Find(key, wall, volume, calls));
    {
        const CSharedWallChoices::Use use(shared);
        BestWall(MakeSpace(2400, 2400, 1500, 100, 0, 0), goods, 3);
    }
    ASSERT_TRUE(shared.Find(key, wall, volume, calls));
    EXPECT_NE(wall.type, 0);
    EXPECT_EQ(volume, wall.GetLoadedVolume(goods));
    EXPECT_GT(calls, 0u);
    EXPECT_FALSE(shared.Find(shared.KeyFor(space, turned, Level(3), nullptr), wall, volume, calls));
}
}  // namespace
