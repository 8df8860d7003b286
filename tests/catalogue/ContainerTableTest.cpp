/*
 * Tests the container table against an empty catalogue, with the table bound to a list that it
 * reloads after each change. The tests check that every field round-trips through Add and Modify,
 * and that units are stored by name. They also check that the list stays in name order and that
 * Modify and Add act by ID only.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "Element/Units.h"
#include "catalogue/ContainerTable.h"

namespace
{
class ContainerTable : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // On an empty table SetQuery with no filter still returns 1 and sets the list's SQL to the
        // name-ordered select.
        EXPECT_EQ(m_table.SetQuery(""), 1);
    }

    CContainerList m_list;
    CContainerTable m_table{m_list, m_db};
};
}  // namespace

TEST_F(ContainerTable, EveryFieldComesBackAfterAddAndModify)
{
    EXPECT_EQ(m_list.GetSQL(), "SELECT * FROM CON ORDER BY CON.NAME");
    const CContainerData added = FullContainer(0, "40' HC \"高柜\"");
    ASSERT_EQ(m_table.Add(added), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0], added);

    CContainerData changed = FullContainer(1, "20' GP");
    changed.ID = added.ID;
    ASSERT_EQ(m_table.Modify(0, changed), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0], changed);
    // The units come back as stored names, and quote shows that NET_WEIGHT was stored as a number
    // literal, not text.
    EXPECT_EQ(Rows("SELECT ID, DIM_UNIT, WEIGHT_UNIT, quote(NET_WEIGHT) FROM CON"),
              (std::vector<std::vector<std::string>>{{added.ID.ToDbString(), "dm", "t", "3940001.5"}}));
}

TEST_F(ContainerTable, WeightUnitByNameAndWeightsInGrams)
{
    // 'kg' maps to weight unit 2, but upper-case 'MM' is not recognised and reads as kUnknownUnit.
    // The lower-case hex ID comes back upper-case.
    Exec("INSERT INTO CON (ID, NAME, WEIGHT_UNIT, DIM_UNIT, NET_WEIGHT) "
         "VALUES ('0123456789ABCDEF0123456789abcdef', 'c', 'kg', 'MM', 2300000)");
    ASSERT_EQ(m_table.Load(), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0].WEIGHT_UNIT, 2);
    EXPECT_EQ(m_list[0].DIM_UNIT, kUnknownUnit);
    EXPECT_EQ(m_list[0].NET_WEIGHT, 2300000.0);
    EXPECT_EQ(m_list[0].ID.ToDbString(), "0123456789ABCDEF0123456789ABCDEF");
}

TEST_F(ContainerTable, ListInNameOrderAndChangesByIdOnly)
{
    for (const char* name : {"b", "c", "a"})
        ASSERT_EQ(m_table.Add(FullContainer(0, name)), 1);
    ASSERT_EQ(m_list.GetSize(), 3);
    EXPECT_EQ(m_list[0].NAME + m_list[1].NAME + m_list[2].NAME, "abc");
    EXPECT_EQ(m_table.FindByName("c"), 2);

    // Modify with a record whose ID differs from the row at that index returns 0 and changes
    // nothing in the table.
    EXPECT_EQ(m_table.Modify(1, FullContainer(3, "other id")), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CON WHERE NAME = 'b'"), "1");

    CContainerData copy = FullContainer(4, "dup");
    copy.ID = m_list[0].ID;
    // Adding a record whose ID already exists returns 0 and leaves three rows.
    EXPECT_EQ(m_table.Add(copy), 0);
    EXPECT_EQ(Count("CON"), 3);

    // After Delete the list is reloaded and still in name order: "a", "c".
    ASSERT_EQ(m_table.Delete(1), 1);
    ASSERT_EQ(m_list.GetSize(), 2);
    EXPECT_EQ(m_list[0].NAME + m_list[1].NAME, "ac");
}
