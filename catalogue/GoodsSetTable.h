#pragma once

#include <string>

#include "Element/GoodsSet.h"
#include "catalogue/CatalogueFailure.h"
#include "catalogue/Database.h"
#include "catalogue/ListChange.h"
#include "catalogue/LoadProgress.h"

class CDynamicRecordset;

// The catalogue's goods sets: SET_TABLE holds the set, SET_BOX a copy of each member goods (under
// the goods' own ID, shared by every set that holds that ID) and SET_BOX_MAP the membership with
// the pieces per set.
//
// Add, Delete and Modify each run in one transaction; once it committed, the list takes the
// changed set again as the tables hold it (with every set that shares a member row with it), in
// the order of a load, without loading the rest. Any failure rolls back and returns 0, leaving
// the tables and the list as they were, and GetFailure says why. A Load that found the catalogue
// held by another program leaves the list as it was too; any other failed Load leaves it empty.
class CGoodsSetTable
{
public:
    explicit CGoodsSetTable(CGoodsSetList& list, CDatabase& database = theDatabase)
        : m_list(list), m_database(database)
    {
    }

    using List = CGoodsSetList;
    using Record = CGoodsSet;

    // Stores the query text (empty: the default one) and loads; the load always runs the set join.
    int SetQuery(const std::string& sql, const CLoadProgress& progress = {});
    // Stores the query text as SetQuery does, without loading.
    void UseQuery(const std::string& sql);
    // Refills the list with every set that has a member: sets by SET_NAME, members by NAME;
    // progress (when given) hears how far it came.
    int Load(const CLoadProgress& progress = {});
    int Add(const CGoodsSet& set);
    int Delete(int index);
    // Reads the listed set at index again, as the catalogue holds it now, into set, and keeps
    // what was read (its set row, map rows and member rows): a Modify of that set then writes
    // only over the set as it was read here. 0 when it cannot be read (gone, held, ...).
    int ReadListed(int index, CGoodsSet& set);
    // Replaces the listed set at index with the set: the delete and the add commit together.
    // Refused (0, nothing written) when ReadListed read this set and its rows changed since
    // (changed: the rows as they are now count as read, so a second Modify writes over them) or
    // the set is gone.
    int Modify(int index, const CGoodsSet& set);
    int RemoveAll();
    // Why the last Load, Add, Delete or Modify failed; none after one that succeeded.
    CatalogueFailure GetFailure() const { return m_failure; }
    // The SET_NAME of the set a refused Modify concerns, as the catalogue holds it now (changed)
    // or as it was listed (gone); empty after any other operation.
    const std::string& GetFailureName() const { return m_failureName; }
    CDatabase& GetDatabase() const { return m_database; }

    // The listed set with this SET_ID, or nullptr.
    CGoodsSet* LookupById(const CGuid& setId);
    // Appends a copy; returns its index.
    int Append(const CGoodsSet& set);
    // Index of the first set whose SET_NAME is exactly this text, or -1.
    int FindByName(const std::string& name) const;
    // How the last change or load left the list.
    const CListChange& LastChange() const { return m_lastChange; }

private:
    bool IsListed(int index) const { return index >= 0 && index < m_list.GetSize(); }
    // Runs the work in one transaction; once committed, the list takes the set of this SET_ID
    // (a zero one: the list is loaded again).
    template <typename Work>
    int InOneTransaction(const CGuid& setId, Work work);
    static void GatherSets(CDynamicRecordset& rs, CGoodsSetList& sets);
    void TakeSetsAfterChange(const CGuid& setId);
    void WriteSetRows(const CGoodsSet& set);
    void DeleteSetRows(const CGuid& setId);
    // The set's row, its map rows and their member rows as stored now, in one text; empty when
    // the set's row is gone.
    std::string PackStoredSet(const CGuid& setId);
    std::string StoredSetName(const CGuid& setId);

    CGoodsSetList& m_list;
    CDatabase& m_database;
    CatalogueFailure m_failure = CatalogueFailure::none;
    std::string m_failureName;
    CListChange m_lastChange;
    // The rows of the set ReadListed read last, packed, while no Modify has written it.
    bool m_setRead = false;
    CGuid m_readId;
    std::string m_readRows;
};
