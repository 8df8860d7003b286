/*
 * Checks the archive form of the number arrays: a count followed by each element, stored as
 * doubles for CRatioArray and as 32-bit integers for CAmountArray and COpenFlagArray, which shares
 * CIntegerArray's form. Store and Load both call Serialize: it writes into an empty CArchive and
 * reads from one built over bytes. Load also expects every byte to be consumed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Element/NumberArrays.h"

namespace
{
template <typename Array>
std::vector<std::uint8_t> Store(Array& array)
{
    CArchive ar;
    array.Serialize(ar);
    return ar.GetBuffer();
}

template <typename Array>
Array Load(const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes);
    Array array;
    array.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return array;
}
}  // namespace

TEST(NumberArrays, RatiosAreStoredAsDoubles)
{
    CRatioArray ratios;
    ratios.Add(1.0);
    // 12 bytes in all: a 4-byte count of 1 followed by one 8-byte double.
    const std::vector<std::uint8_t> bytes = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    EXPECT_EQ(Store(ratios), bytes);

    CRatioArray loaded = Load<CRatioArray>(bytes);
    ASSERT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded[0], 1.0);
}

TEST(NumberArrays, AmountsAreStoredAsInt32)
{
    CAmountArray amounts;
    amounts.Add(1);
    amounts.Add(2);
    const std::vector<std::uint8_t> bytes = {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(Store(amounts), bytes);

    CAmountArray loaded = Load<CAmountArray>(bytes);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[0], 1);
    EXPECT_EQ(loaded[1], 2);

    // A copy is independent of its source.
    CAmountArray copy(amounts);
    copy[0] = 7;
    EXPECT_EQ(amounts[0], 1);
    // The copy's capacity is exactly its two elements.
    EXPECT_EQ(copy.GetCapacity(), 2);
}

TEST(NumberArrays, OpenFlagsUseTheIntegerArrayForm)
{
    COpenFlagArray flags;
    flags.Add(1);
    flags.Add(0);
    flags.Add(-1);
    CIntegerArray integers;
    integers.Add(1);
    integers.Add(0);
    integers.Add(-1);
    const std::vector<std::uint8_t> bytes = Store(flags);
    EXPECT_EQ(bytes, Store(integers));
    // A 4-byte count followed by three 4-byte values.
    EXPECT_EQ(bytes.size(), 4u + 3 * 4);

    COpenFlagArray loaded = Load<COpenFlagArray>(bytes);
    EXPECT_EQ(Store(loaded), bytes);

    // Loaded through a reference to the base class, the flags array keeps the same form.
    CIntegerArray& asBase = loaded;
    CArchive ar(bytes);
    asBase.Serialize(ar);
    EXPECT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[2], -1);
}
