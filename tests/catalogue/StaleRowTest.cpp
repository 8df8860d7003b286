#include <gtest/gtest.h>

#include <string>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/ContainerTable.h"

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
