/*
 * Adds many generated copies of one existing goods row to the catalogue, using a temporary table
 * in SQLite.
 */
#include "GeneratedGoods.h"

#include "catalogue/Connection.h"
#include "catalogue/Database.h"

void FillGoods(const std::string& catalogue, int count)
{
    CDatabase database;
    database.Open(MakeConnectText(catalogue));
    const std::string n = std::to_string(count);
    database.ExecuteSQL("CREATE TEMP TABLE COPIES AS WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                        "WHERE I < " + n + ") SELECT MODEL.*, I AS SEQ FROM (SELECT * FROM BOX ORDER BY NAME LIMIT 1) "
                        "AS MODEL, N");
    // With count 3, SEQ 1, 2 and 3 become 货物 000002, 000001 and 000000, which sort in the reverse
    // order.
    database.ExecuteSQL("UPDATE COPIES SET ID = printf('%032X', SEQ), NAME = printf('货物 %06d', (SEQ * 7919) % " + n +
                        "), DESCRIPTION = 'copy ' || SEQ");
    // Dropping the column again makes the copies match BOX column for column before the insert.
    database.ExecuteSQL("ALTER TABLE COPIES DROP COLUMN SEQ");
    database.ExecuteSQL("INSERT INTO BOX SELECT * FROM COPIES");
    database.ExecuteSQL("DROP TABLE COPIES");
}
