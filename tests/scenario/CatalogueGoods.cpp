/*
 * Counts the BOX rows whose NAME equals the given name, opening a connection of its own to the
 * catalogue on each call.
 */
#include "CatalogueGoods.h"

#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"

int GoodsNamed(const std::string& catalogue, const std::string& name)
{
    CDatabase database;
    database.Open(MakeConnectText(catalogue));
    CDynamicRecordset rs(&database);
    rs.Open("SELECT COUNT(*) FROM BOX WHERE NAME = ?", {name});
    return static_cast<int>(rs.GetFieldValue(0).AsDouble());
}
