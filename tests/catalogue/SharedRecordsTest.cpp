#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueMark.h"
#include "catalogue/Connection.h"
#include "catalogue/SharedRecords.h"

namespace
{
class SharedRecords : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        CBoxList list;
        CBoxTable table(list, m_db);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(table.Add(FullGoods(i, "货物 " + std::to_string(i))), 1);
        goods.Listen(&reads, [this] { ++reads; });
    }

    // Opens a window's worth: the list is read when it must be.
    void Show()
    {
        if (goods.NeedsRead())
            goods.Read();
    }

    CSharedRecords<CBoxTable> goods{m_db};
    int reads = 0;  // how often the listener heard of a read or a change
};
}  // namespace

TEST_F(SharedRecords, ASecondWindowSharesTheRecordsTheFirstRead)
{
    Show();
    ASSERT_EQ(reads, 1);
    ASSERT_EQ(goods.GetList().GetSize(), 3);
    EXPECT_EQ(goods.GetList().GetSQL(), "SELECT * FROM BOX ORDER BY BOX.NAME");
    EXPECT_EQ(goods.GetList()[0].NAME, "货物 0");
    for (int window = 2; window <= 4; ++window)
    {
        Show();
        EXPECT_EQ(reads, 1) << "window " << window << " read the catalogue again";
    }
}

// Every way the catalogue can change under the list makes the next window read it again, and
// only once.
TEST_F(SharedRecords, TheNextWindowReadsAgainAfterTheCatalogueChanged)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        int listed;  // goods listed after the next window read them
    };
    const std::vector<Case> cases = {
        {"a row written on this connection", [this] { Exec("DELETE FROM BOX WHERE NAME = '货物 1'"); }, 2},
        {"a table's change on the shared list",
         [this] { CBoxTable(goods.GetList(), m_db).Add(FullGoods(7, "货物 7")); }, 3},
        {"a change another program committed",
         [this] {
             CDatabase other;
             other.Open(MakeConnectText(m_path));
             other.ExecuteSQL("UPDATE BOX SET DESCRIPTION = 'elsewhere'");
         },
         3},
        {"the connection opened again", [this] { m_db.Open(MakeConnectText(m_path)); }, 3},
        {"a record taken out of the list, not by a read", [this] { goods.GetList().RemoveAt(0); }, 3},
    };
    Show();
    for (const Case& c : cases)
    {
        const int before = reads;
        c.change();
        EXPECT_TRUE(goods.NeedsRead()) << c.name;
        Show();
        EXPECT_EQ(reads, before + 1) << c.name;
        EXPECT_EQ(goods.GetList().GetSize(), c.listed) << c.name;
        Show();
        EXPECT_EQ(reads, before + 1) << c.name << ": read twice";
    }
    EXPECT_EQ(goods.GetList()[0].DESCRIPTION, "elsewhere");
}

TEST_F(SharedRecords, AReadThatFailedIsTriedAgain)
{
    Exec("ALTER TABLE BOX RENAME TO BOX_AWAY");
    Show();
    EXPECT_EQ(goods.GetList().GetSize(), 0);
    EXPECT_TRUE(goods.NeedsRead());
    Exec("ALTER TABLE BOX_AWAY RENAME TO BOX");
    Show();
    EXPECT_EQ(goods.GetList().GetSize(), 3);
    EXPECT_FALSE(goods.NeedsRead());
}

// A window that changed the catalogue through the list tells the others, which refill; a window
// whose command changed nothing (a dialog cancelled) tells no one.
TEST_F(SharedRecords, AChangeIsToldToEveryOtherListenerOnce)
{
    Show();
    int changerHeard = 0;
    int otherHeard = 0;
    const int changer = 0;
    const int other = 0;
    goods.Listen(&changer, [&] { ++changerHeard; });
    goods.Listen(&other, [&] { ++otherHeard; });

    goods.TellIfChanged(&changer);
    EXPECT_EQ(otherHeard, 0) << "nothing changed";

    ASSERT_EQ(CBoxTable(goods.GetList(), m_db).Delete(0), 1);
    goods.TellIfChanged(&changer);
    goods.TellIfChanged(&changer);
    EXPECT_EQ(otherHeard, 1);
    EXPECT_EQ(changerHeard, 0);

    goods.Forget(&other);
    Exec("DELETE FROM BOX");
    goods.TellIfChanged(&changer);
    EXPECT_EQ(otherHeard, 1) << "a forgotten listener heard";
    goods.Forget(&changer);
}

TEST_F(SharedRecords, AListenerMayForgetAnotherWhileItHears)
{
    Show();
    const int first = 0;
    const int second = 0;
    int secondHeard = 0;
    goods.Listen(&first, [&] { goods.Forget(&second); });
    goods.Listen(&second, [&] { ++secondHeard; });
    goods.Read();
    EXPECT_EQ(secondHeard, 0);
    goods.Forget(&first);
}

// A long read tells how far it came, in order, for the goods and for the sets.
TEST_F(SharedRecords, AReadTellsItsProgress)
{
    Exec("INSERT INTO BOX (ID, NAME) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
         "SELECT printf('%032X', i + 100), printf('G%05d', i) FROM n");
    std::vector<double> shares;
    goods.Read([&](double share) { shares.push_back(share); });
    ASSERT_EQ(goods.GetList().GetSize(), 10003);
    ASSERT_GE(shares.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LE(shares.back(), 1.0);
    EXPECT_GT(shares.back(), 0.75);
}

TEST(CatalogueMark, IsUnknownOnAClosedConnection)
{
    CDatabase closed;
    const CCatalogueMark mark = ReadCatalogueMark(closed);
    EXPECT_FALSE(mark.IsKnown());
    EXPECT_FALSE(mark.IsSameAs(mark)) << "an unknown mark says nothing stood still";
}
