/*
 * Checks the default container limit entry, its stored form, and the round trip of an array of
 * entries. An entry is stored as its 16-byte id, then the container record, then the count limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Element/ContainerLimit.h"
#include "support/ArchiveBytes.h"

TEST(ContainerLimit, NewEntryIsOneContainerWithAZeroId)
{
    const CContainerLimit entry;
    EXPECT_EQ(entry.countLimit, 1);
    EXPECT_TRUE(entry.id.IsNull());
    EXPECT_EQ(entry.container, CContainerData());

    std::vector<std::uint8_t> expected(16, 0);
    const std::vector<std::uint8_t> container = StoredBytes(CContainerData());
    expected.insert(expected.end(), container.begin(), container.end());
    const std::vector<std::uint8_t> limit = HexBytes("01000000");
    expected.insert(expected.end(), limit.begin(), limit.end());
    // 16 id bytes, 120 for the default container and 4 for the limit make 140.
    ASSERT_EQ(expected.size(), 140u);
    EXPECT_EQ(StoredBytes(entry), expected);
}

TEST(ContainerLimit, ListRoundTrips)
{
    CContainerLimitArray limits;
    CContainerLimit entry;
    entry.id.Create();
    CContainerData::InitNew(entry.container);
    entry.container.NAME = "40尺高柜";
    entry.countLimit = CContainerLimit::kNoLimit;
    limits.Add(entry);
    limits.Add(CContainerLimit());
    const std::vector<std::uint8_t> bytes = StoredBytes(limits);

    CContainerLimitArray loaded;
    LoadBytes(bytes, loaded);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[0].id, entry.id);
    EXPECT_EQ(loaded[0].container, entry.container);
    // The kNoLimit entry loads with countLimit -1, the default entry keeps 1, and storing the
    // loaded array reproduces the original bytes.
    EXPECT_EQ(loaded[0].countLimit, -1);
    EXPECT_EQ(loaded[1].countLimit, 1);
    EXPECT_EQ(StoredBytes(loaded), bytes);
    ExpectEveryPrefixRefused<CContainerLimitArray>(bytes);
}
