/*
 * Tests CGoodsQty, a goods record paired with a count and a space order, and CGoodsQtyArray, whose
 * methods add, remove, subtract, merge and compare these counts per goods. A block from
 * CPlacedBlockArray counts as nx × ny × nz units of its goods, so several blocks of one goods sum
 * into one item. Items match by goods ID, not by name, and each operation acts on the first
 * matching item. The fixture makes three goods with fresh IDs, and Describe renders a list as
 * name:count@spaceOrder so that whole lists compare in one step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Element/GoodsQty.h"
#include "support/ArchiveBytes.h"

namespace
{
// Each call draws a new ID, so two goods made with the same name are still different goods.
CBoxData MakeGoods(const std::string& name)
{
    CBoxData goods;
    goods.ID.Create();
    goods.NAME = name;
    goods.LOAD_LENGTH = 300;
    goods.LOAD_WIDTH = 400;
    goods.LOAD_HEIGHT = 500;
    return goods;
}

// Three goods types shared by the cases below.
struct GoodsQtyList : testing::Test
{
    CBoxData a = MakeGoods("A");
    CBoxData b = MakeGoods("B");
    CBoxData c = MakeGoods("C");

    // Builds a block holding nx × ny × nz units of the goods; the lists below read only its goods
    // and that product.
    CPlacedBlock Block(const CBoxData& goods, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz)
    {
        return CPlacedBlock(goods, 0, nx, ny, nz, CPoint3D());
    }
};

CGoodsQtyArray List(std::initializer_list<CGoodsQty> items)
{
    CGoodsQtyArray list;
    for (const CGoodsQty& item : items)
        list.Add(item);
    return list;
}

// Name, count and space order of every item, in list order.
std::vector<std::string> Describe(const CGoodsQtyArray& list)
{
    std::vector<std::string> out;
    for (const CGoodsQty& item : list)
        out.push_back(item.goods.NAME + ":" + std::to_string(item.count) + "@" + std::to_string(item.spaceOrder));
    return out;
}

using Names = std::vector<std::string>;
}  // namespace

TEST(GoodsQty, StoresCountAndSpaceOrderBeforeTheGoods)
{
    const CGoodsQty defaults;
    EXPECT_EQ(defaults.count, 1u);
    EXPECT_EQ(defaults.spaceOrder, 0u);

    const CGoodsQty item(MakeGoods("A"), 5, 7);
    // Count 5 and then space order 7, four bytes each, come before the goods' own stored bytes.
    std::vector<std::uint8_t> expected = HexBytes("05000000 07000000");
    const std::vector<std::uint8_t> goods = StoredBytes(item.goods);
    expected.insert(expected.end(), goods.begin(), goods.end());
    EXPECT_EQ(StoredBytes(item), expected);

    CGoodsQty loaded;
    LoadBytes(expected, loaded);
    EXPECT_EQ(loaded.count, 5u);
    EXPECT_EQ(loaded.spaceOrder, 7u);
    EXPECT_EQ(loaded.goods, item.goods);
    // Total load volume is count × length × width × height: 5 × 300 × 400 × 500 = 300,000,000.
    EXPECT_EQ(item.GetTotalLoadVolume(), 5.0 * 300 * 400 * 500);
}

TEST_F(GoodsQtyList, AddBlocksSumsPerGoodsAndKeepsTheFirstSpaceOrder)
{
    CGoodsQtyArray list;
    // An empty block array leaves the list empty.
    list.AddBlocks(CPlacedBlockArray(), 4);
    EXPECT_EQ(list.GetSize(), 0);

    CPlacedBlockArray blocks;
    // Two blocks of A give 2×3×1 + 1×1×4 = 10 units, merged into one item that takes space order
    // 4.
    blocks.Add(Block(a, 2, 3, 1));
    blocks.Add(Block(a, 1, 1, 4));
    list.AddBlocks(blocks, 4);
    EXPECT_EQ(Describe(list), (Names{"A:10@4"}));

    CPlacedBlockArray more;
    more.Add(Block(b, 1, 1, 2));
    more.Add(Block(a, 1, 1, 1));
    // A gains 1 unit and keeps space order 4. B is new, so it is appended with this call's space
    // order 9.
    list.AddBlocks(more, 9);
    EXPECT_EQ(Describe(list), (Names{"A:11@4", "B:2@9"}));
    // Built from blocks, the list keeps block order and gives every item the space order passed
    // in.
    EXPECT_EQ(Describe(CGoodsQtyArray(more, 6)), (Names{"B:2@6", "A:1@6"}));
}

TEST_F(GoodsQtyList, MatchesByIdAndActsOnTheFirstItemOfAGoods)
{
    CBoxData renamed = a;
    renamed.NAME = "B";  // same ID as a, name of b
    CGoodsQtyArray list = List({{a, 1, 0}, {b, 1, 0}, {a, 1, 0}});
    CPlacedBlockArray blocks;
    // The five units go to the first A item, matched by ID despite the name B; neither B nor the
    // second A changes.
    blocks.Add(Block(renamed, 5, 1, 1));
    list.AddBlocks(blocks, 0);
    EXPECT_EQ(Describe(list), (Names{"A:6@0", "B:1@0", "A:1@0"}));
}

TEST_F(GoodsQtyList, RemoveBlocksStopsAtZeroAndClosesTheGap)
{
    struct Case
    {
        std::uint32_t countOfB;
        Names expected;
    };
    // The block removes 5 units of B. A count of 5 or 3 ends at zero, so B is removed and C closes
    // the gap; a count of 8 leaves 3.
    const Case cases[] = {
        {5, {"A:1@0", "C:2@0"}},
        {3, {"A:1@0", "C:2@0"}},
        {8, {"A:1@0", "B:3@0", "C:2@0"}},
    };
    for (const Case& k : cases)
    {
        CGoodsQtyArray list = List({{a, 1, 0}, {b, k.countOfB, 0}, {c, 2, 0}});
        CPlacedBlockArray blocks;
        blocks.Add(Block(b, 5, 1, 1));
        blocks.Add(Block(MakeGoods("X"), 1, 1, 1));  // not in the list: skipped
        list.RemoveBlocks(blocks);
        EXPECT_EQ(Describe(list), k.expected) << k.countOfB;
    }

    // A later block of a goods whose item was removed finds nothing.
    CGoodsQtyArray list = List({{a, 2, 0}, {b, 1, 0}});
    CPlacedBlockArray blocks;
    // This block takes A from 2 to 0 and removes it, so the next block of A finds no item and is
    // skipped.
    blocks.Add(Block(a, 2, 1, 1));
    blocks.Add(Block(a, 1, 1, 1));
    list.RemoveBlocks(blocks);
    EXPECT_EQ(Describe(list), (Names{"B:1@0"}));
}

TEST_F(GoodsQtyList, SubtractAndMerge)
{
    CGoodsQtyArray list = List({{a, 4, 1}, {b, 2, 2}, {c, 6, 3}});
    // B goes from 2 to zero and is removed, X is not in the list and is ignored, and C drops from
    // 6 to 5.
    list.Subtract(List({{b, 9, 0}, {MakeGoods("X"), 1, 0}, {c, 1, 0}}));
    EXPECT_EQ(Describe(list), (Names{"A:4@1", "C:5@3"}));

    // Merge adds to a matching item and keeps that item's space order, so C stays at 3; goods not
    // yet present are appended with their own space order.
    list.Merge(List({{c, 2, 7}, {b, 3, 8}}));
    EXPECT_EQ(Describe(list), (Names{"A:4@1", "C:7@3", "B:3@8"}));

    // Subtracting a list from itself removes every item.
    list.Subtract(list);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST_F(GoodsQtyList, ExtractTopGroupComparesSpaceOrdersUnsigned)
{
    struct Case
    {
        std::vector<std::uint32_t> orders;
        Names expected;  // appended to an output that held "C:9@0"
    };
    // The output ends with the list's items of the highest space order, in list order. If that
    // order beats what the output held, the old items are gone; if it equals it, they stay. Beside
    // 1, 2147483648 wins only when compared unsigned, since as a signed value it would be
    // negative.
    const Case cases[] = {
        {{3, 5, 5, 1}, {"B:1@5", "A:1@5"}},  // items A B A B: the middle two, in list order
        {{0, 0}, {"C:9@0", "A:1@0", "B:1@0"}},  // nothing beats 0: appended to what was there
        {{1, 2147483648u}, {"B:1@2147483648"}},
        {{}, {"C:9@0"}},
    };
    const CBoxData* goods[] = {&a, &b, &a, &b};
    for (const Case& k : cases)
    {
        CGoodsQtyArray list;
        for (std::size_t i = 0; i < k.orders.size(); ++i)
            list.Add(CGoodsQty(*goods[i], 1, k.orders[i]));
        CGoodsQtyArray output = List({{c, 9, 0}});
        const Names before = Describe(list);
        list.ExtractTopGroup(output);
        EXPECT_EQ(Describe(output), k.expected);
        // The source list is left unchanged; the top items are copied out.
        EXPECT_EQ(Describe(list), before);
    }
}

TEST_F(GoodsQtyList, CoversAndIsEqual)
{
    const CGoodsQtyArray list = List({{a, 3, 0}, {b, 2, 0}});
    struct Case
    {
        CGoodsQtyArray other;
        bool covers;
        bool equal;
    };
    // Covers holds when, for every goods in the other list, this list has at least that count.
    // IsEqual also needs every count to match and the lengths to agree.
    const Case cases[] = {
        {List({}), true, false},
        {List({{b, 2, 9}, {a, 3, 1}}), true, true},  // order and space orders do not matter
        {List({{a, 3, 0}}), true, false},
        {List({{a, 4, 0}}), false, false},
        {List({{a, 3, 0}, {c, 1, 0}}), false, false},
        {List({{a, 3, 0}, {b, 1, 0}}), true, false},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(list.Covers(k.other), k.covers) << testing::PrintToString(Describe(k.other));
        EXPECT_EQ(list.IsEqual(k.other), k.equal) << testing::PrintToString(Describe(k.other));
    }
    // Different lengths are unequal even when the counts per goods agree.
    EXPECT_FALSE(List({{a, 3, 0}, {b, 2, 0}, {a, 0, 0}}).IsEqual(list));
}

TEST_F(GoodsQtyList, BlockComparisonsSumPerGoods)
{
    // Units per goods: A has 2×1×1 + 1×1×3 = 5, and B has 1.
    CPlacedBlockArray blocks;
    blocks.Add(Block(a, 2, 1, 1));
    blocks.Add(Block(b, 1, 1, 1));
    blocks.Add(Block(a, 1, 1, 3));

    EXPECT_TRUE(List({{b, 1, 0}, {a, 5, 0}}).EqualsBlocks(blocks));
    EXPECT_FALSE(List({{b, 1, 0}, {a, 6, 0}}).EqualsBlocks(blocks));
    EXPECT_TRUE(List({{b, 1, 0}, {a, 6, 0}}).CoversBlocks(blocks));
    EXPECT_FALSE(List({{b, 1, 0}, {a, 4, 0}}).CoversBlocks(blocks));
    EXPECT_FALSE(List({{a, 5, 0}}).CoversBlocks(blocks));
}

TEST_F(GoodsQtyList, TotalCountWrapsAsUnsigned)
{
    EXPECT_EQ(CGoodsQtyArray().GetTotalCount(), 0);
    EXPECT_EQ(List({{a, 3, 0}, {b, 4, 0}}).GetTotalCount(), 7);
    // 0xFFFFFFFF + 2 wraps modulo 2^32 to 1.
    EXPECT_EQ(List({{a, 0xFFFFFFFFu, 0}, {b, 2, 0}}).GetTotalCount(), 1);
}

TEST(GoodsQtySort, ComparesCodePage936Bytes)
{
    struct Case
    {
        Names names;
        Names sorted;
    };
    const Case cases[] = {
        {{"apple", "Banana"}, {"Banana", "apple"}},     // upper-case B (42) before a (61)
        {{"ab", "abc", "a"}, {"a", "ab", "abc"}},        // a prefix first
        {{"张", "李"}, {"李", "张"}},                     // C0 EE before D5 C5; UTF-8 says the reverse
        {{"箱", "B", "李", "", "a"}, {"", "B", "a", "李", "箱"}},
    };
    for (const Case& k : cases)
    {
        CGoodsQtyArray list;
        for (const std::string& name : k.names)
            list.Add(CGoodsQty(MakeGoods(name), 1, 0));
        list.SortByName();
        Names got;
        for (const CGoodsQty& item : list)
            got.push_back(item.goods.NAME);
        EXPECT_EQ(got, k.sorted);
    }

    // Two items of equal name are never exchanged with each other.
    CGoodsQtyArray twins;
    twins.Add(CGoodsQty(MakeGoods("n"), 1, 0));
    twins.Add(CGoodsQty(MakeGoods("n"), 2, 0));
    twins.SortByName();
    // The two goods have different IDs but equal names; counts 1 and 2 show that their order
    // survived the sort.
    EXPECT_EQ(twins[0].count, 1u);
    EXPECT_EQ(twins[1].count, 2u);
}

TEST(GoodsQtyArchive, ListRoundTripsByteIdentical)
{
    CGoodsQtyArray list;
    list.Add(CGoodsQty(MakeGoods("纸箱"), 12, 3));
    list.Add(CGoodsQty(MakeGoods("托盘"), 0, 0xFFFFFFFFu));
    const std::vector<std::uint8_t> bytes = StoredBytes(list);

    CGoodsQtyArray loaded;
    LoadBytes(bytes, loaded);
    // A count of zero and the largest space order both survive loading, and saving again
    // reproduces the bytes.
    EXPECT_EQ(Describe(loaded), (Names{"纸箱:12@3", "托盘:0@4294967295"}));
    EXPECT_EQ(StoredBytes(loaded), bytes);
}
