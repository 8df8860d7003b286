/*
 * Tests CBoxTable, which keeps a CBoxList in step with the BOX table of the fixture's SQLite
 * database. SetQuery loads the list. Add, Modify and Delete write a row and then update or reload
 * the list. FindByName searches the loaded list. Each test starts from a list loaded by name,
 * changes the table behind the list's back with Exec where needed, and reads stored values
 * directly through Rows, Value and Count. Together they pin down round trips of every field, the
 * stored forms of IDs, units and numbers, refusals, SQL-like names, odd rows, dropped columns and
 * a dropped table.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "Element/Units.h"
#include "catalogue/BoxTable.h"

namespace
{
// Quotes, double quotes, brackets, a semicolon and a comment marker, all of which must be stored
// and matched as plain text.
const char* const kTrickyName = "O'Brien \"A\" [1]; --";

class BoxTable : public CatalogueTest
{
protected:
    CBoxList m_list;
    // Members are built in declaration order, so m_list exists before the table binds to it. m_db
    // comes from the fixture base.
    CBoxTable m_table{m_list, m_db};

    void SetUp() override
    {
        // The base SetUp runs first so the database exists before the first load.
        CatalogueTest::SetUp();
        LoadByName();
    }
    // Loads the list with the default query (goods by NAME).
    void LoadByName() { EXPECT_EQ(m_table.SetQuery(""), 1); }
};
}  // namespace

TEST_F(BoxTable, EveryFieldComesBackAfterAddAndModify)
{
    // An empty query selects the default ordered by name.
    EXPECT_EQ(m_list.GetSQL(), "SELECT * FROM BOX ORDER BY BOX.NAME");
    EXPECT_EQ(m_list.GetSize(), 0);

    const CBoxData added = FullGoods(0, "纸箱 'one'");
    ASSERT_EQ(m_table.Add(added), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0], added);

    CBoxData changed = FullGoods(1, "纸箱 \"two\"");
    changed.ID = added.ID;
    ASSERT_EQ(m_table.Modify(0, changed), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0], changed);

    // A fresh load reads the same.
    CBoxList again;
    // A second list and table read the database afresh, so this checks the stored row, not
    // m_list's copy.
    CBoxTable(again, m_db).SetQuery("");
    ASSERT_EQ(again.GetSize(), 1);
    EXPECT_EQ(again[0], changed);
}

TEST_F(BoxTable, StoredFormsAreHexUnitNamesMillimetresAndGrams)
{
    CBoxData g = FullGoods(0, "g");
    g.DIMENSION_UNIT = 2;  // cm: the row still holds mm
    g.WEIGHT_UNIT = 2;     // kg: the row still holds g
    g.REAL_LENGTH = 1000;
    g.NET_WEIGHT = 2500;
    ASSERT_EQ(m_table.Add(g), 1);
    const auto rows = Rows(
        "SELECT ID, DIMENSION_UNIT, WEIGHT_UNIT, quote(REAL_LENGTH), quote(NET_WEIGHT), typeof(STACK_CLASS), "
        "quote(STACK_CLASS), typeof(COLOR), quote(COLOR), quote(A_SUPPORT_STACK_CLASS), quote(B_SUPPORT_STACK_CLASS), "
        "quote(R_D_2) FROM BOX");
    ASSERT_EQ(rows.size(), 1u);
    // Units are stored by name while length and weight keep the mm and g values unchanged. Values
    // not set here come from FullGoods(0, ...).
    EXPECT_EQ(rows[0], (std::vector<std::string>{g.ID.ToDbString(), "cm", "kg", "1000.0", "2500.0", "integer",
                                                 "200", "integer", std::to_string(0xABCDEF), "0", "200",
                                                 "-2147483648"}));
    EXPECT_EQ(g.ID.ToDbString().size(), 32u);
}

TEST_F(BoxTable, ModifyRefusesAnotherIdAndAGoneRow)
{
    ASSERT_EQ(m_table.Add(FullGoods(0, "a")), 1);
    ASSERT_EQ(m_table.Add(FullGoods(1, "b")), 1);
    const CBoxData before = m_list[0];

    CBoxData other = FullGoods(2, "a2");  // a new ID
    // A different ID is refused and the stored row keeps its old name.
    EXPECT_EQ(m_table.Modify(0, other), 0);
    EXPECT_EQ(Value("SELECT NAME FROM BOX WHERE ID = '" + before.ID.ToDbString() + "'"), "a");
    EXPECT_EQ(Count("BOX"), 2);

    Exec("DELETE FROM BOX WHERE ID = '" + before.ID.ToDbString() + "'");  // behind the list's back
    CBoxData renamed = before;
    renamed.NAME = "renamed";
    EXPECT_EQ(m_table.Modify(0, renamed), 0);
    EXPECT_EQ(Count("BOX"), 1);
    // A failed Modify leaves the list as it was, still holding the deleted row at index 0.
    ASSERT_EQ(m_list.GetSize(), 2);  // not reloaded
    EXPECT_EQ(m_list[0], before);
}

TEST_F(BoxTable, DeleteOfAGoneRowSucceedsAndReloads)
{
    ASSERT_EQ(m_table.Add(FullGoods(0, "a")), 1);
    ASSERT_EQ(m_table.Add(FullGoods(1, "b")), 1);
    Exec("DELETE FROM BOX WHERE NAME = 'a'");
    // Deleting a row already gone still counts as success and reloads, leaving only "b". An index
    // past the list's end returns 0.
    EXPECT_EQ(m_table.Delete(0), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0].NAME, "b");
    EXPECT_EQ(m_table.Delete(5), 0);
}

TEST_F(BoxTable, AddKeepsTheListInNameOrder)
{
    for (const char* name : {"m", "z", "a", "k"})
        ASSERT_EQ(m_table.Add(FullGoods(0, name)), 1);
    std::string names;
    for (const CBoxData& g : m_list)
        names += g.NAME;
    // Added in order m, z, a, k. The list comes back sorted by name after the adds.
    EXPECT_EQ(names, "akmz");
}

TEST_F(BoxTable, ANameFullOfSqlIsPlainText)
{
    CBoxData g = FullGoods(0, kTrickyName);
    ASSERT_EQ(m_table.Add(g), 1);
    const int index = m_table.FindByName(kTrickyName);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(m_list[index].NAME, kTrickyName);
    // A prefix of the name finds nothing, so the match is on the whole name.
    EXPECT_EQ(m_table.FindByName("O'Brien"), -1);

    g.DESCRIPTION = "changed";
    ASSERT_EQ(m_table.Modify(index, g), 1);
    EXPECT_EQ(m_list[0].DESCRIPTION, "changed");
    EXPECT_EQ(Value("SELECT NAME FROM BOX"), kTrickyName);

    ASSERT_EQ(m_table.Delete(0), 1);
    EXPECT_EQ(m_list.GetSize(), 0);
    EXPECT_EQ(Count("BOX"), 0);
}

TEST_F(BoxTable, AnIdAlreadyThereIsRefused)
{
    const CBoxData g = FullGoods(0, "first");
    ASSERT_EQ(m_table.Add(g), 1);
    CBoxData copy = FullGoods(1, "copy");
    copy.ID = g.ID;
    EXPECT_EQ(m_table.Add(copy), 0);
    EXPECT_EQ(Count("BOX"), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0], g);
}

TEST_F(BoxTable, OddRowsReadAsDefaultsNeverFail)
{
    // A bad ID, unit names of the wrong case or none, NULLs, text in number columns.
    Exec("INSERT INTO BOX (ID, NAME, DIMENSION_UNIT, WEIGHT_UNIT, COLOR, NET_WEIGHT, STACK_CLASS, A_ALLOW, "
         "A_BOTTOM, PCS_COUNT) VALUES ('not-an-id', 'odd', 'MM', '', NULL, 'heavy', NULL, 'x', NULL, '12 boxes')");
    // Reloads so the row inserted directly is read.
    LoadByName();
    ASSERT_EQ(m_list.GetSize(), 1);
    const CBoxData& g = m_list[0];
    EXPECT_TRUE(g.ID.IsNull());
    EXPECT_EQ(g.NAME, "odd");
    EXPECT_EQ(g.DESCRIPTION, "");
    // 'MM' and '' both read as an unknown unit, so names are matched by exact case.
    EXPECT_EQ(g.DIMENSION_UNIT, kUnknownUnit);
    EXPECT_EQ(g.WEIGHT_UNIT, kUnknownUnit);
    EXPECT_EQ(g.COLOR, 0u);
    EXPECT_EQ(g.NET_WEIGHT, 0.0);
    EXPECT_EQ(g.STACK_CLASS, 0);
    EXPECT_EQ(g.ORIENT[0].ALLOW, 0);
    EXPECT_EQ(g.ORIENT[0].BOTTOM, 0);
    EXPECT_EQ(g.ORIENT[0].MAX_PLACE_DEEP, 0);  // NULL
    // '12 boxes' reads as 12, while 'heavy' and 'x' read as 0.
    EXPECT_EQ(g.PCS_COUNT, 12);
}

TEST_F(BoxTable, AColumnTheTableLacksKeepsTheDefault)
{
    Exec("ALTER TABLE BOX DROP COLUMN PRICE");
    Exec("ALTER TABLE BOX DROP COLUMN F_TAIL");
    CBoxData g = FullGoods(0, "g");
    ASSERT_EQ(m_table.Add(g), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    // The loaded goods keeps defaults for the two dropped columns. F_TAIL maps to ORIENT[5].TAIL.
    g.PRICE = CBoxData().PRICE;
    g.ORIENT[5].TAIL = CBoxOrient().TAIL;
    EXPECT_EQ(m_list[0], g);
}

TEST_F(BoxTable, AMissingTableFailsEveryOperation)
{
    ASSERT_EQ(m_table.Add(FullGoods(0, "g")), 1);
    Exec("DROP TABLE BOX");
    EXPECT_EQ(m_table.Modify(0, m_list[0]), 0);
    EXPECT_EQ(m_table.Delete(0), 0);
    EXPECT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_table.Add(FullGoods(1, "h")), 0);
    // Load fails and empties the list, yet SetQuery still returns 1.
    EXPECT_EQ(m_table.Load(), 0);
    EXPECT_EQ(m_list.GetSize(), 0);
    EXPECT_EQ(m_table.SetQuery(""), 1);  // whatever the load did
}

TEST_F(BoxTable, TextsLongerThanTheirColumnsComeBackWhole)
{
    std::string name;
    for (int i = 0; i < 300; ++i)
        name += "货";  // 900 bytes in a VARCHAR(255)
    CBoxData g = FullGoods(0, name);
    g.R_S_3 = name + "!";
    ASSERT_EQ(m_table.Add(g), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0].NAME, name);
    EXPECT_EQ(m_list[0].R_S_3, name + "!");
}

TEST_F(BoxTable, DoublesOfFifteenDigitsRoundTrip)
{
    const double values[] = {0.1, 123456789012345.0, 1.23456789012345e-10, -9.87654321098765e200, 1e-300};
    for (const double v : values)
    {
        CBoxData g = FullGoods(0, "d");
        g.PRICE = v;
        g.NET_WEIGHT = -v;
        CBoxList list;
        // A fresh list and table for each value, and the row is deleted after each check, so every
        // Add starts from an empty table and index 0.
        CBoxTable table(list, m_db);
        table.SetQuery("");
        ASSERT_EQ(table.Add(g), 1);
        ASSERT_EQ(list.GetSize(), 1);
        EXPECT_EQ(list[0].PRICE, v);
        EXPECT_EQ(list[0].NET_WEIGHT, -v);
        ASSERT_EQ(table.Delete(0), 1);
    }
}
