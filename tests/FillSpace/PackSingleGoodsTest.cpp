/*
 * Tests for PackSingleGoods and PackSingleGoodsWrapper, which pack copies of one goods record into
 * a container and write the placed blocks and the free spaces left over. Each call's outputs are
 * checked with PlanIsValid. The tests also cover the return codes, whether the output lists are
 * cleared, kept or replaced, how the compute level decides whether spaces are written, that every
 * block shares the caller's goods, that repeated runs give the same result, and what happens on
 * degenerate input.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/PackSingleGoods.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "SingleGoodsRecords.h"
#include "support/PlanChecker.h"

namespace
{
using namespace singletest;

// Inner size 5898 x 2352 x 2393. Goods of 2400 on every side cannot fit here: whichever way they
// turn, one 2400 side lies across the 2352 width.
const CContainerData k20ft = MakeContainer(5898, 2352, 2393);

// Output lists that start with one block and one space, so a test can tell whether a call cleared
// them, replaced them or left them as they were.
struct Filled
{
    Filled()
    {
        blocks.Add(CPlacedBlock(MakeGoods(10, 10, 10), A, 1, 1, 1, CPoint3D(1, 2, 3)));
        spaces.AddNonEmpty(CPlacement(5, 6, 7, 8, 9, 10, 0));
    }
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
};

// The defaults are a block limit of -1 and compute level 5. Settings(-1, level) elsewhere
// reproduces them apart from the level.
TEST(PackSingleGoodsTest, DefaultSettingsHaveNoBlockLimitAndTheTopLevel)
{
    const CAlgoSettings settings;
    EXPECT_EQ(settings.MaxBlockSingleBox, -1);
    EXPECT_EQ(settings.ComputeLevel, 5);
}

TEST(PackSingleGoodsTest, TooLargeGoodsEmptyTheOutputsButTheWrapperKeepsThem)
{
    const CBoxData huge = MakeGoods(2400, 2400, 2400);
    Filled single;
    // On goods that cannot fit, PackSingleGoods still returns 1 but clears both lists. The wrapper
    // below returns 0 and leaves the caller's lists as they were.
    EXPECT_EQ(PackSingleGoods(huge, k20ft, single.blocks, single.spaces, CAlgoSettings()), 1);
    EXPECT_TRUE(single.blocks.IsEmpty());
    EXPECT_TRUE(single.spaces.IsEmpty());

    Filled wrapped;
    EXPECT_EQ(PackSingleGoodsWrapper(huge, k20ft, wrapped.blocks, wrapped.spaces, CAlgoSettings()), 0);
    EXPECT_EQ(wrapped.blocks.GetSize(), 1);
    EXPECT_EQ(wrapped.spaces.GetSize(), 1);

    // Goods that fit replace what the lists held.
    const CBoxData carton = MakeGoods(600, 400, 300);
    EXPECT_EQ(PackSingleGoodsWrapper(carton, k20ft, wrapped.blocks, wrapped.spaces, CAlgoSettings()), 1);
    EXPECT_TRUE(PlanIsValid(k20ft, wrapped.blocks, wrapped.spaces));
    // More than one carton here shows the prefilled single-carton block was replaced, not kept.
    EXPECT_GT(wrapped.blocks.GetBoxCount(), 1);
}

TEST(PackSingleGoodsTest, SpacesOnlyAboveLevelThree)
{
    const CBoxData carton = MakeGoods(600, 400, 300);
    CPlacedBlockArray reference;
    for (std::int32_t level = 1; level <= 5; ++level)
    {
        Filled out;
        // The first argument of Settings is MaxBlockSingleBox and the second is ComputeLevel, as
        // the bad-input cases show.
        EXPECT_EQ(PackSingleGoods(carton, k20ft, out.blocks, out.spaces, Settings(-1, level)), 1);
        EXPECT_TRUE(PlanIsValid(k20ft, out.blocks, out.spaces)) << "level " << level;
        EXPECT_GT(out.blocks.GetBoxCount(), 1) << "level " << level;
        // Only levels 4 and 5 report free spaces. Levels 1 to 3 leave the space list empty while
        // still placing cartons.
        EXPECT_EQ(out.spaces.IsEmpty(), level <= 3) << "level " << level;
    }
}

TEST(PackSingleGoodsTest, BlocksShareTheCallersGoods)
{
    CBoxData carton = MakeGoods(455, 330, 260);
    carton.NAME = "carton";
    carton.SUPPORT_PCT_LENGTH = carton.SUPPORT_PCT_WIDTH = carton.SUPPORT_PCT_HEIGHT = 0.7;
    carton.GetOrient(C).MAX_PLACE_DEEP = 3;  // swapped in the turned try: must come back unswapped
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    PackSingleGoods(carton, k20ft, blocks, spaces, CAlgoSettings());
    ASSERT_GT(blocks.GetSize(), 1);
    EXPECT_TRUE(PlanIsValid(k20ft, blocks, spaces));
    for (const CPlacedBlock& b : blocks)
    {
        EXPECT_TRUE(b.GetGoods() == carton);
        // All blocks point to one goods object, so a single shared copy serves the whole plan.
        EXPECT_EQ(b.GetSharedGoods().get(), blocks[0].GetSharedGoods().get());
    }
}

TEST(PackSingleGoodsTest, RepeatedCallsGiveIdenticalResults)
{
    const CContainerData container = MakeContainer(12032, 2352, 2698);
    for (std::int32_t level : {3, 5})
    {
        const CBoxData carton = MakeGoods(530, 370, 290, Bit(A) | Bit(B));
        CPlacedBlockArray first;
        CPlacementArray firstSpaces;
        // Mask Bit(A) | Bit(B) allows two orientations. A block limit of 4 is passed, so the limit
        // is exercised as well.
        PackSingleGoods(carton, container, first, firstSpaces, Settings(4, level));
        CPlacedBlockArray again;
        CPlacementArray againSpaces;
        PackSingleGoods(carton, container, again, againSpaces, Settings(4, level));
        // Blocks are compared with ==, so this needs the same order and the same positions, not
        // just the same count.
        ASSERT_EQ(again.GetSize(), first.GetSize());
        for (int k = 0; k < first.GetSize(); ++k)
            EXPECT_TRUE(again[k] == first[k]) << "level " << level << " block " << k;
        ASSERT_EQ(againSpaces.GetSize(), firstSpaces.GetSize());
        for (int k = 0; k < firstSpaces.GetSize(); ++k)
            EXPECT_EQ(againSpaces[k], firstSpaces[k]) << "level " << level << " space " << k;
    }
}

TEST(PackSingleGoodsTest, BadInputPlacesNothingWhereNothingMayGo)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CBoxData carton = MakeGoods(600, 400, 300);
    const CContainerData c40 = MakeContainer(12032, 2352, 2393);
    struct Case
    {
        const char* what;
        CBoxData goods;
        CContainerData container;
        CAlgoSettings settings;
        bool placesNothing;
    };
    // Zero, negative, NaN or infinite sizes, goods that fit no allowed orientation, an empty
    // orientation mask, and block limits 0 or -2 all place nothing. Compute levels outside 1 to 5
    // still give a packed plan.
    const Case cases[] = {
        {"LOAD length 0", MakeGoods(0, 400, 300), k20ft, CAlgoSettings(), true},
        {"LOAD width negative", MakeGoods(600, -400, 300), k20ft, CAlgoSettings(), true},
        {"LOAD height NaN", MakeGoods(600, 400, nan), k20ft, CAlgoSettings(), true},
        {"LOAD length infinite", MakeGoods(inf, 400, 300), k20ft, CAlgoSettings(), true},
        {"container length 0", carton, MakeContainer(0, 2352, 2393), CAlgoSettings(), true},
        {"container width negative", carton, MakeContainer(5898, -2352, 2393), CAlgoSettings(), true},
        {"container height NaN", carton, MakeContainer(5898, 2352, nan), CAlgoSettings(), true},
        {"container length infinite", carton, MakeContainer(inf, 2352, 2393), CAlgoSettings(), true},
        {"larger than the container every way", MakeGoods(6000, 2400, 2400), k20ft, CAlgoSettings(), true},
        {"too long in every allowed orientation", MakeGoods(2400, 100, 100, Bit(A) | Bit(C)), MakeContainer(2000, 2352, 2393),
         CAlgoSettings(), true},
        {"no allowed orientation", MakeGoods(600, 400, 300, 0), k20ft, CAlgoSettings(), true},
        {"MaxBlockSingleBox 0", carton, k20ft, Settings(0, 5), true},
        {"MaxBlockSingleBox -2", carton, k20ft, Settings(-2, 5), true},
        {"ComputeLevel 0", carton, k20ft, Settings(-1, 0), false},
        {"ComputeLevel 6", carton, k20ft, Settings(-1, 6), false},
        {"ComputeLevel -1", carton, k20ft, Settings(-1, -1), false},
        {"1 mm cartons in a 12 m container", MakeGoods(1, 1, 1), c40, CAlgoSettings(), true},
    };
    for (const Case& c : cases)
    {
        Filled out;
        // Every case returns 1, even when nothing is placed, and its output must still pass the
        // checker.
        EXPECT_EQ(PackSingleGoods(c.goods, c.container, out.blocks, out.spaces, c.settings), 1) << c.what;
        EXPECT_TRUE(PlanIsValid(c.container, out.blocks, out.spaces)) << c.what;
        if (c.placesNothing)
        {
            EXPECT_TRUE(out.blocks.IsEmpty()) << c.what;
            EXPECT_TRUE(out.spaces.IsEmpty()) << c.what;
        }
        else
        {
            EXPECT_GT(out.blocks.GetBoxCount(), 0) << c.what;
        }
    }
}

} // namespace
