#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/ListChange.h"
#include "catalogue/LoadProgress.h"
#include "catalogue/RecordRows.h"

// The table operations of a catalogue list whose records are rows of one table keyed by ID:
// load by query, add, modify and delete. After a change the list is in the order of its query:
// a list of the default query (by NAME) takes the changed row in place, read back as the table
// holds it, so a change costs no read of the whole table; a list of any other query is loaded
// again. Database errors are swallowed: the operation returns 0, shows nothing, says why through
// GetFailure, and a failed change leaves the list as it was, as does a load that found the
// catalogue held. Each operation waits for a catalogue another program holds once (CHeldOnce).
// Identifiers reach SQL as bound parameters.
//
// Traits name the list and record types, the table and its queries, and the row reader and
// writer.
template <typename Traits>
class CCatalogueTable
{
public:
    using List = typename Traits::List;
    using Record = typename Traits::Record;

    explicit CCatalogueTable(List& list, CDatabase& database = theDatabase) : m_list(list), m_database(database) {}

    // Stores the query (empty: all records by NAME) and loads it; returns 1 whatever the load did.
    int SetQuery(const std::string& sql, const CLoadProgress& progress = {})
    {
        UseQuery(sql);
        Load(progress);
        return 1;
    }
    // Stores the query as SetQuery does, without loading.
    void UseQuery(const std::string& sql) { m_list.SetSQL(sql.empty() ? std::string(Traits::kDefaultQuery) : sql); }

    // Why the last operation failed; none after one that succeeded.
    CatalogueFailure GetFailure() const { return m_failure; }
    // The name of the record a refused Modify concerns, as the catalogue holds it now (changed)
    // or as it was listed (gone); empty after any other operation.
    const std::string& GetFailureName() const { return m_failureName; }
    CDatabase& GetDatabase() const { return m_database; }

    // Refills the list from the stored query; progress (when given) hears how far it came. The
    // records are made as the rows are fetched, into a list sized once by the database's count,
    // so the read holds no second copy of the result. The list keeps room for records added one
    // by one later: a new record then moves none of the others to new storage. The old records go only once the first row
    // comes, so a catalogue held by another program (which refuses the read before any row)
    // leaves the list as it was; any other failure leaves it empty.
    int Load(const CLoadProgress& progress = {})
    {
        const CHeldOnce once(m_database);
        m_failure = CatalogueFailure::none;
        m_failureName.clear();
        m_lastChange = CListChange();
        try
        {
            CDynamicRecordset rs(&m_database);
            // The default query's rows are the whole table's: counted without its sort.
            const std::string counted =
                m_list.GetSQL() == Traits::kDefaultQuery ? std::string(Traits::kSelectAll) : m_list.GetSQL();
            const int expected = CountQueryRows(m_database, counted);
            if (progress && expected > 0)
                rs.WatchFetch(kProgressRows, [&](std::size_t rows) {
                    progress(std::min(1.0, static_cast<double>(rows) / expected));
                });
            bool cleared = false;
            const auto clear = [&] {
                if (cleared)
                    return;
                cleared = true;
                m_list.RemoveAll();
                if (expected > 0)
                {
                    m_list.Reserve(expected + RoomForNewRecords(expected));
                    m_list.SetSize(expected);
                }
            };
            int filled = 0;
            rs.ReadEachRow(m_list.GetSQL(), [&] {
                clear();
                // More rows than counted (written in between): room for twice as many.
                if (filled == m_list.GetSize())
                    m_list.SetSize(std::max(filled + 1, filled * 2));
                Traits::Read(m_list[filled++], rs);
            });
            clear();
            if (filled == 0)
                m_list.RemoveAll();
            else if (filled < m_list.GetSize())
                m_list.SetSize(filled);
            return 1;
        }
        catch (const CDBException& e)
        {
            // A catalogue another program holds is still the one listed; one that cannot be read
            // at all (no such table, not a catalogue) lists nothing.
            if (!e.IsHeld())
                m_list.RemoveAll();
            return Fail(e);
        }
    }

    int Add(const Record& record)
    {
        const CHeldOnce once(m_database);
        m_failure = CatalogueFailure::none;
        m_failureName.clear();
        try
        {
            // The columns are all a new row needs: no row is fetched for them.
            CDynamicRecordset rs(&m_database);
            rs.Open(Traits::kSelectById, {record.ID.ToDbString()});
            rs.AddNew(Traits::kTable);
            Traits::Write(rs, record);
            rs.Update();
            rs.Close();
        }
        catch (const CDBException& e)
        {
            return Fail(e);
        }
        TakeRowsOf(record.ID);
        m_failure = CatalogueFailure::none;
        return 1;
    }

    // Reads the listed record at index again, as the catalogue holds its row now, into record,
    // and keeps the row as read: a Modify of that record then writes only over the row as it was
    // read here. 0 when the row cannot be read (gone, held, ...).
    int ReadListed(int index, Record& record)
    {
        const CHeldOnce once(m_database);
        m_failure = CatalogueFailure::none;
        m_failureName.clear();
        if (!IsListed(index))
            return Fail(CatalogueFailure::other);
        try
        {
            CDynamicRecordset rs(&m_database);
            rs.Open(Traits::kSelectById, {m_list[index].ID.ToDbString()});
            if (rs.IsEOF())
                return Fail(CatalogueFailure::gone);
            record = m_list[index];
            Traits::Read(record, rs);
            m_readId = record.ID;
            m_readRow = CRecordRows::Pack(rs.GetFieldValues());
            m_rowRead = true;
            return 1;
        }
        catch (const CDBException& e)
        {
            return Fail(e);
        }
    }

    // Rewrites the row of the listed record at index; refused (0, nothing written) when the
    // record's ID is not the listed one's, when the row is gone, or when ReadListed read this
    // record and its row changed since (changed: the row as it is now counts as read, so a
    // second Modify writes over it).
    int Modify(int index, const Record& record)
    {
        const CHeldOnce once(m_database);
        m_failure = CatalogueFailure::none;
        m_failureName.clear();
        if (!IsListed(index) || record.ID != m_list[index].ID)
            return Fail(CatalogueFailure::other);
        // The row is compared and written in one transaction: no other connection can write it
        // between the two.
        const bool ownTransaction = !m_database.InTransaction();
        try
        {
            if (ownTransaction)
                m_database.BeginTrans();
            CDynamicRecordset rs(&m_database);
            rs.Open(Traits::kSelectById, {m_list[index].ID.ToDbString()});
            if (rs.IsEOF())
            {
                m_failureName = m_list[index].NAME;
                return Refuse(ownTransaction, CatalogueFailure::gone);
            }
            if (m_rowRead && m_readId == record.ID)
            {
                std::string stored = CRecordRows::Pack(rs.GetFieldValues());
                if (stored != m_readRow)
                {
                    m_readRow = std::move(stored);
                    Record storedRecord = m_list[index];
                    Traits::Read(storedRecord, rs);
                    m_failureName = storedRecord.NAME;
                    return Refuse(ownTransaction, CatalogueFailure::changed);
                }
            }
            rs.Edit(Traits::kTable, "ID");
            Traits::Write(rs, record);
            rs.Update();
            rs.Close();
            if (ownTransaction)
                m_database.CommitTrans();
        }
        catch (const CDBException& e)
        {
            if (ownTransaction)
                m_database.Rollback();
            return Fail(e);
        }
        m_rowRead = false;
        TakeRowsOf(record.ID);
        m_failure = CatalogueFailure::none;
        return 1;
    }

    // Deletes the row of the listed record at index; a row already gone counts as deleted.
    int Delete(int index)
    {
        const CHeldOnce once(m_database);
        m_failure = CatalogueFailure::none;
        m_failureName.clear();
        if (!IsListed(index))
            return Fail(CatalogueFailure::other);
        const CGuid id = m_list[index].ID;
        bool rowThere = false;
        try
        {
            rowThere = HasRow(id);
            m_database.ExecuteSQL(Traits::kDeleteById, {id.ToDbString()});
        }
        catch (const CDBException& e)
        {
            return Fail(e);
        }
        // A row another program removed first, or one its ID does not find: the list may be
        // behind the table in more than this row.
        if (rowThere)
            TakeRowsOf(id);
        else
            Load();
        m_failure = CatalogueFailure::none;
        return 1;
    }

    int RemoveAll()
    {
        m_list.RemoveAll();
        return 1;
    }

    // Index of the first record whose NAME is exactly this text, or -1.
    int FindByName(const std::string& name) const
    {
        for (int i = 0; i < m_list.GetSize(); ++i)
            if (m_list[i].NAME == name)
                return i;
        return -1;
    }

    // How the last change or load left the list.
    const CListChange& LastChange() const { return m_lastChange; }

private:
    // Room left behind a list of count records, never touched until used, so it costs no memory
    // while empty: an eighth, as the list's own growth would take.
    static int RoomForNewRecords(int count) { return std::max(64, count / 8); }

    bool IsListed(int index) const { return index >= 0 && index < m_list.GetSize(); }
    int Fail(CatalogueFailure failure)
    {
        m_failure = failure;
        return 0;
    }
    int Fail(const CDBException& e) { return Fail(e.IsHeld() ? CatalogueFailure::held : CatalogueFailure::other); }
    int Refuse(bool ownTransaction, CatalogueFailure failure)
    {
        if (ownTransaction)
            m_database.Rollback();
        return Fail(failure);
    }

    bool HasRow(const CGuid& id)
    {
        CDynamicRecordset rs(&m_database);
        rs.Open(Traits::kSelectById, {id.ToDbString()});
        return !rs.IsEOF();
    }

    // After a change written under this ID: the list drops its records of the ID and takes the
    // table's rows of it where the default query puts them (after the names that sort before or
    // equal, as bytes, as the database sorts them). Any other list, or a row that cannot be read
    // back, loads the list again.
    void TakeRowsOf(const CGuid& id)
    {
        if (m_list.GetSQL() != Traits::kDefaultQuery || id.IsNull())
        {
            Load();
            return;
        }
        std::vector<Record> rows;
        try
        {
            CDynamicRecordset rs(&m_database);
            rs.Open(Traits::kSelectById, {id.ToDbString()});
            for (; !rs.IsEOF(); rs.MoveNext())
                Traits::Read(rows.emplace_back(), rs);
        }
        catch (const CDBException&)
        {
            Load();
            return;
        }
        CListChange change;
        change.whole = false;
        for (int i = m_list.GetSize() - 1; i >= 0; --i)
            if (m_list[i].ID == id)
            {
                m_list.RemoveAt(i);
                change.removed.push_back(i);
            }
        for (Record& row : rows)
        {
            const auto at = std::upper_bound(m_list.begin(), m_list.end(), row.NAME,
                                             [](const std::string& name, const Record& listed) { return name < listed.NAME; });
            const int index = static_cast<int>(at - m_list.begin());
            m_list.InsertAt(index, std::move(row));
            change.inserted.push_back(index);
        }
        m_lastChange = change;
    }

    List& m_list;
    CDatabase& m_database;
    CListChange m_lastChange;
    CatalogueFailure m_failure = CatalogueFailure::none;
    std::string m_failureName;
    // The row of the record ReadListed read last, packed, while no Modify has written it.
    bool m_rowRead = false;
    decltype(Record::ID) m_readId{};
    std::string m_readRow;
};
