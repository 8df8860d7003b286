/*
 * Copies a goods set's four columns between a CGoodsSet and a record set's current row by column
 * name; writing only sets values for a later Update.
 */
#include "catalogue/GoodsSetRow.h"

#include "Element/GoodsSet.h"
#include "catalogue/FieldAccess.h"

void ReadSetRow(CGoodsSet& set, CDynamicRecordset& rs)
{
    ReadGuid(rs, "SET_ID", set.SET_ID);
    ReadText(rs, "SET_NAME", set.SET_NAME);
    ReadText(rs, "SET_DESCRIPTION", set.SET_DESCRIPTION);
    ReadGuid(rs, "BASE_ID", set.BASE_ID);
}

void WriteSetRow(CDynamicRecordset& rs, const CGoodsSet& set)
{
    WriteGuid(rs, "SET_ID", set.SET_ID);
    WriteText(rs, "SET_NAME", set.SET_NAME);
    WriteText(rs, "SET_DESCRIPTION", set.SET_DESCRIPTION);
    WriteGuid(rs, "BASE_ID", set.BASE_ID);
}
