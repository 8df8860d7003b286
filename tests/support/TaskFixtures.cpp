/*
 * Builds fully filled task records and compares stored task data field by field with gtest. The
 * Make functions and Limit set values that differ from defaults, so a round trip through a task
 * file shows a lost field; MakeResult adds two fixed free spaces. The Expect functions check sizes
 * with ASSERT, which ends only that helper on a mismatch, then compare each element with EXPECT so
 * every differing member is reported.
 */
#include "support/TaskFixtures.h"

CBoxData MakeFullGoods(const std::string& name, double l, double w, double h)
{
    CBoxData goods;
    // Fields set below overwrite whatever InitNew filled; the rest keep its values.
    CBoxData::InitNew(goods);
    goods.NAME = name;
    goods.DESCRIPTION = "说明 " + name;
    goods.LOAD_LENGTH = l;
    goods.LOAD_WIDTH = w;
    goods.LOAD_HEIGHT = h;
    // REAL sizes are smaller than LOAD by a different amount per axis, so swapped axes show: for
    // 100, 200, 300 the real sizes are 99, 198, 297.
    goods.REAL_LENGTH = l - 1;
    goods.REAL_WIDTH = w - 2;
    goods.REAL_HEIGHT = h - 3;
    goods.NET_WEIGHT = 1234.5;
    goods.GROSS_WEIGHT = 1300.25;
    goods.PRICE = 9.75;
    goods.PCS_COUNT = 6;
    goods.STACK_CLASS = 3;
    // Three different orientation slots each get one changed field, so a mix-up between
    // orientation entries shows.
    goods.ORIENT[2].ALLOW = 0;
    goods.ORIENT[4].MAX_PLACE_VERT = 4;
    goods.ORIENT[5].SUPPORT_STACK_CLASS = 2;
    goods.R_D_2 = -7;
    goods.R_S_3 = "备注";
    return goods;
}

CContainerData MakeContainer(const std::string& name, double l, double w, double h)
{
    CContainerData container;
    CContainerData::InitNew(container);
    container.NAME = name;
    container.DESCRIPTION = "集装箱 " + name;
    container.REAL_L = l;
    container.REAL_W = w;
    container.REAL_H = h;
    // Corner sizes of 100, 200 and 300 differ per axis, so a swapped corner field shows.
    container.CONNER_L = 100;
    container.CONNER_W = 200;
    container.CONNER_H = 300;
    container.DOOR_W = 2300;
    container.COST = 1500.5;
    return container;
}

CGoodsSet MakeSet(const std::string& name, const std::vector<std::pair<CBoxData, std::int32_t>>& members)
{
    CGoodsSet set;
    set.SET_NAME = name;
    set.SET_DESCRIPTION = "成套 " + name;
    // Each pair adds one member with its amount, in the vector's order.
    for (const auto& [goods, amount] : members)
        set.AddBox(goods, amount);
    return set;
}

CContainerLimit Limit(const CContainerData& container, std::int32_t countLimit)
{
    CContainerLimit limit;
    limit.id = CGuid::New();
    limit.container = container;
    limit.countLimit = countLimit;
    return limit;
}

CPlacedBlock Block(const CBoxData& goods, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, double x, double y,
                   double z)
{
    // Orientation is fixed at 1; only the goods, counts and position vary.
    return CPlacedBlock(goods, 1, nx, ny, nz, CPoint3D(x, y, z));
}

CLoadResult MakeResult(const CContainerData& container, const std::vector<CPlacedBlock>& blocks)
{
    CLoadResult result;
    result.container = container;
    for (const CPlacedBlock& block : blocks)
        result.placedBlocks.Add(block);
    // Two fixed spaces, one with fractional values, so a value stored with lost precision shows in
    // ExpectSameResults.
    result.freeSpaces.AddNonEmpty(CPlacement(100, 200, 300, 10, 20, 30, 0));
    result.freeSpaces.AddNonEmpty(CPlacement(1.5, 2.5, 3.5, 4, 5, 6, 0));
    return result;
}

void ExpectSameSet(const CGoodsSet& expected, const CGoodsSet& actual)
{
    EXPECT_TRUE(actual.SET_ID == expected.SET_ID);
    EXPECT_EQ(actual.SET_NAME, expected.SET_NAME);
    EXPECT_EQ(actual.SET_DESCRIPTION, expected.SET_DESCRIPTION);
    EXPECT_TRUE(actual.BASE_ID == expected.BASE_ID);
    // ASSERT_EQ returns from this helper only, so a size mismatch skips the per-member loop that
    // would index past the shorter array.
    ASSERT_EQ(actual.GetBoxCount(), expected.GetBoxCount());
    ASSERT_EQ(actual.amounts.GetSize(), expected.amounts.GetSize());
    for (int i = 0; i < expected.GetBoxCount(); ++i)
    {
        EXPECT_TRUE(actual.GetBoxAt(i) == expected.GetBoxAt(i)) << "member " << i;
        EXPECT_EQ(actual.amounts[i], expected.amounts[i]) << "member " << i;
    }
}

void ExpectSameLines(const CTaskGoodsArray& expected, const CTaskGoodsArray& actual)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < expected.GetSize(); ++i)
    {
        // SCOPED_TRACE tags every failure in this iteration with the line index.
        SCOPED_TRACE("goods line " + std::to_string(i));
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].quantity, expected[i].quantity);
        EXPECT_EQ(actual[i].spaceOrder, expected[i].spaceOrder);
        // Only the payload matching the line's kind is compared; the other member is ignored.
        if (expected[i].kind == CTaskGoods::kGoodsLine)
        {
            EXPECT_TRUE(actual[i].goods == expected[i].goods);
        }
        if (expected[i].kind == CTaskGoods::kSetLine)
            ExpectSameSet(expected[i].set, actual[i].set);
    }
}

void ExpectSameContainers(const CContainerArray& expected, const CContainerArray& actual)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < expected.GetSize(); ++i)
        EXPECT_TRUE(actual[i] == expected[i]) << "container " << i;
}

void ExpectSameLimits(const CContainerLimitArray& expected, const CContainerLimitArray& actual)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < expected.GetSize(); ++i)
    {
        EXPECT_TRUE(actual[i].id == expected[i].id) << "type " << i;
        EXPECT_TRUE(actual[i].container == expected[i].container) << "type " << i;
        EXPECT_EQ(actual[i].countLimit, expected[i].countLimit) << "type " << i;
    }
}

void ExpectSameResults(const CResultArray& expected, const CResultArray& actual)
{
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < expected.GetSize(); ++i)
    {
        SCOPED_TRACE("result " + std::to_string(i));
        EXPECT_TRUE(actual[i].container == expected[i].container);
        ASSERT_EQ(actual[i].placedBlocks.GetSize(), expected[i].placedBlocks.GetSize());
        for (int b = 0; b < expected[i].placedBlocks.GetSize(); ++b)
            EXPECT_TRUE(actual[i].placedBlocks[b] == expected[i].placedBlocks[b]) << "block " << b;
        ASSERT_EQ(actual[i].freeSpaces.GetSize(), expected[i].freeSpaces.GetSize());
        for (int s = 0; s < expected[i].freeSpaces.GetSize(); ++s)
        {
            const CPlacement& a = actual[i].freeSpaces[s];
            const CPlacement& e = expected[i].freeSpaces[s];
            // Only origin, L, W and H are compared, with exact equality.
            EXPECT_TRUE(a.origin == e.origin && a.L == e.L && a.W == e.W && a.H == e.H) << "free space " << s;
        }
    }
}
