#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/GoodsSetTable.h"

namespace
{
// Another program's change to a row, written on a connection of its own.
void ChangeElsewhere(const std::string& path, const std::string& sql, const std::string& name)
{
    CDatabase other;
    other.Open(MakeConnectText(path));
    other.ExecuteSQL(sql, {name});
}

class StaleRow : public CatalogueTest
{
public:
    using CatalogueTest::Value;
};

// The one record of the table as a list read now holds it.
template <typename Table>
typename Table::Record StoredNow(CDatabase& db)
{
    typename Table::List list;
    Table(list, db).SetQuery("");
    EXPECT_EQ(list.GetSize(), 1);
    return list.GetSize() > 0 ? list[0] : typename Table::Record();
}

// A row changed by another program after it was read is not written over silently; a row read
// again shows the change. The same for goods and containers: description and price (cost) are
// changed elsewhere, the weight here.
template <typename Table>
void CheckStaleRow(StaleRow& test, const std::string& path, CDatabase& db, const char* table,
                   const char* priceColumn, typename Table::Record first)
{
    typename Table::List list;
    Table records(list, db);
    records.UseQuery("");
    ASSERT_EQ(records.Add(first), 1);
    ASSERT_EQ(list.GetSize(), 1);
    const std::string name = list[0].NAME;

    // The list was read before the change; opening the record reads it as it is now.
    ChangeElsewhere(path, std::string("UPDATE ") + table + " SET DESCRIPTION = '管理员的描述', " + priceColumn +
                              " = 77 WHERE NAME = ?", name);
    typename Table::Record shown;
    ASSERT_EQ(records.ReadListed(0, shown), 1);
    EXPECT_EQ(shown.DESCRIPTION, "管理员的描述");
    EXPECT_NE(list[0].DESCRIPTION, "管理员的描述") << "the list was read again: the case shows nothing";

    // Changed again after the dialog opened: the write is refused and nothing is written.
    ChangeElsewhere(path, std::string("UPDATE ") + table + " SET DESCRIPTION = '再次修改' WHERE NAME = ?", name);
    typename Table::Record edited = shown;
    edited.NET_WEIGHT = shown.NET_WEIGHT + 1000;
    EXPECT_EQ(records.Modify(0, edited), 0);
    EXPECT_EQ(records.GetFailure(), CatalogueFailure::changed);
    const std::string where = std::string(" FROM ") + table + " WHERE NAME = '" + name + "'";
    EXPECT_EQ(test.Value("SELECT DESCRIPTION" + where), "再次修改");
    EXPECT_DOUBLE_EQ(std::stod(test.Value(std::string("SELECT ") + priceColumn + where)), 77.0);
    EXPECT_DOUBLE_EQ(StoredNow<Table>(db).NET_WEIGHT, shown.NET_WEIGHT);

    // Told, the user writes again: that write is meant.
    EXPECT_EQ(records.Modify(0, edited), 1);
    EXPECT_EQ(records.GetFailure(), CatalogueFailure::none);
    EXPECT_DOUBLE_EQ(StoredNow<Table>(db).NET_WEIGHT, edited.NET_WEIGHT);

    // A row deleted elsewhere is gone, for reading and for writing.
    ASSERT_EQ(records.ReadListed(0, shown), 1);
    ChangeElsewhere(path, std::string("DELETE FROM ") + table + " WHERE NAME = ?", name);
    EXPECT_EQ(records.Modify(0, edited), 0);
    EXPECT_EQ(records.GetFailure(), CatalogueFailure::gone);
    EXPECT_EQ(records.ReadListed(0, shown), 0);
    EXPECT_EQ(records.GetFailure(), CatalogueFailure::gone);
    EXPECT_EQ(test.Value("SELECT COUNT(*)" + where), "0") << "the deleted row was written back";
}

}  // namespace

TEST_F(StaleRow, StaleGoodsAreNotWrittenOverSilently)
{
    CheckStaleRow<CBoxTable>(*this, m_path, m_db, "BOX", "PRICE", FullGoods(1, "标准纸箱"));
}

TEST_F(StaleRow, StaleContainersAreNotWrittenOverSilently)
{
    CheckStaleRow<CContainerTable>(*this, m_path, m_db, "CON", "COST", FullContainer(1, "标准集装箱"));
}

// A record nobody changed elsewhere is written at once after it was read.
TEST_F(StaleRow, AnUnchangedRowIsWrittenAtOnce)
{
    CBoxList list;
    CBoxTable goods(list, m_db);
    goods.UseQuery("");
    ASSERT_EQ(goods.Add(FullGoods(2, "纸箱")), 1);
    CBoxData shown;
    ASSERT_EQ(goods.ReadListed(0, shown), 1);
    shown.DESCRIPTION = "我的描述";
    EXPECT_EQ(goods.Modify(0, shown), 1);
    EXPECT_EQ(Value("SELECT DESCRIPTION FROM BOX"), "我的描述");
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0].DESCRIPTION, "我的描述");
}

namespace
{
// A set of two members (amounts 2 and 3) that shares its second member's row with another set.
CGoodsSet TwoMemberSet(const std::string& name)
{
    CGoodsSet set;
    set.SET_NAME = name;
    set.SET_DESCRIPTION = "原来的描述";
    set.AddBox(FullGoods(1, name + "底座"), 2);
    set.AddBox(FullGoods(2, "共用螺丝"), 3);
    return set;
}

// 旁边的套装 and 工具套装, which share a member row, added through a table of their own; tool is
// 工具套装's index in the list, -1 when the sets were not both added.
struct CTwoSets
{
    explicit CTwoSets(CDatabase& db) : table(list, db)
    {
        table.UseQuery("");
        if (table.Add(TwoMemberSet("旁边的套装")) == 1 && table.Add(TwoMemberSet("工具套装")) == 1)
            tool = table.FindByName("工具套装");
    }

    CGoodsSetList list;
    CGoodsSetTable table;
    int tool = -1;
};

// The first map row of the set named by the bound parameter.
const std::string kFirstMapRow =
    "(SELECT MIN(S_B_ID) FROM SET_BOX_MAP WHERE SET_ID IN (SELECT SET_ID FROM SET_TABLE WHERE SET_NAME = ?))";
}  // namespace

// A set read for its dialog and then changed by another program, in any of its three tables, is
// not written over: the write is refused (changed, or gone for a deleted set) and the other
// program's change stays; told, a second write over a change is meant.
TEST_F(StaleRow, StaleGoodsSetsAreNotWrittenOverSilently)
{
    struct Case
    {
        const char* what;
        std::string change;  // the set's name bound
        std::string kept;    // a value the change left, to be found after the refused write
        std::string keptValue;
        CatalogueFailure failure;
    };
    const std::vector<Case> cases = {
        {"set name", "UPDATE SET_TABLE SET SET_NAME = SET_NAME || '（改）' WHERE SET_NAME = ?",
         "SELECT COUNT(*) FROM SET_TABLE WHERE SET_NAME LIKE '%（改）'", "1", CatalogueFailure::changed},
        {"description", "UPDATE SET_TABLE SET SET_DESCRIPTION = '管理员的描述' WHERE SET_NAME = ?",
         "SELECT COUNT(*) FROM SET_TABLE WHERE SET_DESCRIPTION = '管理员的描述'", "1", CatalogueFailure::changed},
        {"a member's amount", "UPDATE SET_BOX_MAP SET AMOUNT = 99 WHERE S_B_ID = " + kFirstMapRow,
         "SELECT COUNT(*) FROM SET_BOX_MAP WHERE AMOUNT = 99", "1", CatalogueFailure::changed},
        {"a member's row", "UPDATE SET_BOX SET DESCRIPTION = '换了' WHERE ID IN (SELECT BOX_ID FROM SET_BOX_MAP "
                           "WHERE S_B_ID = " + kFirstMapRow + ")",
         "SELECT COUNT(*) FROM SET_BOX WHERE DESCRIPTION = '换了'", "1", CatalogueFailure::changed},
        {"a member removed", "DELETE FROM SET_BOX_MAP WHERE S_B_ID = " + kFirstMapRow,
         "SELECT COUNT(*) FROM SET_BOX_MAP", "3", CatalogueFailure::changed},
        {"the set deleted", "DELETE FROM SET_TABLE WHERE SET_NAME = ?",
         "SELECT COUNT(*) FROM SET_TABLE", "1", CatalogueFailure::gone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM SET_TABLE");
        Exec("DELETE FROM SET_BOX_MAP");
        Exec("DELETE FROM SET_BOX");
        CTwoSets two(m_db);
        CGoodsSetTable& sets = two.table;
        const int index = two.tool;
        ASSERT_GE(index, 0);

        CGoodsSet shown;
        ASSERT_EQ(sets.ReadListed(index, shown), 1);
        ChangeElsewhere(m_path, c.change, "工具套装");
        CGoodsSet edited = shown;
        edited.SET_DESCRIPTION = "我的修改";
        EXPECT_EQ(sets.Modify(index, edited), 0);
        EXPECT_EQ(sets.GetFailure(), c.failure);
        EXPECT_EQ(Value(c.kept), c.keptValue) << "the other program's change was written over";
        EXPECT_EQ(Value("SELECT COUNT(*) FROM SET_TABLE WHERE SET_DESCRIPTION = '我的修改'"), "0");

        // Told, the user writes again: over a change that is meant; a deleted set stays deleted.
        const bool gone = c.failure == CatalogueFailure::gone;
        EXPECT_EQ(sets.Modify(index, edited), gone ? 0 : 1);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM SET_TABLE WHERE SET_DESCRIPTION = '我的修改'"), gone ? "0" : "1");
    }
}

// 属性 shows the set as the catalogue holds it now; a set nobody changed is written at once, also
// after a set sharing one of its member rows was written.
TEST_F(StaleRow, StaleSetShownAsStoredNowAndAnUnchangedSetIsWrittenAtOnce)
{
    CTwoSets two(m_db);
    CGoodsSetTable& sets = two.table;
    const CGoodsSetList& list = two.list;
    const int index = two.tool;
    ASSERT_GE(index, 0);

    ChangeElsewhere(m_path, "UPDATE SET_TABLE SET SET_DESCRIPTION = '管理员的描述' WHERE SET_NAME = ?", "工具套装");
    ChangeElsewhere(m_path, "UPDATE SET_BOX_MAP SET AMOUNT = 99 WHERE S_B_ID = " + kFirstMapRow, "工具套装");
    CGoodsSet shown;
    ASSERT_EQ(sets.ReadListed(index, shown), 1);
    EXPECT_EQ(shown.SET_DESCRIPTION, "管理员的描述");
    ASSERT_EQ(shown.GetBoxCount(), 2);
    EXPECT_TRUE(shown.amounts[0] == 99 || shown.amounts[1] == 99);
    EXPECT_NE(list[index].SET_DESCRIPTION, "管理员的描述") << "the list was read again: the case shows nothing";

    // The neighbour, written between the read and the write, rewrites the shared member row as
    // it was: no change to this set.
    CGoodsSet neighbour;
    ASSERT_EQ(sets.ReadListed(sets.FindByName("旁边的套装"), neighbour), 1);
    neighbour.SET_DESCRIPTION = "邻居的修改";
    ASSERT_EQ(sets.Modify(sets.FindByName("旁边的套装"), neighbour), 1);
    shown.SET_DESCRIPTION = "我的描述";
    EXPECT_EQ(sets.Modify(sets.FindByName("工具套装"), shown), 1);
    EXPECT_EQ(sets.GetFailure(), CatalogueFailure::none);
    EXPECT_EQ(Value("SELECT SET_DESCRIPTION FROM SET_TABLE WHERE SET_NAME = '工具套装'"), "我的描述");
}
