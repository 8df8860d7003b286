/*
 * Checks that CBoxList keeps its query text through copy construction and assignment, yet stores
 * the same bytes as a plain CBoxDataArray holding the same goods. Loading those bytes gives the
 * goods back with an empty query.
 */
#include <gtest/gtest.h>

#include "Element/BoxList.h"
#include "support/ArchiveBytes.h"

TEST(BoxList, QueryTextIsCopiedButNotArchived)
{
    CBoxList list;
    EXPECT_EQ(list.GetSQL(), "");
    CBoxData g;
    g.NAME = "箱";
    list.Add(g);
    list.SetSQL("SELECT * FROM BOX");

    const CBoxList copy(list);
    EXPECT_EQ(copy.GetSQL(), "SELECT * FROM BOX");
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy[0].NAME, "箱");
    CBoxList assigned;
    assigned = list;
    EXPECT_EQ(assigned.GetSQL(), "SELECT * FROM BOX");

    // Stored exactly as the plain goods array: nothing of the query.
    const CBoxDataArray& plain = list;
    EXPECT_EQ(StoredBytes(list), StoredBytes(CBoxDataArray(plain)));

    CBoxList loaded;
    LoadBytes(StoredBytes(list), loaded);
    EXPECT_EQ(loaded.GetSQL(), "");
    ASSERT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded[0], g);
}
