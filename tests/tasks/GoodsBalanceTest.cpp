/*
 * Tests functions that compare a list of goods entries with placed blocks: TakeBlocksOff subtracts
 * placed boxes from the entries, CoversPlan and LoadsExactly compare totals per goods summed over
 * all of its entries, and WithoutEmptyEntries drops entries of zero boxes. GoodsA and GoodsB are
 * function statics, so each call returns the same object and ID.
 */
#include <gtest/gtest.h>

#include "ComputeFixtures.h"
#include "tasks/GoodsBalance.h"

namespace
{
const CBoxData& GoodsA()
{
    static const CBoxData goods = Carton("甲", 100, 100, 100);
    return goods;
}
const CBoxData& GoodsB()
{
    static const CBoxData goods = Carton("乙", 200, 100, 100);
    return goods;
}

// GoodsA on two entries (6 and 6), GoodsB on one (3).
CGoodsQtyArray SplitGoods()
{
    CGoodsQtyArray goods;
    goods.Add(CGoodsQty(GoodsA(), 6, 1));
    goods.Add(CGoodsQty(GoodsB(), 3, 0));
    goods.Add(CGoodsQty(GoodsA(), 6, 0));
    return goods;
}

// A count of zero adds no block, so Blocks(12, 0) holds only a GoodsA row.
CPlacedBlockArray Blocks(std::uint32_t a, std::uint32_t b)
{
    CPlacedBlockArray blocks;
    if (a > 0)
        blocks.Add(Row(GoodsA(), a));
    if (b > 0)
        blocks.Add(Row(GoodsB(), b));
    return blocks;
}
}  // namespace

TEST(GoodsBalance, BoxesBeyondTheFirstEntryComeOffTheLaterOnes)
{
    CGoodsQtyArray goods = SplitGoods();
    // Of the 8 GoodsA, 6 empty the first A entry, which drops out, and 2 leave 4 on the later one;
    // the 1 GoodsB leaves 2.
    TakeBlocksOff(goods, Blocks(8, 1));
    ASSERT_EQ(goods.GetSize(), 2);
    EXPECT_EQ(goods[0].goods.ID, GoodsB().ID);
    EXPECT_EQ(goods[0].count, 2u);
    EXPECT_EQ(goods[1].goods.ID, GoodsA().ID);
    EXPECT_EQ(goods[1].count, 4u);
    EXPECT_EQ(goods[1].spaceOrder, 0u);

    // More than asked: the list runs out, nothing wraps.
    TakeBlocksOff(goods, Blocks(50, 50));
    EXPECT_EQ(goods.GetSize(), 0);
}

TEST(GoodsBalance, CoverAndExactLoadCountEachGoodsOverAllItsEntries)
{
    struct Case
    {
        std::uint32_t a;
        std::uint32_t b;
        bool covers;
        bool exact;
    };
    // GoodsA asks 12 in all (6 + 6) and GoodsB 3: {12,3} matches exactly, {8,3} stays within,
    // {13,3} exceeds A, and {12,0} and {0,0} cover without being exact.
    const Case cases[] = {
        {12, 3, true, true}, {8, 3, true, false}, {13, 3, false, false}, {12, 0, true, false}, {0, 0, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CoversPlan(SplitGoods(), Blocks(c.a, c.b)), c.covers) << c.a << " " << c.b;
        EXPECT_EQ(LoadsExactly(SplitGoods(), Blocks(c.a, c.b)), c.exact) << c.a << " " << c.b;
    }
    // A goods the list lacks is neither covered nor loaded exactly; an entry of no boxes asks
    // for nothing.
    CGoodsQtyArray onlyA;
    onlyA.Add(CGoodsQty(GoodsA(), 2, 0));
    onlyA.Add(CGoodsQty(GoodsB(), 0, 0));
    EXPECT_FALSE(CoversPlan(onlyA, Blocks(2, 1)));
    EXPECT_FALSE(LoadsExactly(onlyA, Blocks(2, 1)));
    EXPECT_TRUE(LoadsExactly(onlyA, Blocks(2, 0)));
    EXPECT_EQ(WithoutEmptyEntries(onlyA).GetSize(), 1);
}
