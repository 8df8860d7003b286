/*
 * Pins the stored byte form of CBoxData and its six CBoxOrient rules, then checks their defaults,
 * InitNew, place limits, support and overhang per orientation, stacking, volumes and the array
 * search. The hex texts are compared with what storing writes, and spaces in them only group
 * bytes. Loading the same bytes back, with every shorter prefix failing, shows that reading
 * follows the same layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Element/BoxData.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"

namespace
{
// 21 bytes of a default rule: ALLOW 1, class 1, three limits 999999, four flags 1.
const char* const kDefaultRuleHex = "01000000 01 3F420F00 3F420F00 3F420F00 01 01 01 01";

std::string DefaultGoodsHex()
{
    // Field by field: 4+1+1+16+24+1 bytes, then six rules of 21, then 8+24+24+16+1+4+1+16+4, for
    // 271 bytes in all, as the first test asserts.
    std::string hex = "00000000"  // COLOR
                      "00"        // DESCRIPTION
                      "01"        // DIMENSION_UNIT
                      "00000000000000000000000000000000"  // ID
                      "0000000000000000 0000000000000000 0000000000000000"  // LOAD_HEIGHT, LENGTH, WIDTH
                      "00";  // NAME
    // One default rule per orientation, stored between NAME and PRICE.
    for (int i = 0; i < 6; ++i)
        hex += kDefaultRuleHex;
    hex += "0000000000000000"  // PRICE
           "0000000000000000 0000000000000000 0000000000000000"  // REAL_HEIGHT, LENGTH, WIDTH
           "000000000000F03F 000000000000F03F 000000000000F03F"  // SUPPORT_PCT_HEIGHT, LENGTH, WIDTH
           "0000000000000000 0000000000000000"  // NET_WEIGHT, GROSS_WEIGHT
           "01"        // WEIGHT_UNIT
           "00000000"  // PCS_COUNT
           "00"        // STACK_CLASS
           "00000000 00000000 00000000 00000000"  // R_D_0..3
           "00 00 00 00";  // R_S_0..3
    return hex;
}

// Every field different from its default and from the others.
CBoxData FullGoods()
{
    CBoxData g;
    g.LOAD_LENGTH = 300;
    g.LOAD_WIDTH = 400;
    g.LOAD_HEIGHT = 500;
    g.REAL_LENGTH = 301.5;
    g.REAL_WIDTH = 402.25;
    g.REAL_HEIGHT = 503.125;
    g.ID = CGuid("00000001000200030405060708090A0B");
    g.NAME = "纸箱 A";
    g.DESCRIPTION = "易碎,向上";
    g.DIMENSION_UNIT = 2;
    g.WEIGHT_UNIT = 3;
    g.NET_WEIGHT = 12500;
    g.GROSS_WEIGHT = 13250;
    g.COLOR = 0x00336699;
    for (int o = 0; o < 6; ++o)
    {
        CBoxOrient& r = g.ORIENT[o];
        r.ALLOW = o % 3;
        r.SUPPORT_STACK_CLASS = static_cast<std::uint8_t>(10 + o);
        r.MAX_PLACE_DEEP = 100 + o;
        r.MAX_PLACE_HORZ = 200 + o;
        // Orientation 4 keeps a vertical limit of 0, which the getters read as 999999, so the raw
        // stored value must survive the round trip.
        r.MAX_PLACE_VERT = o == 4 ? 0 : 300 + o;
        r.BOTTOM = static_cast<std::uint8_t>(o % 3);
        r.TOP = 2;
        r.HEAD = 0;
        r.TAIL = static_cast<std::uint8_t>(o & 1);
    }
    g.SUPPORT_PCT_LENGTH = 0.5;
    g.SUPPORT_PCT_WIDTH = 0.25;
    g.SUPPORT_PCT_HEIGHT = 0.75;
    g.PRICE = 19.99;
    g.PCS_COUNT = 12;
    g.STACK_CLASS = 4;
    g.R_D_0 = -1;
    g.R_D_1 = 2;
    // The two int32 extremes test the full width of the reserved numbers.
    g.R_D_2 = 2147483647;
    g.R_D_3 = -2147483647 - 1;
    g.R_S_0 = "r0";
    // An empty reserved text stores as its prefix alone, the last byte of the tail checked below.
    g.R_S_1 = "";
    g.R_S_2 = "保留";
    g.R_S_3 = std::string(300, 'x');  // long text prefix
    return g;
}
}  // namespace

TEST(BoxData, DefaultRuleIs21BytesAndDefaultGoods271)
{
    EXPECT_EQ(StoredBytes(CBoxOrient()), HexBytes(kDefaultRuleHex));
    // kMinArchiveBytes must equal the size of the default form, which is the shortest one because
    // its texts are empty.
    EXPECT_EQ(CBoxOrient::kMinArchiveBytes, 21u);

    const std::vector<std::uint8_t> bytes = StoredBytes(CBoxData());
    EXPECT_EQ(bytes.size(), 271u);
    EXPECT_EQ(bytes, HexBytes(DefaultGoodsHex()));
    EXPECT_EQ(CBoxData::kMinArchiveBytes, bytes.size());

    CBoxData loaded = FullGoods();
    // Loading defaults over a record with every field changed must reset all of them, so no field
    // can be skipped on load.
    LoadBytes(bytes, loaded);
    EXPECT_EQ(loaded, CBoxData());
}

TEST(BoxData, RuleFieldOrder)
{
    CBoxOrient r;
    r.ALLOW = 2;
    r.SUPPORT_STACK_CLASS = 0x11;
    r.MAX_PLACE_DEEP = 0x01020304;
    r.MAX_PLACE_HORZ = 0;
    r.MAX_PLACE_VERT = -1;
    r.BOTTOM = 0x21;
    r.TOP = 0x22;
    r.HEAD = 0x23;
    r.TAIL = 0x24;
    // Every field has its own value, and 0x01020304 comes out as 04030201. This shows both the
    // field order and that integers are stored low byte first; -1 shows the limits are signed
    // 32-bit values.
    const auto bytes = HexBytes("02000000 11 04030201 00000000 FFFFFFFF 21 22 23 24");
    EXPECT_EQ(StoredBytes(r), bytes);
    CBoxOrient loaded;
    LoadBytes(bytes, loaded);
    EXPECT_EQ(loaded, r);
}

TEST(BoxData, HeightIsStoredBeforeLength)
{
    CBoxData g;
    g.COLOR = 0x00332211;
    g.DESCRIPTION = "d";
    g.ID = CGuid("00000001000200030405060708090A0B");
    g.LOAD_LENGTH = 300;
    g.LOAD_WIDTH = 400;
    g.LOAD_HEIGHT = 500;
    g.NAME = "n";
    // Only the head up to NAME is pinned here. The colour comes low byte first, the description
    // follows its one-byte length, the ID's first three groups are byte-swapped while its last
    // eight bytes stay in order, then come the three load sizes with height first, then NAME in
    // the same way as the description.
    const auto head = HexBytes("11223300 0164 01 01000000020003000405060708090A0B"
                               "0000000000407F40 0000000000C07240 0000000000007940 016E");
    const auto bytes = StoredBytes(g);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())),
              head);

    CBoxData loaded;
    LoadBytes(bytes, loaded);
    EXPECT_EQ(loaded, g);
}

TEST(BoxData, FullRecordRoundTripsByteIdentical)
{
    const CBoxData g = FullGoods();
    const auto bytes = StoredBytes(g);
    CBoxData loaded;
    LoadBytes(bytes, loaded);
    EXPECT_EQ(loaded, g);
    EXPECT_EQ(loaded.NAME, "纸箱 A");
    // Storing what was loaded gives back the same bytes, so nothing changes on the way through.
    EXPECT_EQ(StoredBytes(loaded), bytes);

    // The tail: weight unit, pieces, stack class, reserved numbers, then reserved texts.
    const auto tail = HexBytes("03 0C000000 04 FFFFFFFF 02000000 FFFFFF7F 00000080 02 7230 00");
    // Behind it: R_S_2 (prefix + 4 CP936 bytes) and R_S_3 (3-byte prefix + 300 bytes).
    const auto at = bytes.size() - (1 + 4) - (3 + 300) - tail.size();
    // Counting back from the end: R_S_3 takes 303 bytes, R_S_2 takes 5, and the tail is
    // 1+4+1+16+3+1 = 26 bytes, so the tail starts 334 bytes before the end.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + tail.size())),
              tail);
}

TEST(BoxData, EveryPrefixEndsWithEndOfFile)
{
    // Cutting either record anywhere must make loading fail rather than leave a partial object.
    ExpectEveryPrefixFails<CBoxData>(StoredBytes(FullGoods()));
    ExpectEveryPrefixFails<CBoxOrient>(StoredBytes(CBoxOrient()));
}

TEST(BoxData, ConstructorDefaults)
{
    const CBoxData g;
    // All sizes are 0, so the load volume is 0.
    EXPECT_EQ(g.GetLoadVolume(), 0);
    EXPECT_TRUE(g.ID.IsNull());
    EXPECT_EQ(g.DIMENSION_UNIT, 1);
    EXPECT_EQ(g.WEIGHT_UNIT, 1);
    EXPECT_EQ(g.COLOR, 0u);
    EXPECT_EQ(g.SUPPORT_PCT_LENGTH, 1.0);
    EXPECT_EQ(g.SUPPORT_PCT_WIDTH, 1.0);
    EXPECT_EQ(g.SUPPORT_PCT_HEIGHT, 1.0);
    EXPECT_EQ(g.PCS_COUNT, 0);
    EXPECT_EQ(g.STACK_CLASS, 0);
    for (const CBoxOrient& r : g.ORIENT)
        EXPECT_EQ(r, CBoxOrient());
    // The full default form is pinned byte by byte above.
}

TEST(BoxData, InitNewSetsNewGoodsValuesAndKeepsTheRest)
{
    CBoxData g = FullGoods();
    const CBoxData before = g;
    // InitNew works in place and returns its argument.
    CBoxData& result = CBoxData::InitNew(g);
    EXPECT_EQ(&result, &g);

    EXPECT_FALSE(g.ID.IsNull());
    EXPECT_NE(g.ID, before.ID);
    EXPECT_EQ(g.LOAD_LENGTH, 300);
    EXPECT_EQ(g.LOAD_WIDTH, 400);
    EXPECT_EQ(g.LOAD_HEIGHT, 500);
    // The REAL sizes are set from the LOAD sizes, not kept from before.
    EXPECT_EQ(g.REAL_LENGTH, 300);
    EXPECT_EQ(g.REAL_WIDTH, 400);
    EXPECT_EQ(g.REAL_HEIGHT, 500);
    EXPECT_EQ(g.NAME, "");
    EXPECT_EQ(g.NET_WEIGHT, 1000);
    EXPECT_EQ(g.GROSS_WEIGHT, 1000);
    EXPECT_EQ(g.DIMENSION_UNIT, 1);
    EXPECT_EQ(g.WEIGHT_UNIT, 2);
    EXPECT_EQ(g.SUPPORT_PCT_LENGTH, 0.7);
    EXPECT_EQ(g.SUPPORT_PCT_WIDTH, 0.7);
    EXPECT_EQ(g.SUPPORT_PCT_HEIGHT, 0.7);
    EXPECT_EQ(g.PRICE, 1.0);
    EXPECT_EQ(g.PCS_COUNT, 1);
    EXPECT_EQ(g.STACK_CLASS, 1);

    // Left as they were: the description, the rules and the reserved fields.
    CBoxData expectKept = before;
    // The expectation starts from the old record and changes exactly the fields InitNew sets, so
    // equality proves that every other field is untouched. The colour is copied from the result
    // because InitNew draws it at random.
    expectKept.ID = g.ID;
    expectKept.LOAD_LENGTH = expectKept.REAL_LENGTH = 300;
    expectKept.LOAD_WIDTH = expectKept.REAL_WIDTH = 400;
    expectKept.LOAD_HEIGHT = expectKept.REAL_HEIGHT = 500;
    expectKept.NAME.clear();
    expectKept.NET_WEIGHT = expectKept.GROSS_WEIGHT = 1000;
    expectKept.DIMENSION_UNIT = 1;
    expectKept.WEIGHT_UNIT = 2;
    expectKept.COLOR = g.COLOR;
    expectKept.SUPPORT_PCT_LENGTH = expectKept.SUPPORT_PCT_WIDTH = expectKept.SUPPORT_PCT_HEIGHT = 0.7;
    expectKept.PRICE = 1.0;
    expectKept.PCS_COUNT = 1;
    expectKept.STACK_CLASS = 1;
    EXPECT_EQ(g, expectKept);
}

TEST(BoxData, InitNewColourChannelsSpanZeroTo255InTheLowThreeBytes)
{
    // The random generator reaches 2^31 - 1 here; every channel must still stay within a byte.
    std::srand(12345);
    std::uint32_t low[3] = {255, 255, 255};
    std::uint32_t high[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i)
    {
        CBoxData g;
        CBoxData::InitNew(g);
        // The top byte must stay 0 on every draw.
        ASSERT_EQ(g.COLOR & 0xFF000000u, 0u) << std::hex << g.COLOR;
        for (int c = 0; c < 3; ++c)
        {
            const std::uint32_t channel = (g.COLOR >> (8 * c)) & 0xFF;
            low[c] = std::min(low[c], channel);
            high[c] = std::max(high[c], channel);
        }
    }
    for (int c = 0; c < 3; ++c)
    {
        // Each channel must come within 5 of both 0 and 255, so no channel is squeezed into part
        // of its range.
        EXPECT_LE(low[c], 5u) << c;
        EXPECT_GE(high[c], 250u) << c;
    }
}

TEST(BoxData, PlaceLimits)
{
    struct Case
    {
        std::int32_t stored;
        std::int32_t read;
        bool hasVert;
    };
    // A stored 0 reads as 999999 yet counts as set, 999999 is the unset value, and any other
    // value, negative or above 999999, reads back as stored.
    const Case cases[] = {{0, 999999, true}, {999999, 999999, false}, {5, 5, true}, {-1, -1, true},
                          {1000000, 1000000, true}};
    for (const Case& c : cases)
    {
        CBoxData g;
        g.ORIENT[3].MAX_PLACE_DEEP = c.stored;
        g.ORIENT[3].MAX_PLACE_HORZ = c.stored;
        g.ORIENT[3].MAX_PLACE_VERT = c.stored;
        EXPECT_EQ(g.GetMaxPlaceDeep(3), c.read) << c.stored;
        EXPECT_EQ(g.GetMaxPlaceHorz(3), c.read) << c.stored;
        EXPECT_EQ(g.GetMaxPlaceVert(3), c.read) << c.stored;
        EXPECT_EQ(g.HasMaxPlaceVert(3), c.hasVert) << c.stored;
        // Other orientations untouched.
        EXPECT_FALSE(g.HasMaxPlaceVert(2));

        // Clearing writes 999999 into the stored field itself.
        g.ClearMaxPlaceVert(3);
        EXPECT_EQ(g.GetMaxPlaceVert(3), 999999);
        EXPECT_FALSE(g.HasMaxPlaceVert(3));
        EXPECT_EQ(g.ORIENT[3].MAX_PLACE_VERT, 999999);
    }
}

TEST(BoxData, OverhangExamples)
{
    struct Case
    {
        double supportWidth;
        double overhangX;
    };
    // Orientation B puts the width (400) along x.
    for (const Case& c : {Case{0.25, 300}, Case{0, 99999999}, Case{1.0, 0}})
    {
        CBoxData g;
        g.LOAD_LENGTH = 300;
        g.LOAD_WIDTH = 400;
        g.LOAD_HEIGHT = 500;
        g.SUPPORT_PCT_WIDTH = c.supportWidth;
        // The overhang is the size along x times one minus the support fraction: 400·0.75 = 300, 0
        // with full support, and 99999999 when the fraction is 0.
        EXPECT_EQ(g.GetMaxOverhangX(1), c.overhangX) << c.supportWidth;
    }
}

TEST(BoxData, SupportAndOverhangFollowTheOrientationOnEveryAxis)
{
    CBoxData g;
    g.LOAD_LENGTH = 300;
    g.LOAD_WIDTH = 400;
    g.LOAD_HEIGHT = 500;
    g.SUPPORT_PCT_LENGTH = 0.5;
    g.SUPPORT_PCT_WIDTH = 0.25;
    g.SUPPORT_PCT_HEIGHT = 0;
    // Per code: support fraction along x, y, z and the overhang allowed along each.
    struct Row
    {
        double pct[3];
        double overhang[3];
    };
    // Each row gives the support fraction of whichever size lies along each axis, with an overhang
    // of size·(1 − fraction). Row A gives 300·0.5 = 150 along x and 400·0.75 = 300 along y, while
    // a fraction of 0 along z gives 99999999.
    const Row rows[6] = {
        {{0.5, 0.25, 0}, {150, 300, 99999999}},  // A: L W H
        {{0.25, 0.5, 0}, {300, 150, 99999999}},  // B: W L H
        {{0.5, 0, 0.25}, {150, 99999999, 300}},  // C: L H W
        {{0, 0.5, 0.25}, {99999999, 150, 300}},  // D: H L W
        {{0, 0.25, 0.5}, {99999999, 300, 150}},  // E: H W L
        {{0.25, 0, 0.5}, {300, 99999999, 150}},  // F: W H L
    };
    for (std::uint8_t o = 0; o < 6; ++o)
    {
        SCOPED_TRACE(int(o));
        EXPECT_EQ(g.GetSupportPctDeep(o), rows[o].pct[0]);
        EXPECT_EQ(g.GetSupportPctHorz(o), rows[o].pct[1]);
        EXPECT_EQ(g.GetSupportPctVert(o), rows[o].pct[2]);
        EXPECT_EQ(g.GetMaxOverhangX(o), rows[o].overhang[0]);
        EXPECT_EQ(g.GetMaxOverhangY(o), rows[o].overhang[1]);
        EXPECT_EQ(g.GetMaxOverhangZ(o), rows[o].overhang[2]);
    }
}

TEST(BoxData, CanStackWithUsesTheLowerOrientationsSupportClass)
{
    CBoxData lower;
    lower.ORIENT[0].SUPPORT_STACK_CLASS = 1;
    lower.ORIENT[2].SUPPORT_STACK_CLASS = 3;
    lower.ORIENT[5].SUPPORT_STACK_CLASS = 100;
    CBoxData upper;
    struct Case
    {
        std::uint8_t o, upperClass;
        bool allowed;
    };
    // Without a table, the upper goods may stand on the lower only when its STACK_CLASS reaches
    // the lower orientation's support class: 1 on 1 is allowed, 0 on 1 is not, and 99 on 100 is
    // not.
    const Case cases[] = {{0, 1, true}, {0, 0, false}, {2, 2, false}, {2, 3, true}, {5, 99, false}, {5, 100, true}};
    for (const Case& c : cases)
    {
        upper.STACK_CLASS = c.upperClass;
        EXPECT_EQ(lower.CanStackWith(c.o, upper), c.allowed) << int(c.o) << " " << int(c.upperClass);
    }

    // A table replaces the rule: row = upper class, column = support class.
    CStackTable table;
    table.SetSize(4);
    for (CIntegerArray& row : table)
        row.SetSize(4);
    // table[1][3] = 1 lets class 1 stand on support class 3, which the rule alone would refuse.
    // The zero left at table[3][3] refuses class 3, which the rule allows.
    table[1][3] = 1;
    upper.STACK_CLASS = 1;
    EXPECT_TRUE(lower.CanStackWith(2, upper, &table));
    upper.STACK_CLASS = 3;
    EXPECT_FALSE(lower.CanStackWith(2, upper, &table));
}

TEST(BoxData, VolumesAndSmallestSize)
{
    CBoxData g;
    g.LOAD_LENGTH = 300;
    g.LOAD_WIDTH = 250;
    g.LOAD_HEIGHT = 500;
    g.REAL_LENGTH = 290;
    g.REAL_WIDTH = 240;
    g.REAL_HEIGHT = 490;
    // 300·250·500 = 37,500,000. The real volume uses the REAL sizes, and the smallest load size is
    // the width of 250.
    EXPECT_EQ(g.GetLoadVolume(), 37500000.0);
    EXPECT_EQ(g.GetRealVolume(), 290.0 * 240.0 * 490.0);
    EXPECT_EQ(g.GetMinLoadSize(), 250);
}

TEST(BoxData, ArrayFindsFirstByIdAndRoundTrips)
{
    CBoxDataArray list;
    CBoxData a = FullGoods();
    CBoxData b;
    b.ID = CGuid("0000000000000000000000000000000F");
    b.NAME = "b";
    list.Add(a);
    list.Add(b);
    CBoxData bTwin = b;
    bTwin.NAME = "twin";
    list.Add(bTwin);

    EXPECT_EQ(list.FindById(a.ID), 0);
    // b and bTwin share an ID, so the first match, index 1, is returned; an absent ID or an empty
    // list gives -1.
    EXPECT_EQ(list.FindById(b.ID), 1);
    EXPECT_EQ(list.FindById(CGuid("00000000000000000000000000000A0A")), -1);
    EXPECT_EQ(CBoxDataArray().FindById(CGuid()), -1);

    const auto bytes = StoredBytes(list);
    // The array stores a 4-byte prefix followed by each record in turn.
    EXPECT_EQ(bytes.size(), 4 + StoredBytes(a).size() + StoredBytes(b).size() + StoredBytes(bTwin).size());
    CBoxDataArray loaded;
    LoadBytes(bytes, loaded);
    ASSERT_EQ(loaded.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[i], list[i]) << i;
    EXPECT_EQ(StoredBytes(loaded), bytes);
    ExpectEveryPrefixRefused<CBoxDataArray>(bytes);
}
