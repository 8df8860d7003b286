/*
 * Copies one container record between a CContainerData and the current row of a CDynamicRecordset,
 * column by column, through the typed helpers of FieldAccess. ReadContainerRow fills the record
 * from the row fetched last; WriteContainerRow sets the same columns on a row that AddNew or Edit
 * has started, so that Update writes them. Both lists name the same columns in the same order, so
 * a column added to one must be added to the other, or it is read but never saved, or saved but
 * never read.
 */
#include "catalogue/ContainerRow.h"

#include "Element/ContainerData.h"
#include "catalogue/DynamicRecordset.h"
#include "catalogue/FieldAccess.h"

void ReadContainerRow(CContainerData& container, CDynamicRecordset& rs)
{
    ReadGuid(rs, "ID", container.ID);
    ReadText(rs, "NAME", container.NAME);
    ReadText(rs, "DESCRIPTION", container.DESCRIPTION);
    ReadColor(rs, "COLOR", container.COLOR);
    ReadLengthUnit(rs, "DIM_UNIT", container.DIM_UNIT);
    ReadDouble(rs, "REAL_L", container.REAL_L);
    ReadDouble(rs, "REAL_W", container.REAL_W);
    ReadDouble(rs, "REAL_H", container.REAL_H);
    ReadDouble(rs, "CONNER_L", container.CONNER_L);
    ReadDouble(rs, "CONNER_W", container.CONNER_W);
    ReadDouble(rs, "CONNER_H", container.CONNER_H);
    ReadDouble(rs, "DOOR_L", container.DOOR_L);
    ReadDouble(rs, "DOOR_W", container.DOOR_W);
    ReadDouble(rs, "DOOR_H", container.DOOR_H);
    ReadWeightUnit(rs, "WEIGHT_UNIT", container.WEIGHT_UNIT);
    ReadDouble(rs, "NET_WEIGHT", container.NET_WEIGHT);
    ReadDouble(rs, "WEIGHT_CAPACITY", container.WEIGHT_CAPACITY);
    ReadDouble(rs, "COST", container.COST);
}

void WriteContainerRow(CDynamicRecordset& rs, const CContainerData& container)
{
    // The identifier is written too: on an edit ID is among the written columns and is set again,
    // while Update still finds the row by the key value Edit copied.
    WriteGuid(rs, "ID", container.ID);
    WriteText(rs, "NAME", container.NAME);
    WriteText(rs, "DESCRIPTION", container.DESCRIPTION);
    WriteColor(rs, "COLOR", container.COLOR);
    WriteLengthUnit(rs, "DIM_UNIT", container.DIM_UNIT);
    WriteDouble(rs, "REAL_L", container.REAL_L);
    WriteDouble(rs, "REAL_W", container.REAL_W);
    WriteDouble(rs, "REAL_H", container.REAL_H);
    WriteDouble(rs, "CONNER_L", container.CONNER_L);
    WriteDouble(rs, "CONNER_W", container.CONNER_W);
    WriteDouble(rs, "CONNER_H", container.CONNER_H);
    WriteDouble(rs, "DOOR_L", container.DOOR_L);
    WriteDouble(rs, "DOOR_W", container.DOOR_W);
    WriteDouble(rs, "DOOR_H", container.DOOR_H);
    WriteWeightUnit(rs, "WEIGHT_UNIT", container.WEIGHT_UNIT);
    WriteDouble(rs, "NET_WEIGHT", container.NET_WEIGHT);
    WriteDouble(rs, "WEIGHT_CAPACITY", container.WEIGHT_CAPACITY);
    WriteDouble(rs, "COST", container.COST);
}
