/*
 * Counts a query's rows by wrapping it as a subquery of SELECT COUNT(*); any database failure
 * gives 0.
 */
#include "catalogue/LoadProgress.h"

#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/FieldAccess.h"

int CountQueryRows(CDatabase& database, const std::string& sql)
{
    try
    {
        CDynamicRecordset rs(&database);
        rs.Open("SELECT COUNT(*) AS ROW_COUNT FROM (" + sql + ")");
        std::int32_t count = 0;
        ReadLong(rs, "ROW_COUNT", count);
        // A count below zero is reported as 0.
        return count > 0 ? count : 0;
    }
    catch (const CDBException&)
    {
        return 0;
    }
}
