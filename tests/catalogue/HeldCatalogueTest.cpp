#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/Connection.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/SharedRecords.h"
#include "support/ScriptedMessageHook.h"
#include "support/WaitScale.h"

namespace
{
// Another program holding the catalogue: a connection of its own inside BEGIN EXCLUSIVE, which
// keeps every other connection from reading or writing until it ends.
class CHeldByAnother
{
public:
    explicit CHeldByAnother(const std::string& path)
    {
        m_other.Open(MakeConnectText(path));
        m_other.ExecuteSQL("BEGIN EXCLUSIVE");
    }
    ~CHeldByAnother() { Release(); }
    void Release()
    {
        if (m_other.IsOpen())
            m_other.ExecuteSQL("COMMIT");
        m_other.Close();
    }

private:
    CDatabase m_other;
};

// Far longer than the connection's wait, far shorter than the driver's own 100 s: a wait that
// is not cut short fails the test on any machine.
std::chrono::milliseconds HeldBound()
{
    return std::chrono::milliseconds(ScaledLimit(30000));
}

class HeldCatalogue : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        CBoxTable goods(goodsList, m_db);
        CContainerTable containers(containerList, m_db);
        goods.UseQuery("");
        containers.UseQuery("");
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_EQ(goods.Add(FullGoods(i, "货物 " + std::to_string(i))), 1);
            ASSERT_EQ(containers.Add(FullContainer(i, "集装箱 " + std::to_string(i))), 1);
        }
        CGoodsSet set;
        set.SET_NAME = "套装";
        set.AddBox(FullGoods(9, "成员"), 2);
        CGoodsSetTable sets(setList, m_db);
        ASSERT_EQ(sets.Add(set), 1);
        ASSERT_EQ(setList.GetSize(), 1);
        ASSERT_EQ(goodsList.GetSize(), 3);
        ASSERT_EQ(containerList.GetSize(), 3);
    }

    std::vector<std::string> GoodsNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < goodsList.GetSize(); ++i)
            names.push_back(goodsList[i].NAME);
        return names;
    }

    CBoxList goodsList;
    CContainerList containerList;
    CGoodsSetList setList;
};
}  // namespace

// Every table operation on a held catalogue fails after a short wait, says it was held, and
// leaves the lists and the rows as they were.
TEST_F(HeldCatalogue, LockedOperationsFailSoonSayHeldAndKeepTheLists)
{
    CBoxTable goods(goodsList, m_db);
    CContainerTable containers(containerList, m_db);
    CGoodsSetTable sets(setList, m_db);
    CBoxData record;
    CGoodsSet newSet;
    newSet.SET_NAME = "新套装";
    newSet.AddBox(FullGoods(11, "新成员"), 1);
    struct Case
    {
        const char* name;
        std::function<int()> operation;
        std::function<CatalogueFailure()> failure;
    };
    const auto goodsFailure = [&] { return goods.GetFailure(); };
    const auto setsFailure = [&] { return sets.GetFailure(); };
    const std::vector<Case> cases = {
        {"goods load", [&] { return goods.Load(); }, goodsFailure},
        {"goods add", [&] { return goods.Add(FullGoods(5, "新货物")); }, goodsFailure},
        {"goods modify", [&] { return goods.Modify(1, goodsList[1]); }, goodsFailure},
        {"goods delete", [&] { return goods.Delete(0); }, goodsFailure},
        {"goods read again", [&] { return goods.ReadListed(2, record); }, goodsFailure},
        {"containers load", [&] { return containers.Load(); }, [&] { return containers.GetFailure(); }},
        {"sets load", [&] { return sets.Load(); }, setsFailure},
        {"sets add", [&] { return sets.Add(newSet); }, setsFailure},
        {"sets delete", [&] { return sets.Delete(0); }, setsFailure},
    };
    const std::vector<std::string> names = GoodsNames();
    CHeldByAnother held(m_path);
    for (const Case& c : cases)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.operation(), 0) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, HeldBound()) << c.name << " waited on";
        EXPECT_EQ(c.failure(), CatalogueFailure::held) << c.name;
        EXPECT_EQ(GoodsNames(), names) << c.name;
        EXPECT_EQ(containerList.GetSize(), 3) << c.name;
        ASSERT_EQ(setList.GetSize(), 1) << c.name;
        EXPECT_EQ(setList[0].GetBoxCount(), 1) << c.name;
    }
    held.Release();
    EXPECT_EQ(Count("BOX"), 3) << "a refused change was written after all";
    EXPECT_EQ(Count("SET_TABLE"), 1);
    ASSERT_EQ(goods.Load(), 1);
    EXPECT_EQ(goods.GetFailure(), CatalogueFailure::none);
}

// A shared list whose read found the catalogue held keeps its records and tells no window; the
// next read, once the catalogue is free, reads it.
TEST_F(HeldCatalogue, LockedSharedReadKeepsTheListAndTellsNobody)
{
    CSharedRecords<CBoxTable> shared(m_db);
    ASSERT_TRUE(shared.Read());
    int told = 0;
    shared.Listen(&told, [&] { ++told; });
    Exec("DELETE FROM BOX WHERE NAME = '货物 0'");
    {
        CHeldByAnother held(m_path);
        ASSERT_TRUE(shared.NeedsRead());
        EXPECT_FALSE(shared.Read());
        EXPECT_EQ(shared.GetList().GetSize(), 3);
        EXPECT_EQ(told, 0);
        EXPECT_TRUE(shared.NeedsRead());
    }
    EXPECT_TRUE(shared.Read());
    EXPECT_EQ(shared.GetList().GetSize(), 2);
    EXPECT_EQ(told, 1);
    shared.Forget(&told);
}

// Within one command the held catalogue is waited for once: the statements after the first that
// found it held fail at once, not trying again, even when it has been let go meanwhile; the
// next command tries again. The outermost read command tells the user once, naming the file.
TEST_F(HeldCatalogue, LockedCatalogueIsWaitedForOncePerCommandAndToldOnce)
{
    CScriptedMessageHook hook;
    {
        const CCatalogueRead command(m_db);
        CHeldByAnother held(m_path);
        CBoxTable goods(goodsList, m_db);
        EXPECT_EQ(goods.Load(), 0);
        held.Release();
        {
            const CCatalogueRead inner(m_db);
            EXPECT_EQ(goods.Load(), 0) << "tried again within the command";
            EXPECT_EQ(goods.GetFailure(), CatalogueFailure::held);
        }
        EXPECT_TRUE(hook.GetRequests().empty()) << "an inner command told the user";
    }
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    EXPECT_EQ(hook.GetRequests()[0].stringId, 63500);
    EXPECT_NE(hook.GetRequests()[0].text.find(m_path), std::string::npos) << hook.GetRequests()[0].text;
    CBoxTable goods(goodsList, m_db);
    EXPECT_EQ(goods.Load(), 1) << "the next command did not try again";
}

TEST(CatalogueFile, IsTheFileOfTheConnectionText)
{
    CTempFolder folder;
    const std::string path = MakeCatalogue(folder, {SchemaScript()});
    CDatabase database;
    EXPECT_EQ(CatalogueFileOf(database), "");
    database.Open(MakeConnectText(path));
    EXPECT_EQ(CatalogueFileOf(database), path);
}
