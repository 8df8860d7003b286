/*
 * Copies a CBoxData to and from the current row of a CDynamicRecordset, one named column per
 * field, through typed Read and Write helpers. Both functions visit the same columns in the same
 * order, with nine columns for each orientation code named by OrientColumn. A column added to one
 * function has to be added to the other for a row to read back into the same fields.
 */
#include "catalogue/BoxRow.h"

#include "Element/BoxData.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/FieldAccess.h"

namespace
{
// Column names of orientation code o: "A_ALLOW" and so on.
std::string OrientColumn(int o, const char* field)
{
    // Orientation 0 gives the prefix "A", 1 gives "B" and so on, so OrientColumn(2, "TOP") is
    // "C_TOP".
    return std::string(1, static_cast<char>('A' + o)) + "_" + field;
}
}  // namespace

void ReadBoxRow(CBoxData& goods, CDynamicRecordset& rs)
{
    // Fields are read in column order: identity and units first, then weights and price, then real
    // and load sizes.
    ReadGuid(rs, "ID", goods.ID);
    ReadText(rs, "NAME", goods.NAME);
    ReadText(rs, "DESCRIPTION", goods.DESCRIPTION);
    ReadLengthUnit(rs, "DIMENSION_UNIT", goods.DIMENSION_UNIT);
    ReadWeightUnit(rs, "WEIGHT_UNIT", goods.WEIGHT_UNIT);
    ReadColor(rs, "COLOR", goods.COLOR);
    ReadDouble(rs, "NET_WEIGHT", goods.NET_WEIGHT);
    ReadDouble(rs, "GROSS_WEIGHT", goods.GROSS_WEIGHT);
    ReadDouble(rs, "PRICE", goods.PRICE);
    ReadLong(rs, "PCS_COUNT", goods.PCS_COUNT);
    ReadByte(rs, "STACK_CLASS", goods.STACK_CLASS);
    ReadDouble(rs, "REAL_LENGTH", goods.REAL_LENGTH);
    ReadDouble(rs, "REAL_WIDTH", goods.REAL_WIDTH);
    ReadDouble(rs, "REAL_HEIGHT", goods.REAL_HEIGHT);
    ReadDouble(rs, "LOAD_LENGTH", goods.LOAD_LENGTH);
    ReadDouble(rs, "LOAD_WIDTH", goods.LOAD_WIDTH);
    ReadDouble(rs, "LOAD_HEIGHT", goods.LOAD_HEIGHT);
    // o runs over every orientation code, so each orientation gets its nine columns.
    for (int o = 0; o < kOrientationCount; ++o)
    {
        // rule is a reference, so each Read writes straight into goods.ORIENT[o].
        CBoxOrient& rule = goods.ORIENT[o];
        // ALLOW and the three MAX_PLACE limits go through ReadLong, while the flags and the
        // support stack class go through ReadByte.
        ReadLong(rs, OrientColumn(o, "ALLOW"), rule.ALLOW);
        ReadByte(rs, OrientColumn(o, "SUPPORT_STACK_CLASS"), rule.SUPPORT_STACK_CLASS);
        ReadLong(rs, OrientColumn(o, "MAX_PLACE_DEEP"), rule.MAX_PLACE_DEEP);
        ReadLong(rs, OrientColumn(o, "MAX_PLACE_HORZ"), rule.MAX_PLACE_HORZ);
        ReadLong(rs, OrientColumn(o, "MAX_PLACE_VERT"), rule.MAX_PLACE_VERT);
        ReadByte(rs, OrientColumn(o, "BOTTOM"), rule.BOTTOM);
        ReadByte(rs, OrientColumn(o, "TOP"), rule.TOP);
        ReadByte(rs, OrientColumn(o, "HEAD"), rule.HEAD);
        ReadByte(rs, OrientColumn(o, "TAIL"), rule.TAIL);
    }
    // The three support fractions and then the R_D and R_S columns close the row.
    ReadDouble(rs, "SUPPORT_PCT_LENGTH", goods.SUPPORT_PCT_LENGTH);
    ReadDouble(rs, "SUPPORT_PCT_WIDTH", goods.SUPPORT_PCT_WIDTH);
    ReadDouble(rs, "SUPPORT_PCT_HEIGHT", goods.SUPPORT_PCT_HEIGHT);
    ReadLong(rs, "R_D_0", goods.R_D_0);
    ReadLong(rs, "R_D_1", goods.R_D_1);
    ReadLong(rs, "R_D_2", goods.R_D_2);
    ReadLong(rs, "R_D_3", goods.R_D_3);
    ReadText(rs, "R_S_0", goods.R_S_0);
    ReadText(rs, "R_S_1", goods.R_S_1);
    ReadText(rs, "R_S_2", goods.R_S_2);
    ReadText(rs, "R_S_3", goods.R_S_3);
}

void WriteBoxRow(CDynamicRecordset& rs, const CBoxData& goods)
{
    // Column names and order match ReadBoxRow, so a row written here reads back into the same
    // fields.
    WriteGuid(rs, "ID", goods.ID);
    WriteText(rs, "NAME", goods.NAME);
    WriteText(rs, "DESCRIPTION", goods.DESCRIPTION);
    WriteLengthUnit(rs, "DIMENSION_UNIT", goods.DIMENSION_UNIT);
    WriteWeightUnit(rs, "WEIGHT_UNIT", goods.WEIGHT_UNIT);
    WriteColor(rs, "COLOR", goods.COLOR);
    WriteDouble(rs, "NET_WEIGHT", goods.NET_WEIGHT);
    WriteDouble(rs, "GROSS_WEIGHT", goods.GROSS_WEIGHT);
    WriteDouble(rs, "PRICE", goods.PRICE);
    WriteLong(rs, "PCS_COUNT", goods.PCS_COUNT);
    WriteByte(rs, "STACK_CLASS", goods.STACK_CLASS);
    WriteDouble(rs, "REAL_LENGTH", goods.REAL_LENGTH);
    WriteDouble(rs, "REAL_WIDTH", goods.REAL_WIDTH);
    WriteDouble(rs, "REAL_HEIGHT", goods.REAL_HEIGHT);
    WriteDouble(rs, "LOAD_LENGTH", goods.LOAD_LENGTH);
    WriteDouble(rs, "LOAD_WIDTH", goods.LOAD_WIDTH);
    WriteDouble(rs, "LOAD_HEIGHT", goods.LOAD_HEIGHT);
    for (int o = 0; o < kOrientationCount; ++o)
    {
        const CBoxOrient& rule = goods.ORIENT[o];
        // The integer fields that ReadBoxRow reads with ReadLong are written here with WriteInt.
        WriteInt(rs, OrientColumn(o, "ALLOW"), rule.ALLOW);
        WriteByte(rs, OrientColumn(o, "SUPPORT_STACK_CLASS"), rule.SUPPORT_STACK_CLASS);
        WriteInt(rs, OrientColumn(o, "MAX_PLACE_DEEP"), rule.MAX_PLACE_DEEP);
        WriteInt(rs, OrientColumn(o, "MAX_PLACE_HORZ"), rule.MAX_PLACE_HORZ);
        WriteInt(rs, OrientColumn(o, "MAX_PLACE_VERT"), rule.MAX_PLACE_VERT);
        WriteByte(rs, OrientColumn(o, "BOTTOM"), rule.BOTTOM);
        WriteByte(rs, OrientColumn(o, "TOP"), rule.TOP);
        WriteByte(rs, OrientColumn(o, "HEAD"), rule.HEAD);
        WriteByte(rs, OrientColumn(o, "TAIL"), rule.TAIL);
    }
    // After the orientations come the support fractions and then the R_D and R_S columns, as in
    // ReadBoxRow.
    WriteDouble(rs, "SUPPORT_PCT_LENGTH", goods.SUPPORT_PCT_LENGTH);
    WriteDouble(rs, "SUPPORT_PCT_WIDTH", goods.SUPPORT_PCT_WIDTH);
    WriteDouble(rs, "SUPPORT_PCT_HEIGHT", goods.SUPPORT_PCT_HEIGHT);
    WriteInt(rs, "R_D_0", goods.R_D_0);
    WriteInt(rs, "R_D_1", goods.R_D_1);
    WriteInt(rs, "R_D_2", goods.R_D_2);
    WriteInt(rs, "R_D_3", goods.R_D_3);
    WriteText(rs, "R_S_0", goods.R_S_0);
    WriteText(rs, "R_S_1", goods.R_S_1);
    WriteText(rs, "R_S_2", goods.R_S_2);
    WriteText(rs, "R_S_3", goods.R_S_3);
}
