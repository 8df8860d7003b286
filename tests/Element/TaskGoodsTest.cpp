/*
 * Tests CTaskGoods, a task line holding one goods record or one goods set, with a quantity and a
 * space order, plus its list CTaskGoodsArray. The kind field picks the part in use; the archive
 * bytes show kind 1 for goods and kind 2 for sets. Expand turns a line into CGoodsQty items: one
 * for a goods line, or one per set member with cartons rounded up and clamped. The list's Expand
 * appends each line's items in turn. The archive form writes kind, quantity and space order, then
 * only the part that kind uses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Element/GoodsQty.h"
#include "Element/TaskGoods.h"
#include "support/ArchiveBytes.h"
#include "support/TaskLineFixtures.h"

namespace
{
// Each call gives the record a fresh ID. The default 10 x 10 x 10 carton has a volume of 1000.
CBoxData MakeGoods(const std::string& name, std::int32_t piecesPerCarton, double l = 10, double w = 10, double h = 10)
{
    CBoxData goods;
    goods.ID.Create();
    goods.NAME = name;
    goods.DESCRIPTION = name + " desc";
    goods.LOAD_LENGTH = l;
    goods.LOAD_WIDTH = w;
    goods.LOAD_HEIGHT = h;
    goods.PCS_COUNT = piecesPerCarton;
    return goods;
}

// A set line whose members hold 2 pieces (4 a carton) and 3 pieces (2 a carton) per set.
CTaskGoods ToolSetLine(std::int32_t quantity, std::uint32_t spaceOrder)
{
    CGoodsSet set;
    set.SET_NAME = "工具套装";
    set.SET_DESCRIPTION = "set desc";
    // This member is a 1000-volume carton with 4 pieces per carton and 2 pieces per set, so one
    // set uses 2*1000/4 = 500.
    set.AddBox(MakeGoods("螺丝刀", 4, 10, 10, 10), 2);
    // This member is a 500-volume carton with 2 pieces per carton and 3 pieces per set, so one set
    // uses 3*500/2 = 750.
    set.AddBox(MakeGoods("扳手", 2, 5, 10, 10), 3);
    return SetLine(set, quantity, spaceOrder);
}

// Flattens items to name:count@spaceOrder strings, so whole expansions compare in one check.
std::vector<std::string> Describe(const CGoodsQtyArray& list)
{
    std::vector<std::string> out;
    for (const CGoodsQty& item : list)
        out.push_back(item.goods.NAME + ":" + std::to_string(item.count) + "@" + std::to_string(item.spaceOrder));
    return out;
}

using Names = std::vector<std::string>;

// Joins byte vectors in order, for building expected archive streams out of parts.
std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
}  // namespace

TEST(TaskGoods, NewLineHoldsNothingAndItsOwnSet)
{
    CTaskGoodsArray lines;
    lines.SetSize(3);  // default elements made by growth
    std::set<std::string> ids;
    for (const CTaskGoods& line : lines)
    {
        EXPECT_EQ(line.kind, 0);
        EXPECT_EQ(line.quantity, 0);
        EXPECT_EQ(line.spaceOrder, 0u);
        // Each grown element gets its own non-null set ID. The set below confirms that all three
        // differ.
        EXPECT_FALSE(line.set.SET_ID.IsNull());
        ids.insert(line.set.SET_ID.ToDbString());
    }
    EXPECT_EQ(ids.size(), 3u);

    const CTaskGoods& none = lines[0];
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetDescription(), "");
    EXPECT_EQ(none.GetUnitLoadVolume(), 0.0);
    CGoodsQtyArray list;
    none.Expand(list);
    EXPECT_EQ(list.GetSize(), 0);
    // A kind-0 line stores only its kind byte and two 4-byte little-endian numbers, all zero.
    EXPECT_EQ(StoredBytes(none), HexBytes("00 00000000 00000000"));
}

TEST(TaskGoods, NameDescriptionAndUnitVolumeFollowTheKind)
{
    const CTaskGoods goodsLine = GoodsLine(MakeGoods("纸箱", 1, 300, 400, 500), 1, 0);
    const CTaskGoods setLine = ToolSetLine(1, 0);
    EXPECT_EQ(goodsLine.GetName(), "纸箱");
    EXPECT_EQ(goodsLine.GetDescription(), "纸箱 desc");
    // The goods line volume is the carton volume, 300*400*500.
    EXPECT_EQ(goodsLine.GetUnitLoadVolume(), 60000000.0);
    EXPECT_EQ(setLine.GetName(), "工具套装");
    EXPECT_EQ(setLine.GetDescription(), "set desc");
    EXPECT_EQ(setLine.GetUnitLoadVolume(), 1250.0);  // one set: 2000 / 4 + 1500 / 2
}

TEST(TaskGoods, ExpandAppendsEachLinesItems)
{
    struct Case
    {
        const char* what;
        CTaskGoods line;
        Names items;
    };
    CTaskGoods emptySet = ToolSetLine(5, 1);
    // Removing index 1 before index 0 keeps the remaining index valid and leaves the set with no
    // members.
    emptySet.set.RemoveBox(1);
    emptySet.set.RemoveBox(0);
    CTaskGoods noPieces = ToolSetLine(5, 1);
    noPieces.set.GetBoxAt(0).PCS_COUNT = 0;  // counts as 1
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Trace for 5 sets: 5*2 = 10 pieces over 4 a carton gives 2.5, rounded up to 3. Then 5*3 = 15
    // over 2 gives 7.5, rounded up to 8. With kMax sets, 2*kMax/4 gives 1073741823.5, rounded up
    // to 1073741824. The 3*kMax/2 value exceeds int32, so it clamps to 2147483647.
    const Case cases[] = {
        {"goods line", GoodsLine(MakeGoods("A", 1), 12, 3), {"A:12@3"}},
        {"set line, each member rounded up on its own", ToolSetLine(5, 2), {"螺丝刀:3@2", "扳手:8@2"}},
        {"set line of 0 sets", ToolSetLine(0, 2), {"螺丝刀:0@2", "扳手:0@2"}},
        {"set without members", emptySet, {}},
        {"pieces per carton 0", noPieces, {"螺丝刀:10@1", "扳手:8@1"}},
        {"negative quantity gives no boxes", GoodsLine(MakeGoods("A", 1), -1, 0), {"A:0@0"}},
        {"negative set quantity", ToolSetLine(-5, 0), {"螺丝刀:0@0", "扳手:0@0"}},
        {"clamped, not wrapped", ToolSetLine(kMax, 0), {"螺丝刀:1073741824@0", "扳手:2147483647@0"}},
    };
    for (const Case& k : cases)
    {
        CGoodsQtyArray list;
        k.line.Expand(list);
        EXPECT_EQ(Describe(list), k.items) << k.what;
    }

    CTaskGoodsArray lines;
    lines.Add(GoodsLine(MakeGoods("A", 1), 12, 3));
    lines.Add(ToolSetLine(5, 2));
    lines.Add(CTaskGoods());
    lines.Add(GoodsLine(MakeGoods("A", 1), 1, 0));  // never merged with another line's item
    CGoodsQtyArray list;
    list.Add(CGoodsQty(MakeGoods("held", 1), 7, 9));
    // The list Expand appends after the item already held. The default line adds nothing, and
    // repeated goods stay as separate items.
    lines.Expand(list);
    EXPECT_EQ(Describe(list), (Names{"held:7@9", "A:12@3", "螺丝刀:3@2", "扳手:8@2", "A:1@0"}));
}

TEST(TaskGoodsArchive, EachKindStoresOnlyItsOwnPart)
{
    const CTaskGoods goodsLine = GoodsLine(MakeGoods("A", 1), 12, 3);
    const CTaskGoods setLine = ToolSetLine(5, 2);
    CTaskGoods otherKind = ToolSetLine(7, 1);
    // Kind 7 is neither the goods kind nor the set kind, so only its three numbers are archived.
    otherKind.kind = 7;

    // The quantity comes before the space order.
    EXPECT_EQ(StoredBytes(goodsLine), Concat({HexBytes("01 0C000000 03000000"), StoredBytes(goodsLine.goods)}));
    EXPECT_EQ(StoredBytes(setLine), Concat({HexBytes("02 05000000 02000000"), StoredBytes(setLine.set)}));
    EXPECT_EQ(StoredBytes(otherKind), HexBytes("07 07000000 01000000"));

    CTaskGoods loadedGoods;
    LoadBytes(StoredBytes(goodsLine), loadedGoods);
    EXPECT_EQ(loadedGoods.goods, goodsLine.goods);
    EXPECT_EQ(loadedGoods.quantity, 12);
    EXPECT_EQ(loadedGoods.spaceOrder, 3u);

    // Another kind loads its three numbers and leaves the rest of the stream alone.
    CTaskGoodsArray lines;
    // The leading 4 bytes count two lines. Because the kind-7 line reads just its header, the
    // goods line after it is still found at the right offset.
    LoadBytes(Concat({HexBytes("02000000"), StoredBytes(otherKind), StoredBytes(goodsLine)}), lines);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0].kind, 7);
    EXPECT_EQ(lines[0].quantity, 7);
    EXPECT_EQ(lines[1].goods, goodsLine.goods);
}

TEST(TaskGoodsArchive, ListRoundTripsByteIdenticalAndRefusesEveryCut)
{
    CTaskGoodsArray lines;
    lines.Add(GoodsLine(MakeGoods("纸箱", 6, 300, 400, 500), 12, 3));
    lines.Add(ToolSetLine(5, 2));
    lines.Add(CTaskGoods());
    const std::vector<std::uint8_t> bytes = StoredBytes(lines);

    CTaskGoodsArray loaded;
    LoadBytes(bytes, loaded);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[0].GetName(), "纸箱");
    EXPECT_EQ(loaded[1].GetName(), "工具套装");
    EXPECT_EQ(loaded[1].set.GetBox(0).NAME, "螺丝刀");
    // A set line's set ID is stored and restored, not regenerated.
    EXPECT_EQ(loaded[1].set.SET_ID, lines[1].set.SET_ID);
    // A goods line's set is not stored: loading leaves each line its own fresh set.
    EXPECT_FALSE(loaded[0].set.SET_ID.IsNull());
    EXPECT_NE(loaded[0].set.SET_ID, loaded[2].set.SET_ID);
    // Storing the loaded list again reproduces the original bytes exactly, including the empty
    // kind-0 line.
    EXPECT_EQ(StoredBytes(loaded), bytes);

    // Every truncated prefix of the list bytes must be refused.
    ExpectEveryPrefixRefused<CTaskGoodsArray>(bytes);
}
