/*
 * Checks that CGoodsSetTable writes a set across SET_TABLE, SET_BOX and SET_BOX_MAP and reads it
 * back into its CGoodsSetList in name order. The fixture binds the table to its own list and the
 * fixture's connection. Its helpers either build sets in memory or write raw rows straight into
 * the three tables without the table class. The tests cover the round trip, how loading treats odd
 * rows, Modify's rewrite, writes refused by triggers or missing tables, and member rows shared
 * between sets.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/GoodsSetTable.h"

namespace
{
class GoodsSetTable : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Every test starts from a successful empty-query read, so m_list begins in step with the
        // empty tables.
        EXPECT_EQ(m_table.SetQuery(""), 1);
    }

    // A set of the named members, amounts 2, 3, 4, ...; the first member is the base.
    static CGoodsSet MakeSet(const std::string& name, const std::vector<std::string>& members)
    {
        CGoodsSet set;
        set.SET_NAME = name;
        // Both quote kinds and the name go into the description, so the round trip proves that
        // quoting survives.
        set.SET_DESCRIPTION = "套装 'd' \"" + name + "\"";
        // Member i gets amount i + 2: for {"a", "b"}, a has 2 and b has 3.
        for (std::size_t i = 0; i < members.size(); ++i)
            set.AddBox(FullGoods(static_cast<int>(i), members[i]), static_cast<std::int32_t>(i + 2));
        return set;
    }

    // Rows written by hand, as another program might leave them.
    void InsertSet(const std::string& id, const std::string& name, const std::string& baseId)
    {
        // The values are positional: ID, name, an empty description, then base ID, so this follows
        // SET_TABLE's column order.
        Exec("INSERT INTO SET_TABLE VALUES ('" + id + "', '" + name + "', '', '" + baseId + "')");
    }
    void InsertMember(const std::string& id, const std::string& name)
    {
        Exec("INSERT INTO SET_BOX (ID, NAME) VALUES ('" + id + "', '" + name + "')");
    }
    void InsertMap(const std::string& rowId, const std::string& setId, const std::string& boxId, int amount)
    {
        Exec("INSERT INTO SET_BOX_MAP VALUES ('" + rowId + "', '" + setId + "', '" + boxId + "', " +
             std::to_string(amount) + ")");
    }

    std::vector<int> TableCounts()
    {
        // Counts in the order set rows, member rows, map rows, compared against vectors such as
        // {1, 2, 2}.
        return {Count("SET_TABLE"), Count("SET_BOX"), Count("SET_BOX_MAP")};
    }

    static std::string Names(const CGoodsSet& set)
    {
        std::string names;
        // Reads the members field directly and ends each name with ";", so two members give for
        // example "x;y;".
        for (const CBoxData& member : set.members)
            names += member.NAME + ";";
        return names;
    }

    CGoodsSetList m_list;
    CGoodsSetTable m_table{m_list, m_db};
};

std::string Id(int n)
{
    char text[40];
    // Zero-padded 32-digit uppercase hex, the text each CGuid here is built from: Id(11) gives 31
    // zeros and then B. The buffer holds the 32 digits and the terminator.
    std::snprintf(text, sizeof text, "%032X", n);
    return text;
}
}  // namespace

TEST_F(GoodsSetTable, EveryFieldOfSetAndMembersComesBack)
{
    EXPECT_EQ(m_list.GetSQL(), "SELECT * FROM SET ORDER BY SET.SET_NAME");
    CGoodsSet set = MakeSet("工具 'kit'", {"螺丝 \"M4\"", "扳手"});
    // Base index 1 makes 扳手 the base, so BASE_ID must carry a member other than the first.
    set.SetBaseIndex(1);
    ASSERT_EQ(m_table.Add(set), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    const CGoodsSet& loaded = m_list[0];
    EXPECT_EQ(loaded.SET_ID, set.SET_ID);
    EXPECT_EQ(loaded.SET_NAME, set.SET_NAME);
    EXPECT_EQ(loaded.SET_DESCRIPTION, set.SET_DESCRIPTION);
    EXPECT_EQ(loaded.BASE_ID, set.BASE_ID);
    ASSERT_EQ(loaded.GetBoxCount(), 2);
    // Members come back by NAME: 扳手 sorts before 螺丝 in UTF-8.
    EXPECT_EQ(loaded.GetBox(0), set.GetBox(1));
    EXPECT_EQ(loaded.GetAmount(0), 3u);
    EXPECT_EQ(loaded.GetBox(1), set.GetBox(0));
    EXPECT_EQ(loaded.GetAmount(1), 2u);
    EXPECT_EQ(TableCounts(), (std::vector<int>{1, 2, 2}));
}

TEST_F(GoodsSetTable, LoadRules)
{
    InsertSet(Id(1), "b set", Id(11));  // members 11 and 12, base 11
    InsertMember(Id(11), "z member");
    InsertMember(Id(12), "a member");
    InsertMap(Id(101), Id(1), Id(11), 1);
    InsertMap(Id(102), Id(1), Id(12), 2);
    InsertMap(Id(103), Id(1), Id(13), 3);  // no member row: dropped

    InsertSet(Id(2), "a set", "");  // no base: its first member by NAME
    InsertMember(Id(21), "y");
    InsertMember(Id(22), "x");
    InsertMap(Id(201), Id(2), Id(21), 1);
    InsertMap(Id(202), Id(2), Id(22), 1);

    InsertSet(Id(3), "b set", Id(31));  // same name as set 1: still its own set
    InsertMember(Id(31), "m");
    InsertMap(Id(301), Id(3), Id(31), 5);

    InsertSet(Id(4), "no members", "");  // never loaded

    ASSERT_EQ(m_table.Load(), 1);
    // Set 4 has no map rows, and set 1's third map row has no member, so three sets load and set 1
    // has two members.
    ASSERT_EQ(m_list.GetSize(), 3);
    EXPECT_EQ(m_list[0].SET_ID, CGuid(Id(2)));
    EXPECT_EQ(Names(m_list[0]), "x;y;");
    // With no base stored, the base falls to x (Id(22)), which is first by name, at index 0.
    EXPECT_EQ(m_list[0].BASE_ID, CGuid(Id(22)));
    EXPECT_EQ(m_list[0].GetBaseIndex(), 0);

    // Sets 1 and 3 share a name, so their order at indexes 1 and 2 is not fixed; they are found by
    // ID instead.
    const int first = m_list.FindById(CGuid(Id(1)));
    const int third = m_list.FindById(CGuid(Id(3)));
    ASSERT_GE(first, 1);
    ASSERT_GE(third, 1);
    EXPECT_EQ(Names(m_list[first]), "a member;z member;");
    // "a member" (Id(12)) sorts first and keeps its amount of 2.
    EXPECT_EQ(m_list[first].GetAmount(0), 2u);
    EXPECT_EQ(m_list[first].BASE_ID, CGuid(Id(11)));
    EXPECT_EQ(Names(m_list[third]), "m;");
    EXPECT_EQ(m_list[third].GetAmount(0), 5u);
    EXPECT_EQ(m_table.FindByName("b set"), 1);
}

TEST_F(GoodsSetTable, ModifyKeepsTheSetIdAndWritesNewMapRows)
{
    ASSERT_EQ(m_table.Add(MakeSet("kit", {"a", "b"})), 1);
    const auto mapRowsBefore = Rows("SELECT S_B_ID FROM SET_BOX_MAP");
    CGoodsSet changed = m_list[0];
    changed.SET_NAME = "kit 2";
    // b leaves and c comes in with amount 9, so the set still has two members.
    changed.RemoveBox(1);
    changed.AddBox(FullGoods(7, "c"), 9);
    ASSERT_EQ(m_table.Modify(0, changed), 1);

    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0].SET_ID, changed.SET_ID);
    EXPECT_EQ(m_list[0].SET_NAME, "kit 2");
    EXPECT_EQ(Names(m_list[0]), "a;c;");
    EXPECT_EQ(m_list[0].GetAmount(1), 9u);
    // Still two member rows: b's row is gone and c's has been added.
    EXPECT_EQ(TableCounts(), (std::vector<int>{1, 2, 2}));
    // Each map row ID after Modify differs from every one before, so Modify writes fresh map rows
    // rather than updating the old ones.
    for (const auto& row : Rows("SELECT S_B_ID FROM SET_BOX_MAP"))
        for (const auto& old : mapRowsBefore)
            EXPECT_NE(row, old);
}

TEST_F(GoodsSetTable, RefusedWritesLeaveTablesAndListAsTheyWere)
{
    ASSERT_EQ(m_table.Add(MakeSet("kit", {"a", "b"})), 1);
    const CGoodsSet before = m_list[0];
    const std::vector<int> counts = TableCounts();

    struct Case
    {
        const char* trigger;
        bool refusesAdd;
    };
    // The first trigger refuses map inserts, which fails Add; the second refuses set-row deletes,
    // which fails Delete. Modify is expected to fail under both, so it both deletes the set row
    // and inserts map rows.
    const Case cases[] = {
        {"CREATE TRIGGER refuse BEFORE INSERT ON SET_BOX_MAP BEGIN SELECT RAISE(ABORT, 'refused'); END", true},
        {"CREATE TRIGGER refuse BEFORE DELETE ON SET_TABLE BEGIN SELECT RAISE(ABORT, 'refused'); END", false},
    };
    for (const Case& c : cases)
    {
        Exec(c.trigger);
        if (c.refusesAdd)
            EXPECT_EQ(m_table.Add(MakeSet("new", {"n"})), 0);
        else
            EXPECT_EQ(m_table.Delete(0), 0);
        CGoodsSet changed = before;
        changed.SET_NAME = "changed";
        EXPECT_EQ(m_table.Modify(0, changed), 0);
        Exec("DROP TRIGGER refuse");

        // Equal counts and the old name show that a refused call leaves no partial write behind,
        // and the list is unchanged too.
        EXPECT_EQ(TableCounts(), counts) << c.trigger;
        EXPECT_EQ(Value("SELECT SET_NAME FROM SET_TABLE"), "kit");
        ASSERT_EQ(m_list.GetSize(), 1);
        EXPECT_EQ(m_list[0].SET_NAME, "kit");
        EXPECT_EQ(m_list[0].GetBoxCount(), 2);
    }
    // Nothing is left pending: the next change commits alone.
    ASSERT_EQ(m_table.Delete(0), 1);
    EXPECT_EQ(TableCounts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(GoodsSetTable, SetsSharingAGoodsKeepOneCopyEachAndSurviveTheOthersDelete)
{
    CGoodsSet first = MakeSet("first", {"shared", "own 1"});
    CGoodsSet second = MakeSet("second", {"own 2"});
    second.AddBox(first.GetBox(0), 7);  // the same goods, under the same ID
    ASSERT_EQ(m_table.Add(first), 1);
    ASSERT_EQ(m_table.Add(second), 1);

    ASSERT_EQ(m_list.GetSize(), 2);
    EXPECT_EQ(Names(m_list[0]), "own 1;shared;");
    EXPECT_EQ(Names(m_list[1]), "own 2;shared;");
    EXPECT_EQ(m_list[1].GetAmount(1), 7u);
    // One member row per goods ID, however often the sets are written.
    EXPECT_EQ(Count("SET_BOX"), 3);
    // Writing the second set again, unchanged, adds no second row for the shared goods.
    ASSERT_EQ(m_table.Modify(1, m_list[1]), 1);
    EXPECT_EQ(Count("SET_BOX"), 3);

    // Deleting the second set keeps the shared member row, which the first set still maps, and the
    // first set's member stays equal to the goods it was given.
    ASSERT_EQ(m_table.Delete(1), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0].SET_ID, first.SET_ID);
    EXPECT_EQ(Names(m_list[0]), "own 1;shared;");
    EXPECT_EQ(m_list[0].GetBox(1), first.GetBox(0));

    ASSERT_EQ(m_table.Delete(0), 1);
    // With the last set gone, the shared row goes too and all three tables are empty.
    EXPECT_EQ(TableCounts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(GoodsSetTable, RepeatedMemberRowsAreReadOnce)
{
    InsertSet(Id(1), "s", Id(11));
    InsertMember(Id(11), "m");
    InsertMember(Id(11), "m");  // left by an older writer
    InsertMap(Id(101), Id(1), Id(11), 2);
    ASSERT_EQ(m_table.Load(), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_list[0].GetBoxCount(), 1);
}

TEST_F(GoodsSetTable, DeletingACatalogueGoodsLeavesTheSetsWhole)
{
    CBoxList goods;
    CBoxTable boxes(goods, m_db);
    // The goods table reads the whole BOX table, so Delete(0) below removes the item just added.
    boxes.SetQuery("");
    const CBoxData item = FullGoods(0, "item");
    ASSERT_EQ(boxes.Add(item), 1);
    CGoodsSet set;
    set.SET_NAME = "s";
    set.AddBox(item, 1);
    ASSERT_EQ(m_table.Add(set), 1);

    // Removing the goods from the catalogue must not touch the set: after a reload the set still
    // has the item, with every field equal.
    ASSERT_EQ(boxes.Delete(0), 1);
    EXPECT_EQ(goods.GetSize(), 0);
    ASSERT_EQ(m_table.Load(), 1);
    ASSERT_EQ(m_list.GetSize(), 1);
    ASSERT_EQ(m_list[0].GetBoxCount(), 1);
    EXPECT_EQ(m_list[0].GetBox(0), item);
}

TEST_F(GoodsSetTable, MissingTablesFailWithoutChange)
{
    ASSERT_EQ(m_table.Add(MakeSet("kit", {"a"})), 1);
    Exec("DROP TABLE SET_BOX_MAP");
    EXPECT_EQ(m_table.Add(MakeSet("new", {"n"})), 0);
    EXPECT_EQ(m_table.Delete(0), 0);
    EXPECT_EQ(m_list.GetSize(), 1);
    EXPECT_EQ(m_table.Load(), 0);
    EXPECT_EQ(m_list.GetSize(), 0);
    // The set row is still there after the failed Delete.
    EXPECT_EQ(Count("SET_TABLE"), 1);
}
