#include "catalogue/GoodsSetTable.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BoxRow.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/FieldAccess.h"
#include "catalogue/GoodsSetRow.h"
#include "catalogue/RecordRows.h"

namespace
{
const char* const kDefaultQuery = "SELECT * FROM SET ORDER BY SET.SET_NAME";  // stored, never run

// Every member row with its set and its pieces per set, sets by name, members by name.
const char* const kSetJoin =
    "SELECT SET_TABLE.*, SET_BOX_MAP.AMOUNT, SET_BOX.*\t\t\tFROM SET_BOX_MAP, SET_BOX, SET_TABLE\t\t\tWHERE\t\t\t\tSET_TABLE.SET_ID = SET_BOX_MAP.SET_ID AND\t\t\t\tSET_BOX_MAP.BOX_ID = SET_BOX.ID\t\t\tORDER BY SET_TABLE.SET_NAME, SET_BOX.NAME";

// The member rows of the set that no other set maps: member rows are shared by goods ID.
const char* const kDeleteMembers =
    "DELETE FROM SET_BOX WHERE SET_BOX.ID IN (SELECT SET_BOX_MAP.BOX_ID FROM SET_BOX_MAP WHERE "
    "SET_BOX_MAP.SET_ID = ?) AND NOT EXISTS (SELECT 1 FROM SET_BOX_MAP AS OTHER WHERE OTHER.BOX_ID = "
    "SET_BOX.ID AND (OTHER.SET_ID IS NULL OR OTHER.SET_ID <> ?))";
const char* const kDeleteMap = "DELETE FROM SET_BOX_MAP WHERE SET_BOX_MAP.SET_ID = ?";
// The join's rows (as GatherSets reads them) of the sets the condition picks.
std::string SetJoinOf(const std::string& condition)
{
    return "SELECT SET_TABLE.*, SET_BOX_MAP.AMOUNT, SET_BOX.* FROM SET_BOX_MAP, SET_BOX, SET_TABLE WHERE "
           "SET_TABLE.SET_ID = SET_BOX_MAP.SET_ID AND SET_BOX_MAP.BOX_ID = SET_BOX.ID AND " +
           condition + " ORDER BY SET_TABLE.SET_NAME, SET_BOX.NAME";
}
// One set and every set that maps a goods the set maps: their member rows are shared, so a
// change of the set's members changes theirs.
const std::string kChangedSetsJoin =
    SetJoinOf("SET_TABLE.SET_ID IN (SELECT OTHER.SET_ID FROM SET_BOX_MAP AS OWN, SET_BOX_MAP AS OTHER WHERE "
              "OWN.SET_ID = ? AND OTHER.BOX_ID = OWN.BOX_ID UNION SELECT ?)");
const std::string kOneSetJoin = SetJoinOf("SET_TABLE.SET_ID = ?");
const char* const kSetRows = "SELECT * FROM SET_TABLE WHERE SET_TABLE.SET_ID = ?";
const char* const kMapAndMemberRows =
    "SELECT SET_BOX_MAP.*, SET_BOX.* FROM SET_BOX_MAP LEFT JOIN SET_BOX ON SET_BOX.ID = SET_BOX_MAP.BOX_ID "
    "WHERE SET_BOX_MAP.SET_ID = ?";
const char* const kDeleteSet = "DELETE FROM SET_TABLE WHERE SET_TABLE.SET_ID = ?";
const char* const kDeleteMemberRow = "DELETE FROM SET_BOX WHERE ID = ?";
}  // namespace

int CGoodsSetTable::SetQuery(const std::string& sql, const CLoadProgress& progress)
{
    UseQuery(sql);
    Load(progress);
    return 1;
}

void CGoodsSetTable::UseQuery(const std::string& sql)
{
    m_list.SetSQL(sql.empty() ? std::string(kDefaultQuery) : sql);
}

int CGoodsSetTable::Load(const CLoadProgress& progress)
{
    const CHeldOnce once(m_database);
    m_failure = CatalogueFailure::none;
    m_lastChange = CListChange();
    try
    {
        CDynamicRecordset rs(&m_database);
        // The member rows fetched are the read's progress; gathering them into sets is quick.
        const int expected = progress ? CountQueryRows(m_database, kSetJoin) : 0;
        if (expected > 0)
            rs.WatchFetch(kProgressRows, [&](std::size_t rows) {
                progress(std::min(1.0, static_cast<double>(rows) / expected));
            });
        rs.Open(kSetJoin);
        // The old sets go only now, so a read that fails keeps them.
        m_list.RemoveAll();
        GatherSets(rs, m_list);
        rs.Close();
        return 1;
    }
    catch (const CDBException& e)
    {
        // A catalogue another program holds is still the one listed; one that cannot be read at
        // all lists nothing.
        m_failure = e.IsHeld() ? CatalogueFailure::held : CatalogueFailure::other;
        if (!e.IsHeld())
            m_list.RemoveAll();
        return 0;
    }
    catch (...)
    {
        m_failure = CatalogueFailure::other;
        m_list.RemoveAll();
        return 0;
    }
}

void CGoodsSetTable::GatherSets(CDynamicRecordset& rs, CGoodsSetList& sets)
{
    // A member already met in its set (a repeated map or member row) is read once.
    std::set<std::pair<std::string, std::string>> seen;
    for (; !rs.IsEOF(); rs.MoveNext())
    {
        std::string setIdText;
        std::string memberIdText;
        ReadText(rs, "SET_ID", setIdText);
        ReadText(rs, "ID", memberIdText);
        if (!seen.emplace(setIdText, memberIdText).second)
            continue;

        const int listed = sets.FindById(CGuid(setIdText));
        CGoodsSet* set = listed < 0 ? nullptr : &sets[listed];
        if (set == nullptr)
        {
            CGoodsSet fresh;
            fresh.SET_ID.Clear();  // a bad SET_ID text is zero, so its rows still gather
            ReadSetRow(fresh, rs);
            set = &sets[sets.Add(fresh)];
        }
        CBoxData member;
        ReadBoxRow(member, rs);
        std::int32_t amount = 0;
        ReadLong(rs, "AMOUNT", amount);
        set->AddBox(member, amount);  // a set without a base takes its first member
    }
}

void CGoodsSetTable::TakeSetsAfterChange(const CGuid& setId)
{
    if (setId.IsNull())
    {
        Load();
        return;
    }
    CGoodsSetList changed;
    try
    {
        CDynamicRecordset rs(&m_database);
        rs.Open(kChangedSetsJoin, {setId.ToDbString(), setId.ToDbString()});
        GatherSets(rs, changed);
    }
    catch (...)
    {
        Load();
        return;
    }
    // The join lists a set where its first row falls: by SET_NAME, then by its first member's NAME.
    const auto before = [](const CGoodsSet& a, const CGoodsSet& b) {
        if (a.SET_NAME != b.SET_NAME)
            return a.SET_NAME < b.SET_NAME;
        const std::string& first = a.GetBoxCount() > 0 ? a.GetBox(0).NAME : std::string();
        return b.GetBoxCount() > 0 && first < b.GetBox(0).NAME;
    };
    CListChange change;
    change.whole = false;
    for (int i = m_list.GetSize() - 1; i >= 0; --i)
    {
        const CGuid& listed = m_list[i].SET_ID;
        if (listed == setId || changed.FindById(listed) >= 0)
        {
            m_list.RemoveAt(i);
            change.removed.push_back(i);
        }
    }
    for (CGoodsSet& set : changed)
    {
        const auto at = std::upper_bound(m_list.begin(), m_list.end(), set, before);
        const int index = static_cast<int>(at - m_list.begin());
        m_list.InsertAt(index, std::move(set));
        change.inserted.push_back(index);
    }
    m_lastChange = change;
}

// Each row of the query packed, in an order of their own (the query's order may vary between
// equal rows), each led by its length.
static void PackRows(CDynamicRecordset& rs, std::string& packed)
{
    std::vector<std::string> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back(CRecordRows::Pack(rs.GetFieldValues()));
    std::sort(rows.begin(), rows.end());
    for (const std::string& row : rows)
        packed += std::to_string(row.size()) + ':' + row;
}

std::string CGoodsSetTable::PackStoredSet(const CGuid& setId)
{
    const std::string id = setId.ToDbString();
    std::string packed;
    CDynamicRecordset setRows(&m_database);
    setRows.Open(kSetRows, {id});
    if (setRows.IsEOF())
        return std::string();
    PackRows(setRows, packed);
    packed += '|';
    CDynamicRecordset memberRows(&m_database);
    memberRows.Open(kMapAndMemberRows, {id});
    PackRows(memberRows, packed);
    return packed;
}

int CGoodsSetTable::ReadListed(int index, CGoodsSet& set)
{
    const CHeldOnce once(m_database);
    m_failure = CatalogueFailure::other;
    if (!IsListed(index))
        return 0;
    const CGuid setId = m_list[index].SET_ID;
    try
    {
        // Packed before the set is read: a change between the two then refuses the next Modify
        // rather than letting it write over a change never shown.
        std::string packed = PackStoredSet(setId);
        CGoodsSetList read;
        if (!packed.empty())
        {
            CDynamicRecordset rs(&m_database);
            rs.Open(kOneSetJoin, {setId.ToDbString()});
            GatherSets(rs, read);
        }
        const int at = read.FindById(setId);
        if (at < 0)
        {
            m_failure = CatalogueFailure::gone;  // no set row, or a set without members: none listed
            return 0;
        }
        set = read[at];
        m_readId = setId;
        m_readRows = std::move(packed);
        m_setRead = true;
        m_failure = CatalogueFailure::none;
        return 1;
    }
    catch (const CDBException& e)
    {
        m_failure = e.IsHeld() ? CatalogueFailure::held : CatalogueFailure::other;
        return 0;
    }
}

template <typename Work>
int CGoodsSetTable::InOneTransaction(const CGuid& setId, Work work)
{
    const CHeldOnce once(m_database);
    m_failure = CatalogueFailure::other;
    try
    {
        m_database.BeginTrans();
    }
    catch (...)
    {
        return 0;  // another transaction is open: leave it alone
    }
    try
    {
        const CatalogueFailure refused = work();
        if (refused != CatalogueFailure::none)
        {
            m_database.Rollback();
            m_failure = refused;
            return 0;
        }
        m_database.CommitTrans();
    }
    catch (const CDBException& e)
    {
        m_database.Rollback();
        m_failure = e.IsHeld() ? CatalogueFailure::held : CatalogueFailure::other;
        return 0;
    }
    catch (...)
    {
        m_database.Rollback();
        return 0;
    }
    // Taken only now, so a failed commit never shows rows that were rolled back.
    TakeSetsAfterChange(setId);
    m_failure = CatalogueFailure::none;
    return 1;
}

void CGoodsSetTable::WriteSetRows(const CGoodsSet& set)
{
    CDynamicRecordset rsBox(&m_database);
    CDynamicRecordset rsMap(&m_database);
    CDynamicRecordset rsSet(&m_database);
    // The columns are all the new rows need: no row is fetched for them.
    rsBox.Open("SELECT * FROM SET_BOX WHERE 0 = 1");
    rsMap.Open("SELECT * FROM SET_BOX_MAP WHERE 0 = 1");
    rsSet.Open("SELECT * FROM SET_TABLE WHERE 0 = 1");

    rsSet.AddNew("SET_TABLE");
    WriteSetRow(rsSet, set);
    rsSet.Update();
    for (int i = 0; i < set.GetBoxCount(); ++i)
    {
        const CBoxData& member = set.GetBox(i);
        // Sets that hold the same goods ID share its member row: replace it, so that the join
        // finds one row per member.
        m_database.ExecuteSQL(kDeleteMemberRow, {member.ID.ToDbString()});
        rsBox.AddNew("SET_BOX");
        WriteBoxRow(rsBox, member);
        rsBox.Update();

        rsMap.AddNew("SET_BOX_MAP");
        WriteGuid(rsMap, "S_B_ID", CGuid::New());
        WriteGuid(rsMap, "SET_ID", set.SET_ID);
        WriteGuid(rsMap, "BOX_ID", member.ID);
        WriteLong(rsMap, "AMOUNT", set.amounts[i]);
        rsMap.Update();
    }
    rsSet.Close();
    rsBox.Close();
    rsMap.Close();
}

void CGoodsSetTable::DeleteSetRows(const CGuid& setId)
{
    const std::string id = setId.ToDbString();
    m_database.ExecuteSQL(kDeleteMembers, {id, id});
    m_database.ExecuteSQL(kDeleteMap, {id});
    m_database.ExecuteSQL(kDeleteSet, {id});
}

int CGoodsSetTable::Add(const CGoodsSet& set)
{
    return InOneTransaction(set.SET_ID, [&] {
        WriteSetRows(set);
        return CatalogueFailure::none;
    });
}

int CGoodsSetTable::Delete(int index)
{
    m_failure = CatalogueFailure::other;
    if (!IsListed(index))
        return 0;
    const CGuid setId = m_list[index].SET_ID;
    return InOneTransaction(setId, [&] {
        DeleteSetRows(setId);
        return CatalogueFailure::none;
    });
}

int CGoodsSetTable::Modify(int index, const CGoodsSet& set)
{
    m_failure = CatalogueFailure::other;
    m_failureName.clear();
    if (!IsListed(index))
        return 0;
    const CGuid setId = m_list[index].SET_ID;
    // A set written under another SET_ID than the listed one: the list is loaded again.
    CGuid taken = setId;
    if (set.SET_ID != setId)
        taken.Clear();
    const int written = InOneTransaction(taken, [&] {
        // Compared inside the write's transaction: no other connection writes between the two.
        if (m_setRead && m_readId == setId)
        {
            std::string stored = PackStoredSet(setId);
            if (stored.empty())
            {
                m_failureName = m_list[index].SET_NAME;
                return CatalogueFailure::gone;
            }
            if (stored != m_readRows)
            {
                m_readRows = std::move(stored);
                m_failureName = StoredSetName(setId);
                return CatalogueFailure::changed;
            }
        }
        DeleteSetRows(setId);
        WriteSetRows(set);
        return CatalogueFailure::none;
    });
    if (written)
        m_setRead = false;
    return written;
}

std::string CGoodsSetTable::StoredSetName(const CGuid& setId)
{
    CDynamicRecordset rs(&m_database);
    rs.Open("SELECT SET_NAME FROM SET_TABLE WHERE SET_ID = ?", {setId.ToDbString()});
    std::string name;
    if (!rs.IsEOF())
        ReadText(rs, "SET_NAME", name);
    return name;
}

int CGoodsSetTable::RemoveAll()
{
    m_list.RemoveAll();
    return 1;
}

CGoodsSet* CGoodsSetTable::LookupById(const CGuid& setId)
{
    const int index = m_list.FindById(setId);
    return index < 0 ? nullptr : &m_list[index];
}

int CGoodsSetTable::Append(const CGoodsSet& set)
{
    return m_list.Add(set);
}

int CGoodsSetTable::FindByName(const std::string& name) const
{
    for (int i = 0; i < m_list.GetSize(); ++i)
        if (m_list[i].SET_NAME == name)
            return i;
    return -1;
}
