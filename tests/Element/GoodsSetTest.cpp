/*
 * Tests CGoodsSet, a named set of goods members, each with an amount per set, one of them marked
 * as the base by BASE_ID. AddBox and RemoveBox keep members and amounts in step and keep a base
 * while any member remains. ExpandToItems turns a number of sets into carton counts scaled from
 * the base member, and GetLoadVolume gives the volume of one set. The archive tests fix the stored
 * field order and show that the query texts of the members and of CGoodsSetList survive copying
 * but not storage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Element/GoodsQty.h"
#include "Element/GoodsSet.h"
#include "support/ArchiveBytes.h"

namespace
{
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Each goods gets a new ID, and PCS_COUNT is the number of pieces one carton of it holds.
CBoxData MakeGoods(const std::string& name, std::int32_t piecesPerCarton, double l = 10, double w = 10, double h = 10)
{
    CBoxData goods;
    goods.ID.Create();
    goods.NAME = name;
    goods.LOAD_LENGTH = l;
    goods.LOAD_WIDTH = w;
    goods.LOAD_HEIGHT = h;
    goods.PCS_COUNT = piecesPerCarton;
    return goods;
}

// Members named by their letters, each added with its amount.
CGoodsSet MakeSet(const std::string& names)
{
    CGoodsSet set;
    for (char c : names)
        set.AddBox(MakeGoods(std::string(1, c), 1), 1);
    return set;
}

std::string BaseName(const CGoodsSet& set)
{
    // A base index of -1 means the set has no base, shown as "-".
    const int base = set.GetBaseIndex();
    return base < 0 ? "-" : set.GetBox(base).NAME;
}

std::vector<std::uint32_t> Counts(const CGoodsQtyArray& list)
{
    std::vector<std::uint32_t> counts;
    for (const CGoodsQty& item : list)
        counts.push_back(item.count);
    return counts;
}

using Counts_t = std::vector<std::uint32_t>;
}  // namespace

TEST(GoodsSet, NewSetsDrawTheirOwnIdentifiers)
{
    const CGoodsSet set;
    EXPECT_FALSE(set.SET_ID.IsNull());
    EXPECT_TRUE(set.SET_NAME.empty());
    EXPECT_TRUE(set.SET_DESCRIPTION.empty());
    EXPECT_TRUE(set.BASE_ID.IsNull());
    EXPECT_EQ(set.GetBoxCount(), 0);
    EXPECT_EQ(set.GetBaseIndex(), -1);
    EXPECT_TRUE(set.members.GetSQL().empty());

    CGoodsSetList list;
    // Growing the list default-constructs elements, and each of them must draw its own SET_ID too,
    // giving four distinct IDs once the added set is counted.
    list.SetSize(3);  // default elements made by growth
    list.Add(set);
    std::set<std::string> ids;
    for (const CGoodsSet& s : list)
        ids.insert(s.SET_ID.ToDbString());
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_FALSE(list[0].SET_ID.IsNull());
}

TEST(GoodsSet, AddAndRemoveKeepABaseAmongTheMembers)
{
    CGoodsSet set = MakeSet("AB");
    EXPECT_EQ(BaseName(set), "A");  // the first AddBox sets the base, later ones leave it

    struct Case
    {
        std::string members;
        int base;
        int removed;
        std::string remaining;
        std::string newBase;
    };
    // The rule shown by the cases: removing any member other than the base keeps the base,
    // removing the base hands it to whichever member comes first afterwards, and removing the last
    // member leaves no base.
    const Case cases[] = {
        {"ABCD", 1, 3, "ABC", "B"},  // behind the base
        {"ABCD", 1, 0, "BCD", "B"},  // in front of the base
        {"ABCD", 2, 2, "ABD", "A"},  // the base at 2: member 0 takes over
        {"ABCD", 0, 0, "BCD", "B"},  // the base at 0: the former member 1
        {"A", 0, 0, "", "-"},        // the last member leaves no base
    };
    for (const Case& k : cases)
    {
        CGoodsSet s = MakeSet(k.members);
        // Amounts of 10 + index let the loop below check that each amount stayed with its member,
        // by finding the member's letter in the original string.
        for (int i = 0; i < s.GetBoxCount(); ++i)
            s.GetAmountAt(i) = 10 + i;
        s.SetBaseIndex(k.base);
        EXPECT_EQ(s.RemoveBox(k.removed), 1);
        std::string remaining;
        for (int i = 0; i < s.GetBoxCount(); ++i)
        {
            remaining += s.GetBox(i).NAME;
            // Amounts move with their members.
            EXPECT_EQ(s.GetAmount(i), static_cast<std::uint32_t>(10 + k.members.find(s.GetBox(i).NAME)));
        }
        EXPECT_EQ(remaining, k.remaining);
        EXPECT_EQ(BaseName(s), k.newBase) << k.members << " base " << k.base << " removed " << k.removed;
        EXPECT_EQ(s.amounts.GetSize(), s.members.GetSize());
    }
    CGoodsSet emptied = MakeSet("A");
    emptied.RemoveBox(0);
    // With no member left, BASE_ID itself is cleared to null.
    EXPECT_TRUE(emptied.BASE_ID.IsNull());
}

TEST(GoodsSet, ExpandToItemsScalesFromTheBaseCartons)
{
    // Base: 2 pieces a set, 4 a carton. Other: 3 pieces a set, 2 a carton.
    CGoodsSet set;
    set.AddBox(MakeGoods("base", 4), 2);
    set.AddBox(MakeGoods("other", 2), 3);

    struct Case
    {
        std::int32_t n;
        Counts_t counts;
    };
    // For n = 5, base cartons = ceil(5 × 2 / 4) = 3, which hold 3 × 4 / 2 = 6 sets, and other
    // cartons = ceil(3 × 4 × 3 / (2 × 2)) = 9. For n = 4 the same steps give 2 and 6.
    const Case cases[] = {
        {5, {3, 9}},  // 3 base cartons hold 6 sets
        {0, {0, 0}},
        {4, {2, 6}},
        {-3, {0, 0}},  // no negative carton counts
    };
    for (const Case& k : cases)
    {
        CGoodsQtyArray output;
        output.Add(CGoodsQty(MakeGoods("stale", 1), 99, 7));  // emptied first
        set.ExpandToItems(output, k.n);
        EXPECT_EQ(Counts(output), k.counts) << k.n;
        ASSERT_EQ(output.GetSize(), 2);
        EXPECT_EQ(output[0].goods.NAME, "base");
        EXPECT_EQ(output[1].goods.NAME, "other");
        // Every produced item carries space order 0, and the items come in member order.
        EXPECT_EQ(output[0].spaceOrder, 0u);
        EXPECT_EQ(output[1].spaceOrder, 0u);
    }

    // The base need not be member 0.
    set.SetBaseIndex(1);
    CGoodsQtyArray output;
    // With other as the base: ceil(5 × 3 / 2) = 8 cartons of other, then the former base needs
    // ceil(8 × 2 × 2 / (3 × 4)) = ceil(32 / 12) = 3.
    set.ExpandToItems(output, 5);
    EXPECT_EQ(Counts(output), (Counts_t{3, 8}));  // 8 cartons of other hold 16/3 sets
}

TEST(GoodsSet, ExpandToItemsSurvivesWhatFilesAndImportsHold)
{
    struct Member
    {
        std::int32_t amount;
        std::int32_t pieces;
    };
    struct Case
    {
        const char* what;
        std::vector<Member> members;
        bool foreignBase;
        std::int32_t n;
        Counts_t counts;
    };
    // Member 0 serves when BASE_ID names no member. Zero pieces a carton count as 1, so 5 sets
    // need 10 and 15. A base amount of zero or below gives no base cartons, and the others are
    // sized from n directly: ceil(5 × 3 / 2) = 8. Results beyond the int32 range are held at its
    // maximum, while kMax × 1 × 1 / (kMax × 1) still gives exactly 1.
    const Case cases[] = {
        {"no member has BASE_ID: member 0 serves", {{2, 4}, {3, 2}}, true, 5, {3, 9}},
        {"no member has BASE_ID, other order", {{3, 2}, {2, 4}}, true, 5, {8, 3}},
        {"pieces per carton 0 count as 1", {{2, 0}, {3, 0}}, false, 5, {10, 15}},
        {"base amount 0: no base cartons, others for n sets", {{0, 4}, {3, 2}}, false, 5, {0, 8}},
        {"negative base amount", {{-2, 4}, {3, 2}}, false, 5, {0, 8}},
        {"clamped, not wrapped", {{kMax, 1}, {1, 1}}, false, kMax, {kMax, 1}},
        {"a product beyond 64 bits", {{kMax, kMax}, {kMax, kMax}}, false, kMax, {kMax, kMax}},
        {"other member clamped", {{1, 1}, {kMax, 1}}, false, kMax, {kMax, kMax}},
    };
    for (const Case& k : cases)
    {
        CGoodsSet set;
        for (const Member& m : k.members)
            set.AddBox(MakeGoods("m", m.pieces), m.amount);
        // BASE_ID gets a fresh ID that matches no member.
        if (k.foreignBase)
            set.BASE_ID.Create();
        CGoodsQtyArray output;
        set.ExpandToItems(output, k.n);
        EXPECT_EQ(Counts(output), k.counts) << k.what;
    }

    CGoodsSet empty;
    CGoodsQtyArray output;
    output.Add(CGoodsQty());
    // A set with no members empties the output and adds nothing.
    empty.ExpandToItems(output, 5);
    EXPECT_EQ(output.GetSize(), 0);
}

TEST(GoodsSet, LoadVolumeIsThatOfOneSet)
{
    CGoodsSet one;
    one.AddBox(MakeGoods("a", 1, 100, 200, 300), 3);
    // One carton is 100 × 200 × 300 = 6,000,000, and 3 pieces at 1 a carton make 3 cartons,
    // 18,000,000.
    EXPECT_EQ(one.GetLoadVolume(), 18000000.0);

    // 2 pieces of 4 a carton (1000 mm3) and 3 pieces of 2 a carton (500 mm3):
    // half a carton and one and a half cartons.
    CGoodsSet two;
    two.AddBox(MakeGoods("base", 4, 10, 10, 10), 2);
    two.AddBox(MakeGoods("other", 2, 5, 10, 10), 3);
    // Base: 2 / 4 × 1000 = 500; other: 3 / 2 × 500 = 750; together 1250.
    EXPECT_EQ(two.GetLoadVolume(), 1250.0);
    two.SetBaseIndex(1);  // the base does not change the volume
    EXPECT_EQ(two.GetLoadVolume(), 1250.0);

    CGoodsSet noPieces;
    noPieces.AddBox(MakeGoods("a", 0, 10, 10, 10), 2);
    // Zero pieces a carton count as 1, so 2 pieces take 2 cartons of 1000.
    EXPECT_EQ(noPieces.GetLoadVolume(), 2000.0);
    EXPECT_EQ(CGoodsSet().GetLoadVolume(), 0.0);
}

TEST(GoodsSet, FindByIdFindsTheFirst)
{
    CGoodsSetList list;
    list.SetSize(3);
    // Sets 1 and 2 now share an ID, and FindById returns the first of them, index 1.
    list[2].SET_ID = list[1].SET_ID;
    list[1].SET_NAME = "first";
    list[2].SET_NAME = "second";
    EXPECT_EQ(list.FindById(list[2].SET_ID), 1);
    EXPECT_EQ(list.FindById(list[0].SET_ID), 0);
    EXPECT_EQ(list.FindById(CGuid::New()), -1);

    CGoodsSet set = MakeSet("ABC");
    // Members 1 and 2 share the base ID, and GetBaseIndex picks the first of them, index 1.
    set.members[2].ID = set.members[1].ID;
    set.BASE_ID = set.members[2].ID;
    EXPECT_EQ(set.GetBaseIndex(), 1);
}

TEST(GoodsSetArchive, FieldsInOrderAndQueryTextsNotStored)
{
    CGoodsSet set;
    // An empty set stores exactly kMinArchiveBytes bytes.
    EXPECT_EQ(StoredBytes(set).size(), CGoodsSet::kMinArchiveBytes);

    set.SET_NAME = "工具";
    set.SET_DESCRIPTION = "d";
    set.AddBox(MakeGoods("螺丝", 4), 2);
    set.AddBox(MakeGoods("扳手", 2), 3);
    set.members.SetSQL("SELECT * FROM SET_BOX");

    std::vector<std::uint8_t> expected;
    auto append = [&](const std::vector<std::uint8_t>& bytes) { expected.insert(expected.end(), bytes.begin(), bytes.end()); };
    append(StoredBytes(set.SET_ID));
    // The stored form of SET_NAME and then SET_DESCRIPTION, written out by hand.
    append(HexBytes("04 B9A4 BEDF  01 64"));
    append(StoredBytes(set.BASE_ID));
    // Members are stored as the plain box array, without their query text.
    append(StoredBytes(static_cast<const CBoxDataArray&>(set.members)));
    // Amounts: a count of two, then 2 and 3 in member order.
    append(HexBytes("02000000 02000000 03000000"));
    EXPECT_EQ(StoredBytes(set), expected);

    CGoodsSet loaded;
    LoadBytes(expected, loaded);
    EXPECT_EQ(loaded.SET_ID, set.SET_ID);
    EXPECT_EQ(loaded.SET_NAME, set.SET_NAME);
    EXPECT_EQ(loaded.SET_DESCRIPTION, "d");
    EXPECT_EQ(loaded.BASE_ID, set.BASE_ID);
    ASSERT_EQ(loaded.GetBoxCount(), 2);
    EXPECT_EQ(loaded.GetBox(1), set.GetBox(1));
    EXPECT_EQ(loaded.GetAmount(1), 3u);
    EXPECT_TRUE(loaded.members.GetSQL().empty());

    // A copy keeps the query texts.
    const CGoodsSet copy = set;
    EXPECT_EQ(copy.members.GetSQL(), "SELECT * FROM SET_BOX");
    CGoodsSetList list;
    list.SetSQL("SELECT * FROM SET_TABLE");
    list.Add(set);
    const CGoodsSetList listCopy = list;
    EXPECT_EQ(listCopy.GetSQL(), "SELECT * FROM SET_TABLE");
    EXPECT_EQ(listCopy[0].members.GetSQL(), "SELECT * FROM SET_BOX");
    // Storing the list and loading it back drops the list's query text but keeps each set.
    CGoodsSetList listLoaded;
    LoadBytes(StoredBytes(list), listLoaded);
    EXPECT_TRUE(listLoaded.GetSQL().empty());
    EXPECT_EQ(listLoaded[0].SET_ID, set.SET_ID);
}

TEST(GoodsSetArchive, AmountCountMustMatchTheMembers)
{
    CGoodsSet set;
    set.AddBox(MakeGoods("a", 1), 2);
    const std::vector<std::uint8_t> good = StoredBytes(set);
    // For a one-member set the stored form ends with the amount count and one amount, four bytes
    // each, so the amounts begin eight bytes from the end.
    const std::size_t amountsAt = good.size() - 8;

    // tooMany claims two amounts for one member, and none below claims zero; both must be refused.
    std::vector<std::uint8_t> tooMany(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(amountsAt));
    const std::vector<std::uint8_t> twoAmounts = HexBytes("02000000 02000000 05000000");
    tooMany.insert(tooMany.end(), twoAmounts.begin(), twoAmounts.end());
    std::vector<std::uint8_t> none(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(amountsAt));
    const std::vector<std::uint8_t> noAmounts = HexBytes("00000000");
    none.insert(none.end(), noAmounts.begin(), noAmounts.end());

    for (const auto& bytes : {tooMany, none})
    {
        CGoodsSet loaded;
        CArchive ar(bytes);
        try
        {
            loaded.Serialize(ar);
            ADD_FAILURE() << "loaded a set whose amounts do not match its members";
        }
        catch (const CArchiveException& e)
        {
            // A mismatch between the amount count and the member count is reported as badFormat.
            EXPECT_EQ(e.GetCause(), CArchiveException::badFormat);
        }
        // The refused set still pairs every member with an amount.
        EXPECT_EQ(loaded.amounts.GetSize(), loaded.members.GetSize());
    }
    ExpectEveryPrefixFails<CGoodsSet>(StoredBytes(CGoodsSet()));
}
