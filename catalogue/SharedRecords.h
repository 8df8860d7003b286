#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueMark.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/Database.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ListChange.h"
#include "catalogue/LoadProgress.h"

// One list of the catalogue's records that every window shows: read once, and read again only
// when the catalogue has changed since (or when asked to). A change of a record made through
// Change puts that record in place in the list; while nothing else moved the catalogue the list
// stays current without a read. Every window that shows the list hears what changed.
template <typename Table>
class CSharedRecords
{
public:
    using List = typename Table::List;
    using Record = typename Table::Record;

    explicit CSharedRecords(CDatabase& database = theDatabase) : m_database(database) {}
    CSharedRecords(const CSharedRecords&) = delete;
    CSharedRecords& operator=(const CSharedRecords&) = delete;

    List& GetList() { return m_list; }
    Table MakeTable() { return Table(m_list, m_database); }
    CDatabase& GetDatabase() { return m_database; }

    // Whether the list must be read before it is shown: it never was, its read failed, it lost
    // or gained records since (not through a read), or the catalogue moved since. Never while it
    // is being read.
    bool NeedsRead()
    {
        return !m_reading && (!m_current || m_list.GetSize() != m_readSize ||
                              !ReadCatalogueMark(m_database).IsSameAs(m_readMark));
    }

    // Reads the list with the table's default query, progress hearing how far it came, and tells
    // every listener but the reader. A read that fails gives false and tells only when it emptied
    // the list (the table keeps the list of a catalogue another program holds); the next window to
    // show the list tries again.
    bool Read(const CLoadProgress& progress = {}, const void* reader = nullptr)
    {
        int listedBefore = 0;
        {
            // A read that ends in an exception (memory running out) leaves the list to be read
            // again by the next window.
            struct CReading
            {
                bool& flag;
                ~CReading() { flag = false; }
            } reading{m_reading};
            m_reading = true;
            m_current = false;
            listedBefore = m_list.GetSize();
            const CCatalogueMark mark = ReadCatalogueMark(m_database);
            Table table(m_list, m_database);
            table.UseQuery("");
            m_current = table.Load(progress) != 0;
            m_readSize = m_list.GetSize();
            m_readMark = mark;
            m_toldMark = mark;
        }
        if (m_current || m_list.GetSize() != listedBefore)
            Tell(reader, CListChange());
        return m_current;
    }

    // Changes records through a table on the list: work(table) writes and returns the table's
    // result, the table putting the changed records in place. When the list was current before
    // and only this change moved the catalogue, the list stays current; otherwise it is to be
    // read again (NeedsRead). Every listener, the changer too, hears what changed in the list.
    template <typename Work>
    int Change(Work work)
    {
        Table table(m_list, m_database);
        return Change(table, work);
    }
    // The same through a table made on the list (MakeTable), which keeps what it read for the
    // change (the row as read before a details dialog).
    template <typename Work>
    int Change(Table& table, Work work)
    {
        // One command: a held catalogue is waited for once, not for each mark read and the write.
        const CHeldOnce once(m_database);
        const bool current = !NeedsRead();
        const CCatalogueMark before = ReadCatalogueMark(m_database);
        const int result = work(table);
        const CCatalogueMark after = ReadCatalogueMark(m_database);
        if (after.IsSameAs(before))
            return result;  // nothing written
        const bool onlyThis = after.IsKnown() && after.opening == before.opening &&
                              after.otherChanges == before.otherChanges;
        if (current && onlyThis && !table.LastChange().whole)
        {
            m_readMark = after;
            m_readSize = m_list.GetSize();
        }
        else
        {
            // Read whole by the table, or the catalogue moved under the list.
            m_current = false;
        }
        m_toldMark = after;
        Tell(nullptr, table.LastChange());
        return result;
    }

    // After a change that may have been made through a table on the list (which reloaded it):
    // when the catalogue moved, every listener but the changer hears of it. The next window to
    // show the list reads it again.
    void TellIfChanged(const void* changer)
    {
        const CCatalogueMark mark = ReadCatalogueMark(m_database);
        if (mark.IsSameAs(m_toldMark))
            return;
        m_toldMark = mark;
        Tell(changer, CListChange());
    }

    // The listener hears whenever the list has been read or changed, and how; one listener an
    // owner.
    void Listen(const void* owner, std::function<void(const CListChange&)> listener)
    {
        Forget(owner);
        m_listeners.emplace_back(owner, std::move(listener));
    }
    void Listen(const void* owner, std::function<void()> listener)
    {
        Listen(owner, [listener = std::move(listener)](const CListChange&) { listener(); });
    }
    void Forget(const void* owner)
    {
        std::erase_if(m_listeners, [owner](const auto& listener) { return listener.first == owner; });
    }

private:
    void Tell(const void* except, const CListChange& change)
    {
        // A listener may forget itself or another while it hears: each is looked up before.
        std::vector<const void*> owners;
        for (const auto& listener : m_listeners)
            owners.push_back(listener.first);
        for (const void* owner : owners)
        {
            if (owner == except)
                continue;
            const auto found = std::find_if(m_listeners.begin(), m_listeners.end(),
                                            [owner](const auto& listener) { return listener.first == owner; });
            if (found != m_listeners.end())
                found->second(change);
        }
    }

    CDatabase& m_database;
    List m_list;
    bool m_current = false;
    bool m_reading = false;
    int m_readSize = 0;
    CCatalogueMark m_readMark;  // where the catalogue stood when the list was read
    CCatalogueMark m_toldMark;  // where it stood when the listeners last heard
    std::vector<std::pair<const void*, std::function<void(const CListChange&)>>> m_listeners;
};

// A table on a shared list whose changes go through the list (see CSharedRecords::Change): every
// window moves the changed row, and the list stays current. GetFailure says why the last change
// failed.
template <typename Table>
class CSharedTable
{
public:
    explicit CSharedTable(CSharedRecords<Table>& records) : m_records(records), m_table(records.MakeTable()) {}

    template <typename Record>
    int Add(const Record& record)
    {
        return m_records.Change(m_table, [&record](Table& table) { return table.Add(record); });
    }
    template <typename Record>
    int Modify(int index, const Record& record)
    {
        return m_records.Change(m_table, [index, &record](Table& table) { return table.Modify(index, record); });
    }
    CatalogueFailure GetFailure() const { return m_table.GetFailure(); }
    CDatabase& GetDatabase() const { return m_table.GetDatabase(); }

private:
    CSharedRecords<Table>& m_records;
    Table m_table;
};

// The program's shared lists on its catalogue connection.
CSharedRecords<CBoxTable>& SharedGoods();
CSharedRecords<CContainerTable>& SharedContainers();
CSharedRecords<CGoodsSetTable>& SharedGoodsSets();
