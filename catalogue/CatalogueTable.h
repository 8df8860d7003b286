#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/ListChange.h"
#include "catalogue/LoadProgress.h"

// The table operations of a catalogue list whose records are rows of one table keyed by ID:
// load by query, add, modify and delete. After a change the list is in the order of its query:
// a list of the default query (by NAME) takes the changed row in place, read back as the table
// holds it, so a change costs no read of the whole table; a list of any other query is loaded
// again. Database errors are swallowed: the operation returns 0, shows nothing, and a failed
// change leaves the list as it was. Identifiers reach SQL as bound parameters.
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

    // Refills the list from the stored query; progress (when given) hears how far it came. The
    // records are made as the rows are fetched, into a list sized once by the database's count,
    // so the read holds no second copy of the result. A failure leaves the list empty.
    int Load(const CLoadProgress& progress = {})
    {
        m_lastChange = CListChange();
        m_list.RemoveAll();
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
            if (expected > 0)
                m_list.SetSize(expected);
            int filled = 0;
            rs.ReadEachRow(m_list.GetSQL(), [&] {
                // More rows than counted (written in between): room for twice as many.
                if (filled == m_list.GetSize())
                    m_list.SetSize(std::max(filled + 1, filled * 2));
                Traits::Read(m_list[filled++], rs);
            });
            if (filled == 0)
                m_list.RemoveAll();
            else if (filled < m_list.GetSize())
                m_list.SetSize(filled);
            return 1;
        }
        catch (const CDBException&)
        {
            m_list.RemoveAll();
            return 0;
        }
    }

    int Add(const Record& record)
    {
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
        catch (const CDBException&)
        {
            return 0;
        }
        TakeRowsOf(record.ID);
        return 1;
    }

    // Rewrites the row of the listed record at index; refused (0, nothing written) when the
    // record's ID is not the listed one's or when the row is gone.
    int Modify(int index, const Record& record)
    {
        if (!IsListed(index) || record.ID != m_list[index].ID)
            return 0;
        try
        {
            CDynamicRecordset rs(&m_database);
            rs.Open(Traits::kSelectById, {m_list[index].ID.ToDbString()});
            rs.Edit(Traits::kTable, "ID");
            Traits::Write(rs, record);
            rs.Update();
            rs.Close();
        }
        catch (const CDBException&)
        {
            return 0;
        }
        TakeRowsOf(record.ID);
        return 1;
    }

    // Deletes the row of the listed record at index; a row already gone counts as deleted.
    int Delete(int index)
    {
        if (!IsListed(index))
            return 0;
        const CGuid id = m_list[index].ID;
        bool rowThere = false;
        try
        {
            rowThere = HasRow(id);
            m_database.ExecuteSQL(Traits::kDeleteById, {id.ToDbString()});
        }
        catch (const CDBException&)
        {
            return 0;
        }
        // A row another program removed first, or one its ID does not find: the list may be
        // behind the table in more than this row.
        if (rowThere)
            TakeRowsOf(id);
        else
            Load();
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
    bool IsListed(int index) const { return index >= 0 && index < m_list.GetSize(); }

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
};
