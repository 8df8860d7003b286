#include "catalogue/GoodsSetTable.h"

#include <algorithm>
#include <set>
#include <utility>

#include "catalogue/BoxRow.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/FieldAccess.h"
#include "catalogue/GoodsSetRow.h"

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

            CGoodsSet* set = LookupById(CGuid(setIdText));
            if (set == nullptr)
            {
                CGoodsSet fresh;
                fresh.SET_ID.Clear();  // a bad SET_ID text is zero, so its rows still gather
                ReadSetRow(fresh, rs);
                set = &m_list[Append(fresh)];
            }
            CBoxData member;
            ReadBoxRow(member, rs);
            std::int32_t amount = 0;
            ReadLong(rs, "AMOUNT", amount);
            set->AddBox(member, amount);  // a set without a base takes its first member
        }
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

template <typename Work>
int CGoodsSetTable::InOneTransaction(Work work)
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
        work();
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
    // Reloaded only now, so a failed commit never shows rows that were rolled back.
    Load();
    m_failure = CatalogueFailure::none;
    return 1;
}

void CGoodsSetTable::WriteSetRows(const CGoodsSet& set)
{
    CDynamicRecordset rsBox(&m_database);
    CDynamicRecordset rsMap(&m_database);
    CDynamicRecordset rsSet(&m_database);
    rsBox.Open("SELECT * FROM SET_BOX");
    rsMap.Open("SELECT * FROM SET_BOX_MAP");
    rsSet.Open("SELECT * FROM SET_TABLE");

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
    return InOneTransaction([&] { WriteSetRows(set); });
}

int CGoodsSetTable::Delete(int index)
{
    m_failure = CatalogueFailure::other;
    if (!IsListed(index))
        return 0;
    const CGuid setId = m_list[index].SET_ID;
    return InOneTransaction([&] { DeleteSetRows(setId); });
}

int CGoodsSetTable::Modify(int index, const CGoodsSet& set)
{
    m_failure = CatalogueFailure::other;
    if (!IsListed(index))
        return 0;
    const CGuid setId = m_list[index].SET_ID;
    return InOneTransaction([&] {
        DeleteSetRows(setId);
        WriteSetRows(set);
    });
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
