#include "catalogue/CatalogueMark.h"

#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/FieldAccess.h"

namespace
{
// SQLite counts the rows its connection changed, and moves data_version when another connection
// commits; read as texts, whatever types the driver gives them.
const char* const kMarkQuery = "SELECT CAST(total_changes() AS TEXT) AS OWN_CHANGES, "
                               "CAST((SELECT data_version FROM pragma_data_version) AS TEXT) AS OTHER_CHANGES";
}  // namespace

CCatalogueMark ReadCatalogueMark(CDatabase& database)
{
    CCatalogueMark mark;
    if (!database.IsOpen())
        return mark;
    try
    {
        CDynamicRecordset rs(&database);
        rs.Open(kMarkQuery);
        if (rs.IsEOF())
            return mark;
        ReadText(rs, "OWN_CHANGES", mark.ownChanges);
        ReadText(rs, "OTHER_CHANGES", mark.otherChanges);
        rs.Close();
        if (mark.ownChanges.empty() || mark.otherChanges.empty())
            return CCatalogueMark();
        mark.opening = database.GetOpeningNumber();
        return mark;
    }
    catch (const CDBException&)
    {
        return CCatalogueMark();
    }
}
