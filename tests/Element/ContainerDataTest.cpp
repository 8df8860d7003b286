/*
 * Tests a container record's stored form against hex written by hand, its load round trip and
 * truncation, its defaults, the InitNew reset, and the list types built on it. StoredBytes,
 * LoadBytes and HexBytes turn records into bytes and back, so each case compares whole byte images
 * rather than single fields. CContainerList adds a query text that copying keeps but archiving
 * drops, while CContainerArray supplies FindById.
 */
#include <gtest/gtest.h>

#include "Element/ContainerData.h"
#include "support/ArchiveBytes.h"

namespace
{
// The spaces only separate fields for the reader; the test expects this string to give the 120
// bytes of a default record.
const char* const kDefaultHex =
    "00000000"  // COLOR
    "0000000000000000 0000000000000000 0000000000000000"  // CONNER_H, L, W
    "0000000000000000 0000000000000000 0000000000000000"  // DOOR_H, L, W
    "0000000000000000"  // COST
    "00"                // DESCRIPTION
    "01"                // DIM_UNIT
    "00000000000000000000000000000000"  // ID
    "00"                // NAME
    "0000000000000000"  // NET_WEIGHT
    "0000000000000000 0000000000000000 0000000000000000"  // REAL_H, L, W
    "0000000000000000"  // WEIGHT_CAPACITY
    "01";               // WEIGHT_UNIT

// A record whose every field differs, and its form written out by hand.
CContainerData Sample()
{
    CContainerData c;
    c.COLOR = 0xC0C0C0;
    c.CONNER_H = 1;
    c.CONNER_L = 2;
    c.CONNER_W = 3;
    c.DOOR_H = 4;
    c.DOOR_L = 5;
    c.DOOR_W = 6;
    c.COST = 7;
    c.DESCRIPTION = "d";
    c.DIM_UNIT = 2;
    c.ID = CGuid("00000001000200030405060708090A0B");
    c.NAME = "柜";
    c.NET_WEIGHT = 8;
    c.REAL_H = 2380;
    c.REAL_L = 12000;
    c.REAL_W = 2350;
    c.WEIGHT_CAPACITY = 20000000;
    c.WEIGHT_UNIT = 3;
    return c;
}

// Same field order as kDefaultHex, one group per field, holding the values Sample() sets.
const char* const kSampleHex =
    "C0C0C000"
    "000000000000F03F 0000000000000040 0000000000000840"  // corners H L W
    "0000000000001040 0000000000001440 0000000000001840"  // doors H L W
    "0000000000001C40"  // cost: the first 60 bytes end here
    "0164"
    "02"
    "01000000020003000405060708090A0B"
    "02B9F1"
    "0000000000002040"
    "000000000098A240 000000000070C740 00000000005CA240"
    "00000000D0127341"
    "03";
}  // namespace

TEST(ContainerData, DefaultRecordIs120Bytes)
{
    const auto bytes = StoredBytes(CContainerData());
    EXPECT_EQ(bytes, HexBytes(kDefaultHex));
    // The default record's size is the value kMinArchiveBytes holds.
    EXPECT_EQ(bytes.size(), 120u);
    EXPECT_EQ(CContainerData::kMinArchiveBytes, 120u);

    const CContainerData c;
    EXPECT_EQ(c.GetVolume(), 0);
    EXPECT_TRUE(c.ID.IsNull());
    EXPECT_EQ(c.DIM_UNIT, 1);
    EXPECT_EQ(c.WEIGHT_UNIT, 1);
}

TEST(ContainerData, FieldOrderMatchesTheHandWrittenForm)
{
    const auto expected = HexBytes(kSampleHex);
    const auto bytes = StoredBytes(Sample());
    EXPECT_EQ(bytes, expected);

    // Loading the hand-written bytes gives back Sample(), and storing the result reproduces them
    // byte for byte, so reading and writing agree on field order.
    CContainerData loaded;
    LoadBytes(expected, loaded);
    EXPECT_EQ(loaded, Sample());
    EXPECT_EQ(StoredBytes(loaded), expected);
}

TEST(ContainerData, EveryPrefixEndsWithEndOfFile)
{
    ExpectEveryPrefixFails<CContainerData>(StoredBytes(Sample()));
}

TEST(ContainerData, InitNew)
{
    CContainerData c = Sample();
    // InitNew resets its argument in place and returns that same object.
    CContainerData& result = CContainerData::InitNew(c);
    EXPECT_EQ(&result, &c);

    // After the reset the record has a fresh ID. The real dimensions, description, colour, weight
    // unit and weight capacity are kept. DIM_UNIT goes back to 1, NET_WEIGHT becomes 5000000 and
    // COST becomes 100, and the name, corners and doors return to their defaults.
    CContainerData expected;
    expected.ID = c.ID;
    expected.REAL_L = 12000;
    expected.REAL_W = 2350;
    expected.REAL_H = 2380;
    expected.DESCRIPTION = "d";  // kept
    expected.COLOR = 0xC0C0C0;
    expected.DIM_UNIT = 1;
    expected.WEIGHT_UNIT = 3;
    expected.NET_WEIGHT = 5000000;
    expected.WEIGHT_CAPACITY = 20000000;
    expected.COST = 100.0;
    EXPECT_EQ(c, expected);
    EXPECT_FALSE(c.ID.IsNull());
    EXPECT_NE(c.ID, Sample().ID);
    // Volume is the product of the real dimensions: 12000 × 2350 × 2380 = 67,116,000,000.
    EXPECT_EQ(c.GetVolume(), 12000.0 * 2350.0 * 2380.0);
}

TEST(ContainerData, ListsCopyTheQueryAndStoreOnlyTheRecords)
{
    CContainerList list;
    EXPECT_EQ(list.GetSQL(), "");
    list.Add(Sample());
    list.Add(CContainerData());
    list.SetSQL("SELECT * FROM CON");

    CContainerList copy(list);
    EXPECT_EQ(copy.GetSQL(), "SELECT * FROM CON");
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[0], Sample());

    // A list is stored as the record count, here two, followed by each record in order, with no
    // query text.
    const auto bytes = StoredBytes(list);
    EXPECT_EQ(bytes, HexBytes(std::string("02000000") + kSampleHex + kDefaultHex));

    // The same bytes also load into the plain array type, so the list adds nothing to the stored
    // form.
    CContainerArray plain;
    LoadBytes(bytes, plain);
    ASSERT_EQ(plain.GetSize(), 2);
    EXPECT_EQ(plain[0], Sample());
    EXPECT_EQ(plain[1], CContainerData());

    CContainerList loaded;
    LoadBytes(bytes, loaded);
    EXPECT_EQ(loaded.GetSQL(), "");
    EXPECT_EQ(loaded.GetSize(), 2);

    ExpectEveryPrefixRefused<CContainerArray>(bytes);
}

TEST(ContainerData, FindByIdGivesTheFirstRecordWithTheId)
{
    CContainerArray list;
    EXPECT_EQ(list.FindById(CGuid()), -1);

    CContainerData first = Sample();
    first.NAME = "first";
    CContainerData other;
    other.ID = CGuid::New();
    // twin copies first, ID included, so two records share an ID and FindById must return 1, not
    // 2.
    CContainerData twin = first;
    twin.NAME = "twin";
    list.Add(other);
    list.Add(first);
    list.Add(twin);

    EXPECT_EQ(list.FindById(other.ID), 0);
    EXPECT_EQ(list.FindById(first.ID), 1);
    EXPECT_EQ(list.FindById(CGuid::New()), -1);
    // No record holds the null ID, so searching for it finds nothing.
    EXPECT_EQ(list.FindById(CGuid()), -1);
}
