/*
 * Tests CSharedRecords, which keeps one list of a table's records for several windows on a
 * connection. Listeners register under an address with Listen and are dropped with Forget. Read
 * fills the list and tells them. NeedsRead says whether the catalogue or the list has moved since
 * the last read. TellIfChanged passes a change on to the listeners other than the one named, and
 * Change runs a table operation on the shared list. The SharedChanges fixtures check that a
 * one-row Change leaves the list equal to a fresh read of the whole table, without owing a read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueMark.h"
#include "catalogue/Connection.h"
#include "catalogue/SharedRecords.h"

namespace
{
// Seeds three goods through a separate list and table, so the shared list is still unread when a
// test begins.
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
        // The listener is keyed by the address of reads and counts every time it is told.
        goods.Listen(&reads, [this] { ++reads; });
    }

    // Opens a window's worth: the list is read when it must be.
    void Show()
    {
        // Reading only when NeedsRead says so makes reads count actual reads.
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
    // Windows 2 to 4 find nothing owed and share the records already read.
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
    // Starting from 3 goods: the delete leaves 2 and the add brings 3 back. The update and the
    // reopen keep 3. RemoveAt drops the list to 2 until the read restores 3.
    const std::vector<Case> cases = {
        {"a row written on this connection", [this] { Exec("DELETE FROM BOX WHERE NAME = '货物 1'"); }, 2},
        {"a table's change on the shared list",
         [this] { CBoxTable(goods.GetList(), m_db).Add(FullGoods(7, "货物 7")); }, 3},
        {"a change another program committed",
         [this] {
             // A second connection, of the kind another program would use, commits a change the
             // shared list never saw; it ends with the lambda.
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
        // Each kind of change must leave a read owed before the next window opens.
        EXPECT_TRUE(goods.NeedsRead()) << c.name;
        Show();
        EXPECT_EQ(reads, before + 1) << c.name;
        EXPECT_EQ(goods.GetList().GetSize(), c.listed) << c.name;
        Show();
        EXPECT_EQ(reads, before + 1) << c.name << ": read twice";
    }
    // The other connection's update is still read back after the later cases.
    EXPECT_EQ(goods.GetList()[0].DESCRIPTION, "elsewhere");
}

TEST_F(SharedRecords, AReadThatFailedIsTriedAgain)
{
    // Renaming BOX away makes the read fail: the list stays empty and a read stays owed.
    Exec("ALTER TABLE BOX RENAME TO BOX_AWAY");
    Show();
    EXPECT_EQ(goods.GetList().GetSize(), 0);
    EXPECT_TRUE(goods.NeedsRead());
    // With the table back, the next window reads all three goods and owes nothing.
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
    // Only the addresses matter: they key the listeners, and the values are never read.
    const int changer = 0;
    const int other = 0;
    goods.Listen(&changer, [&] { ++changerHeard; });
    goods.Listen(&other, [&] { ++otherHeard; });

    // Nothing has changed since the read, so no one is told.
    goods.TellIfChanged(&changer);
    EXPECT_EQ(otherHeard, 0) << "nothing changed";

    ASSERT_EQ(CBoxTable(goods.GetList(), m_db).Delete(0), 1);
    goods.TellIfChanged(&changer);
    // Told twice after one delete, the other listener hears once, and the changer, named as the
    // source, never hears.
    goods.TellIfChanged(&changer);
    EXPECT_EQ(otherHeard, 1);
    EXPECT_EQ(changerHeard, 0);

    goods.Forget(&other);
    // After Forget, a further change reaches no forgotten listener.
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
    // First's callback forgets second during the same notification; Read must then skip second.
    goods.Listen(&first, [&] { goods.Forget(&second); });
    goods.Listen(&second, [&] { ++secondHeard; });
    goods.Read();
    EXPECT_EQ(secondHeard, 0);
    goods.Forget(&first);
}

// A long read tells how far it came, in order, for the goods and for the sets.
TEST_F(SharedRecords, AReadTellsItsProgress)
{
    // Adds 10000 rows straight into BOX with a recursive CTE. The IDs are i + 100 in 32-digit hex
    // and the names run from G00001 to G10000, so with the 3 seeded goods the list holds 10003.
    Exec("INSERT INTO BOX (ID, NAME) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
         "SELECT printf('%032X', i + 100), printf('G%05d', i) FROM n");
    std::vector<double> shares;
    goods.Read([&](double share) { shares.push_back(share); });
    ASSERT_EQ(goods.GetList().GetSize(), 10003);
    // A read this long reports at least four times, in rising order, starting above 0 and ending
    // above 0.75 but not past 1.
    ASSERT_GE(shares.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LE(shares.back(), 1.0);
    EXPECT_GT(shares.back(), 0.75);
}

TEST(CatalogueMark, IsUnknownOnAClosedConnection)
{
    CDatabase closed;
    // A closed connection gives an unknown mark, which is not the same even as itself.
    const CCatalogueMark mark = ReadCatalogueMark(closed);
    EXPECT_FALSE(mark.IsKnown());
    EXPECT_FALSE(mark.IsSameAs(mark)) << "an unknown mark says nothing stood still";
}

namespace
{
template <typename List>
auto Records(const List& list)
{
    // Copies the records into a vector of the list's element type, stripped of const and
    // reference, so two lists compare by value with ==.
    return std::vector<std::remove_cvref_t<decltype(list[0])>>(list.begin(), list.end());
}

// A set's every field, members and amounts in their order, as one text.
std::string Describe(const CGoodsSet& set)
{
    // Set and base IDs are in database text form and the fields are joined by |; each member's
    // fields are joined by :, with its amount taken from amounts.
    std::string text = set.SET_ID.ToDbString() + "|" + set.SET_NAME + "|" + set.SET_DESCRIPTION + "|" +
                       set.BASE_ID.ToDbString();
    for (int i = 0; i < set.GetBoxCount(); ++i)
    {
        const CBoxData& member = set.GetBox(i);
        text += "|" + member.ID.ToDbString() + ":" + member.NAME + ":" + member.DESCRIPTION + ":" +
                std::to_string(member.NET_WEIGHT) + ":" + std::to_string(set.amounts[i]);
    }
    return text;
}

// This non-template overload is chosen over the template for a CGoodsSetList, so sets compare as
// text through Describe.
std::vector<std::string> Records(const CGoodsSetList& list)
{
    std::vector<std::string> sets;
    for (const CGoodsSet& set : list)
        sets.push_back(Describe(set));
    return sets;
}

// The shared list of a table on a small catalogue; each change goes through the list as a
// grid's command makes it.
template <typename Table>
class SharedChanges : public CatalogueTest
{
public:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // This listener takes the CListChange and keeps each one, so a test can tell a one-row
        // change from a whole read.
        records.Listen(&news, [this](const CListChange& change) { news.push_back(change); });
    }

    // The list as a fresh read of the whole table gives it.
    auto FreshRead()
    {
        // A separate list and table on the same connection, so the fresh read never touches the
        // shared list.
        typename Table::List list;
        Table table(list, m_db);
        table.SetQuery("");
        return Records(list);
    }

    CSharedRecords<Table> records{m_db};
    std::vector<CListChange> news;
};

using SharedGoodsChanges = SharedChanges<CBoxTable>;
using SharedContainerChanges = SharedChanges<CContainerTable>;
using SharedSetChanges = SharedChanges<CGoodsSetTable>;

// A change of one record puts that record in place: the list equals a fresh read, stays current
// (no read owed) and every listener hears of one row, not of a read.
template <typename Fixture, typename Case>
void CheckOneRowChanges(Fixture& fixture, const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Reading first makes each case start from a current list.
        fixture.records.Read();
        ASSERT_FALSE(fixture.records.NeedsRead());
        fixture.news.clear();
        // Change runs the case's operation through a table on the shared list and returns its
        // result.
        ASSERT_EQ(fixture.records.Change(c.change), c.result);
        EXPECT_EQ(Records(fixture.records.GetList()), fixture.FreshRead());
        EXPECT_FALSE(fixture.records.NeedsRead()) << "the list is to be read whole again";
        // A refused change sends no news; a change that is done sends exactly one, which must not
        // be marked whole.
        ASSERT_EQ(fixture.news.size(), c.result ? 1u : 0u);
        if (c.result)
        {
            EXPECT_FALSE(fixture.news[0].whole) << "the listeners heard of a read";
        }
    }
}
}  // namespace

TEST_F(SharedGoodsChanges, AOneRowChangeEqualsAFreshReadWithoutReadingAgain)
{
    CBoxList seed;
    CBoxTable seedTable(seed, m_db);
    // The names mix ASCII, Chinese and digits, such as 货物 2 against 货物 10, and the shared list
    // must place them as the table's own order does.
    for (const char* name : {"b 纸箱", "d", "f", "货物 2", "货物 10", "Z"})
        ASSERT_EQ(seedTable.Add(FullGoods(static_cast<int>(seed.GetSize()), name)), 1);
    // A row with a NULL NAME, written directly, which the shared list and the fresh read must
    // place alike.
    Exec("INSERT INTO BOX (ID, NAME) VALUES ('0000000000000000000000000000000A', NULL)");
    const auto find = [this](const std::string& name) {
        CBoxList& list = records.GetList();
        for (int i = 0; i < list.GetSize(); ++i)
            if (list[i].NAME == name)
                return i;
        return -1;
    };
    int seeds = 40;
    // seeds++ runs when each case is built, so the four added goods get seeds 40 to 43.
    const auto added = [&seeds](const std::string& name) {
        return [name, seed = seeds++](CBoxTable& table) { return table.Add(FullGoods(seed, name)); };
    };
    const auto renamed = [this, find](const std::string& from, const std::string& to) {
        return [this, find, from, to](CBoxTable& table) {
            // The index is looked up when the case runs, since earlier cases move records.
            const int index = find(from);
            CBoxData goods = records.GetList()[index];
            goods.NAME = to;
            goods.DESCRIPTION = "changed " + to;
            goods.NET_WEIGHT += 1.5;
            return table.Modify(index, goods);
        };
    };
    const auto deleted = [find](const std::string& name) {
        return [find, name](CBoxTable& table) { return table.Delete(find(name)); };
    };
    struct Case
    {
        const char* name;
        std::function<int(CBoxTable&)> change;
        int result;
    };
    // Order matters: "0" and "货物 9" exist only after the renames, and the later deletes remove
    // them. The last case expects Modify to refuse goods whose ID is not the one listed at index
    // 0, returning 0 with no news.
    const std::vector<Case> cases = {
        {"new, first by name", added("a"), 1},
        {"new, between", added("c"), 1},
        {"new, last by name", added("货物 3"), 1},
        {"new, an empty name", added(""), 1},
        {"edit, the place kept", renamed("d", "d"), 1},
        {"edit, renamed to the end", renamed("b 纸箱", "货物 9"), 1},
        {"edit, renamed to the front", renamed("Z", "0"), 1},
        {"delete the first", deleted("0"), 1},
        {"delete one between", deleted("f"), 1},
        {"delete the last", deleted("货物 9"), 1},
        {"edit of an ID not listed there is refused", [](CBoxTable& table) { return table.Modify(0, FullGoods(99, "x")); },
         0},
    };
    CheckOneRowChanges(*this, cases);
}

TEST_F(SharedContainerChanges, AOneRowChangeEqualsAFreshReadWithoutReadingAgain)
{
    CContainerList seed;
    CContainerTable seedTable(seed, m_db);
    for (const char* name : {"20' GP", "40' GP", "40' HC 高柜"})
        ASSERT_EQ(seedTable.Add(FullContainer(static_cast<int>(seed.GetSize()), name)), 1);
    struct Case
    {
        const char* name;
        std::function<int(CContainerTable&)> change;
        int result;
    };
    const std::vector<Case> cases = {
        {"new", [](CContainerTable& table) { return table.Add(FullContainer(7, "30' GP")); }, 1},
        {"edit, renamed",
         [this](CContainerTable& table) {
             // Renamed and lengthened, so both the record's place and one of its fields change.
             CContainerData container = records.GetList()[0];
             container.NAME = "45' HC";
             container.REAL_L += 10;
             return table.Modify(0, container);
         },
         1},
        {"delete", [](CContainerTable& table) { return table.Delete(1); }, 1},
    };
    CheckOneRowChanges(*this, cases);
}

// New records added one by one to a list just read take their places without moving the listed
// records to new storage: a new record costs no copy of the list, however long it is.
TEST_F(SharedGoodsChanges, NewRecordsMoveNoListedRecord)
{
    CBoxList seed;
    CBoxTable seedTable(seed, m_db);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(seedTable.Add(FullGoods(i, "货物 " + std::to_string(i))), 1);
    ASSERT_TRUE(records.Read());
    const CBoxData* storage = records.GetList().GetData();
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(records.Change([i](CBoxTable& table) { return table.Add(FullGoods(500 + i, "新 " + std::to_string(i))); }), 1);
        // Each Add through Change must keep the same storage, so the records already listed never
        // move.
        EXPECT_EQ(records.GetList().GetData(), storage) << "new record " << i << " moved the list";
    }
    EXPECT_EQ(records.GetList().GetSize(), 220);
    EXPECT_EQ(Records(records.GetList()), FreshRead());
    EXPECT_FALSE(records.NeedsRead());
}

TEST_F(SharedContainerChanges, NewRecordsMoveNoListedRecord)
{
    CContainerList seed;
    CContainerTable seedTable(seed, m_db);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(seedTable.Add(FullContainer(i, "集装箱 " + std::to_string(i))), 1);
    ASSERT_TRUE(records.Read());
    const CContainerData* storage = records.GetList().GetData();
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_EQ(records.Change([i](CContainerTable& table) { return table.Add(FullContainer(100 + i, "新 " + std::to_string(i))); }), 1);
        EXPECT_EQ(records.GetList().GetData(), storage) << "new record " << i << " moved the list";
    }
    EXPECT_EQ(Records(records.GetList()), FreshRead());
}

// Sets that hold the same goods share its member row: a set changed changes theirs too.
TEST_F(SharedSetChanges, AOneSetChangeEqualsAFreshReadWithoutReadingAgain)
{
    const auto makeSet = [](const std::string& name, const std::vector<int>& seeds) {
        CGoodsSet set;
        set.SET_NAME = name;
        for (int seed : seeds)
        {
            // A member of one seed is the same goods in every set.
            CBoxData member = FullGoods(seed, "成员 " + std::to_string(seed));
            char id[33];
            // Each seed maps to one fixed ID, so seed 2 is the same goods in any set. Amounts are
            // seed + 2, for example 4 for seed 2. id holds 32 digits and the terminator.
            std::snprintf(id, sizeof id, "%032X", 0xA0 + seed);
            member.ID = CGuid(id);
            set.AddBox(member, seed + 2);
        }
        return set;
    };
    CGoodsSetList seed;
    CGoodsSetTable seedTable(seed, m_db);
    seedTable.SetQuery("");
    ASSERT_EQ(seedTable.Add(makeSet("套 B", {1, 2})), 1);
    // Seed 2 is in both 套 B and 套 D, so the two sets share its member row.
    ASSERT_EQ(seedTable.Add(makeSet("套 D", {2, 3})), 1);
    ASSERT_EQ(seedTable.Add(makeSet("套 F", {4})), 1);
    struct Case
    {
        const char* name;
        std::function<int(CGoodsSetTable&)> change;
        int result;
    };
    // Looks up by name on the shared list, since earlier cases move sets.
    const auto index = [this](const std::string& name) { return CGoodsSetTable(records.GetList(), m_db).FindByName(name); };
    const std::vector<Case> cases = {
        {"new", [&](CGoodsSetTable& table) { return table.Add(makeSet("套 C", {5})); }, 1},
        {"new, sharing a member with two sets", [&](CGoodsSetTable& table) {
             CGoodsSet set = makeSet("套 A", {2});
             // Adding 套 A rewrites seed 2's shared member row, so in a fresh read 套 B and 套 D show
             // the new description too, and the shared list must match.
             set.GetBox(0).DESCRIPTION = "the shared member, written again";
             return table.Add(set);
         }, 1},
        {"edit, renamed to the end", [&](CGoodsSetTable& table) {
             const int at = index("套 B");
             CGoodsSet set = records.GetList()[at];
             set.SET_NAME = "套 Z";
             // The new name moves the set to the end, and one member's weight changes.
             set.GetBox(0).NET_WEIGHT += 3;
             return table.Modify(at, set);
         }, 1},
        {"delete a set sharing a member", [&](CGoodsSetTable& table) { return table.Delete(index("套 D")); }, 1},
    };
    CheckOneRowChanges(*this, cases);
}

// A change made while the list is behind the catalogue (another program changed it) leaves the
// list to be read again; that read equals a fresh one.
TEST_F(SharedGoodsChanges, AChangeOnAListBehindTheCatalogueLeavesItToBeRead)
{
    CBoxList seed;
    CBoxTable seedTable(seed, m_db);
    ASSERT_EQ(seedTable.Add(FullGoods(0, "a")), 1);
    ASSERT_EQ(seedTable.Add(FullGoods(1, "b")), 1);
    records.Read();
    CDatabase other;
    other.Open(MakeConnectText(m_path));
    other.ExecuteSQL("UPDATE BOX SET DESCRIPTION = 'elsewhere' WHERE NAME = 'b'");
    // The other connection's update leaves the list behind, so this Change succeeds yet leaves a
    // read owed instead of patching the list.
    ASSERT_EQ(records.Change([](CBoxTable& table) { return table.Add(FullGoods(2, "c")); }), 1);
    EXPECT_TRUE(records.NeedsRead());
    records.Read();
    EXPECT_EQ(Records(records.GetList()), FreshRead());
    // Index 1 is b in name order, now with the other program's description.
    EXPECT_EQ(records.GetList()[1].DESCRIPTION, "elsewhere");
}
