/*
 * Tests the functions that exchange the x and y axes of packing records: placed blocks, goods
 * orientation rules, free spaces, containers, and lists of each. A block turns to the orientation
 * paired with its own, with nx and ny exchanged and its position's x and y exchanged, so it covers
 * the same room seen in the turned frame. Goods exchange the rules of paired orientations and the
 * deep and horizontal limits, but keep their sizes and support fractions. Each swap applied twice
 * restores the record, and list swaps match swapping each element.
 */
#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AxisSwap.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

namespace
{
// Load and real sizes are set equal, so checks hold whichever size set a function reads.
CBoxData Goods(double l, double w, double h)
{
    CBoxData goods;
    goods.LOAD_LENGTH = l;
    goods.LOAD_WIDTH = w;
    goods.LOAD_HEIGHT = h;
    goods.REAL_LENGTH = l;
    goods.REAL_WIDTH = w;
    goods.REAL_HEIGHT = h;
    return goods;
}

// Every orientation rule different, so that a rule moved to the wrong place shows.
CBoxData DistinctGoods()
{
    // Each orientation's values are offset by its code, and the deep, horizontal and vertical
    // limits differ from each other. A swap that moves a rule to the wrong orientation, or
    // exchanges the wrong limits, therefore changes the result.
    CBoxData goods = Goods(500, 400, 300);
    goods.NAME = "carton";
    goods.STACK_CLASS = 4;
    goods.SUPPORT_PCT_LENGTH = 0.6;
    goods.SUPPORT_PCT_WIDTH = 0.7;
    goods.SUPPORT_PCT_HEIGHT = 0.8;
    for (int o = 0; o < 6; ++o)
    {
        CBoxOrient& rule = goods.ORIENT[o];
        rule.ALLOW = o % 3;
        rule.SUPPORT_STACK_CLASS = static_cast<std::uint8_t>(10 + o);
        rule.MAX_PLACE_DEEP = 100 + o;
        rule.MAX_PLACE_HORZ = 200 + o;
        rule.MAX_PLACE_VERT = 300 + o;
        rule.BOTTOM = static_cast<std::uint8_t>(o);
        rule.TOP = static_cast<std::uint8_t>(o + 1);
        rule.HEAD = static_cast<std::uint8_t>(o + 2);
        rule.TAIL = static_cast<std::uint8_t>(o + 3);
    }
    return goods;
}

TEST(AxisSwap, BlockTurnsToItsPairedOrientation)
{
    // With 500 x 400 x 300 goods in orientation 0, x is 2*500 = 1000 and y is 3*400 = 1200. After
    // the swap, orientation 1 gives x 1200 and y 1000, and z is unchanged.
    CPlacedBlock block(Goods(500, 400, 300), 0, 2, 3, 4, CPoint3D(1000, 200, 0));
    EXPECT_EQ(block.GetLoadSizeX(), 1000);
    EXPECT_EQ(block.GetLoadSizeY(), 1200);
    const double z = block.GetLoadSizeZ();
    SwapBlockXY(block);
    EXPECT_EQ(block.orient, 1);
    EXPECT_EQ(block.nx, 3u);
    EXPECT_EQ(block.ny, 2u);
    EXPECT_EQ(block.nz, 4u);
    EXPECT_EQ(block.position, CPoint3D(200, 1000, 0));
    EXPECT_EQ(block.GetLoadSizeX(), 1200);
    EXPECT_EQ(block.GetLoadSizeY(), 1000);
    EXPECT_EQ(block.GetLoadSizeZ(), z);
}

TEST(AxisSwap, GoodsAllowingOnlyAAllowOnlyBWithLimitsExchanged)
{
    CBoxData goods = Goods(500, 400, 300);
    for (CBoxOrient& rule : goods.ORIENT)
        rule.ALLOW = 0;
    // Only orientation 0 is allowed, and its deep limit (7) and horizontal limit (3) differ so
    // that their exchange shows.
    goods.ORIENT[0].ALLOW = 1;
    goods.ORIENT[0].MAX_PLACE_DEEP = 7;
    goods.ORIENT[0].MAX_PLACE_HORZ = 3;
    goods.ORIENT[0].MAX_PLACE_VERT = 5;
    goods.ORIENT[0].SUPPORT_STACK_CLASS = 6;
    SwapGoodsXY(goods);
    for (int o = 0; o < 6; ++o)
        EXPECT_EQ(goods.GetAllow(static_cast<std::uint8_t>(o)) != 0, o == 1) << "orientation " << o;
    // The rule has moved to orientation 1 with deep and horizontal swapped, while the vertical
    // limit and support stack class are unchanged.
    EXPECT_EQ(goods.ORIENT[1].MAX_PLACE_DEEP, 3);
    EXPECT_EQ(goods.ORIENT[1].MAX_PLACE_HORZ, 7);
    EXPECT_EQ(goods.ORIENT[1].MAX_PLACE_VERT, 5);
    EXPECT_EQ(goods.ORIENT[1].SUPPORT_STACK_CLASS, 6);
    // Sizes and support fractions belong to the carton, not the frame.
    EXPECT_EQ(goods.LOAD_LENGTH, 500);
    EXPECT_EQ(goods.SUPPORT_PCT_LENGTH, 1.0);
}

TEST(AxisSwap, TurnedBlockStandsInTheSameRoom)
{
    // In the turned frame a block's far corner is the unturned one with x and y exchanged, for
    // every orientation: the goods' rules follow the orientation codes.
    for (std::uint8_t o = 0; o < 6; ++o)
    {
        CPlacedBlock block(DistinctGoods(), o, 2, 3, 4, CPoint3D(10, 20, 30));
        const double farX = block.GetLoadFarX();
        const double farY = block.GetLoadFarY();
        const double farZ = block.GetLoadFarZ();
        // The deep limit is taken before the turn and must reappear as the horizontal limit of the
        // block's new orientation.
        const std::int32_t limitX = block.GetGoods().GetMaxPlaceDeep(o);
        SwapBlockXY(block);
        EXPECT_EQ(block.GetLoadFarX(), farY) << "orientation " << int(o);
        EXPECT_EQ(block.GetLoadFarY(), farX) << "orientation " << int(o);
        EXPECT_EQ(block.GetLoadFarZ(), farZ) << "orientation " << int(o);
        EXPECT_EQ(block.GetGoods().GetMaxPlaceHorz(block.orient), limitX) << "orientation " << int(o);
    }
}

TEST(AxisSwap, SpaceAndContainer)
{
    // The swap exchanges L with W and origin x with y, and keeps H, z and floor class 3.
    CPlacement space(3000, 2350, 1380, 0, 500, 1000, 3);
    SwapSpaceXY(space);
    EXPECT_EQ(space, CPlacement(2350, 3000, 1380, 500, 0, 1000, 3));

    CContainerData container;
    container.REAL_L = 12000;
    container.REAL_W = 2350;
    container.REAL_H = 2380;
    SwapContainerXY(container);
    EXPECT_EQ(container.REAL_L, 2350);
    EXPECT_EQ(container.REAL_W, 12000);
    EXPECT_EQ(container.REAL_H, 2380);
}

TEST(AxisSwap, EverySwapTwiceGivesTheRecordBack)
{
    const CBoxData goods = DistinctGoods();

    // One swap must change the orientation 2 rule because its deep limit (102) and horizontal
    // limit (202) differ. The second swap restores it.
    CBoxOrient rule = goods.ORIENT[2];
    SwapOrientLimitsXY(rule);
    EXPECT_NE(rule, goods.ORIENT[2]);
    SwapOrientLimitsXY(rule);
    EXPECT_EQ(rule, goods.ORIENT[2]);

    CBoxData turned = goods;
    SwapGoodsXY(turned);
    EXPECT_NE(turned, goods);
    SwapGoodsXY(turned);
    EXPECT_EQ(turned, goods);

    for (std::uint8_t o = 0; o < 6; ++o)
    {
        const CPlacedBlock block(goods, o, 2, 3, 4, CPoint3D(10, 20, 30));
        CPlacedBlock copy = block;
        SwapBlockXY(copy);
        EXPECT_FALSE(copy == block);
        SwapBlockXY(copy);
        EXPECT_TRUE(copy == block) << "orientation " << int(o);
    }

    const CPlacement space(3000, 2350, 1380, 0, 500, 1000, 3);
    CPlacement spaceCopy = space;
    SwapSpaceXY(spaceCopy);
    SwapSpaceXY(spaceCopy);
    EXPECT_EQ(spaceCopy, space);

    CContainerData container;
    container.REAL_L = 12000;
    container.REAL_W = 2350;
    container.REAL_H = 2380;
    CContainerData containerCopy = container;
    SwapContainerXY(containerCopy);
    SwapContainerXY(containerCopy);
    EXPECT_EQ(containerCopy, container);
}

TEST(AxisSwap, ListsTurnEveryElementAndBack)
{
    const CBoxData goods = DistinctGoods();
    CPlacedBlockArray blocks;
    blocks.Add(CPlacedBlock(goods, 0, 1, 2, 3, CPoint3D(0, 0, 0)));
    blocks.Add(CPlacedBlock(Goods(300, 200, 100), 3, 4, 5, 6, CPoint3D(7, 8, 9)));
    CPlacedBlockArray blocksCopy = blocks;
    // Swapping a whole list must give, element by element, the same result as swapping each block
    // alone.
    SwapBlocksXY(blocksCopy);
    for (int i = 0; i < blocks.GetSize(); ++i)
    {
        CPlacedBlock single = blocks[i];
        SwapBlockXY(single);
        EXPECT_TRUE(blocksCopy[i] == single) << "block " << i;
    }
    SwapBlocksXY(blocksCopy);
    for (int i = 0; i < blocks.GetSize(); ++i)
        EXPECT_TRUE(blocksCopy[i] == blocks[i]) << "block " << i;

    CPlacementArray spaces;
    spaces.Add(CPlacement(1, 2, 3, 4, 5, 6, 1));
    spaces.Add(CPlacement(7, 8, 9, 10, 11, 12, 2));
    CPlacementArray spacesCopy = spaces;
    SwapSpacesXY(spacesCopy);
    // (7, 8, 9, 10, 11, 12) becomes (8, 7, 9, 11, 10, 12): sizes and origin each exchange their
    // first two values.
    EXPECT_EQ(spacesCopy[1], CPlacement(8, 7, 9, 11, 10, 12, 2));
    SwapSpacesXY(spacesCopy);
    for (int i = 0; i < spaces.GetSize(); ++i)
        EXPECT_EQ(spacesCopy[i], spaces[i]);

    CGoodsQtyArray list;
    list.Add(CGoodsQty(goods, 5, 1));
    list.Add(CGoodsQty(Goods(300, 200, 100), 6, 0));
    CGoodsQtyArray listCopy = list;
    // Only the goods turn: count and space order pass through unchanged.
    SwapGoodsListXY(listCopy);
    CBoxData turned = goods;
    SwapGoodsXY(turned);
    EXPECT_EQ(listCopy[0].goods, turned);
    EXPECT_EQ(listCopy[0].count, 5u);
    SwapGoodsListXY(listCopy);
    for (int i = 0; i < list.GetSize(); ++i)
    {
        EXPECT_EQ(listCopy[i].goods, list[i].goods);
        EXPECT_EQ(listCopy[i].count, list[i].count);
        EXPECT_EQ(listCopy[i].spaceOrder, list[i].spaceOrder);
    }
}

TEST(AxisSwap, BlocksSharingGoodsStillShareAfterTheTurn)
{
    CPlacedBlock first(DistinctGoods(), 0, 1, 1, 1, CPoint3D(0, 0, 0));
    // The second block is built on the first block's shared goods, so both hold one goods record.
    CPlacedBlock second(first.GetSharedGoods(), 2, 1, 1, 1, CPoint3D(100, 0, 0));
    CPlacedBlockArray blocks;
    blocks.Add(first);
    blocks.Add(second);
    SwapBlocksXY(blocks);
    // After the list swap the two blocks still return equal shared goods.
    EXPECT_EQ(blocks[0].GetSharedGoods(), blocks[1].GetSharedGoods());
    // The original record is untouched: other holders still see the unturned goods.
    EXPECT_EQ(first.GetGoods(), DistinctGoods());
}
}  // namespace
