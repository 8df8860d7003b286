/*
 * Binds table BOX and its row reader and writer to CCatalogueTable, so CBoxTable loads, adds,
 * modifies and deletes the goods of a CBoxList.
 */
#pragma once

#include "Element/BoxData.h"
#include "Element/BoxList.h"
#include "catalogue/BoxRow.h"
#include "catalogue/CatalogueTable.h"

// The catalogue's goods: table BOX.
struct CBoxTableTraits
{
    using List = CBoxList;
    using Record = CBoxData;
    static constexpr const char* kTable = "BOX";
    // Load counts rows with kSelectAll instead, and only a list whose query equals this text
    // exactly takes changed rows in place by NAME without reloading.
    static constexpr const char* kDefaultQuery = "SELECT * FROM BOX ORDER BY BOX.NAME";
    static constexpr const char* kSelectAll = "SELECT * FROM BOX";
    static constexpr const char* kSelectById = "SELECT * FROM BOX WHERE ID = ?";
    static constexpr const char* kDeleteById = "DELETE FROM BOX WHERE ID = ?";
    static void Read(Record& goods, CDynamicRecordset& rs) { ReadBoxRow(goods, rs); }
    static void Write(CDynamicRecordset& rs, const Record& goods) { WriteBoxRow(rs, goods); }
};

using CBoxTable = CCatalogueTable<CBoxTableTraits>;
