/*
 * Binds table CON to the generic CCatalogueTable: the traits give the table name, the queries it
 * runs (ordered by name for the full list, by identifier for one row or a delete) and the row
 * reader and writer of ContainerRow.
 */
#pragma once

#include "Element/ContainerData.h"
#include "catalogue/CatalogueTable.h"
#include "catalogue/ContainerRow.h"

// The catalogue's container types: table CON.
struct CContainerTableTraits
{
    using List = CContainerList;
    using Record = CContainerData;
    static constexpr const char* kTable = "CON";
    static constexpr const char* kDefaultQuery = "SELECT * FROM CON ORDER BY CON.NAME";
    static constexpr const char* kSelectAll = "SELECT * FROM CON";
    static constexpr const char* kSelectById = "SELECT * FROM CON WHERE ID = ?";
    static constexpr const char* kDeleteById = "DELETE FROM CON WHERE ID = ?";
    static void Read(Record& container, CDynamicRecordset& rs) { ReadContainerRow(container, rs); }
    static void Write(CDynamicRecordset& rs, const Record& container) { WriteContainerRow(rs, container); }
};

using CContainerTable = CCatalogueTable<CContainerTableTraits>;
