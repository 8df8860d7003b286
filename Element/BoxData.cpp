/*
 * Reads and writes goods records and their orientation rules through an archive, fills a record
 * with new-goods values, and finds a record in a list by ID. Storing and loading use one fixed
 * field order, so both branches must change together, or existing task files read into the wrong
 * fields.
 */
#include "Element/BoxData.h"

#include <algorithm>

#include "Element/RandomColour.h"
#include "platform/Archive.h"

void CBoxOrient::Serialize(CArchive& ar)
{
    // The byte width of each field follows its member type, which gives the 21 bytes a rule takes.
    if (ar.IsStoring())
        ar << ALLOW << SUPPORT_STACK_CLASS << MAX_PLACE_DEEP << MAX_PLACE_HORZ << MAX_PLACE_VERT << BOTTOM << TOP
           << HEAD << TAIL;
    else
        ar >> ALLOW >> SUPPORT_STACK_CLASS >> MAX_PLACE_DEEP >> MAX_PLACE_HORZ >> MAX_PLACE_VERT >> BOTTOM >> TOP
            >> HEAD >> TAIL;
}

CBoxData& CBoxData::InitNew(CBoxData& record)
{
    // Only the fields set here change: DESCRIPTION, the orientation rules and the reserved fields
    // keep what the record had.
    record.ID.Create();
    record.LOAD_LENGTH = 300;
    record.LOAD_WIDTH = 400;
    record.LOAD_HEIGHT = 500;
    record.REAL_LENGTH = 300;
    record.REAL_WIDTH = 400;
    record.REAL_HEIGHT = 500;
    record.COLOR = DrawRandomColour();
    record.NAME.clear();
    record.NET_WEIGHT = 1000;
    record.GROSS_WEIGHT = 1000;
    record.DIMENSION_UNIT = 1;  // mm
    record.WEIGHT_UNIT = 2;     // kg
    record.SUPPORT_PCT_LENGTH = 0.7;
    record.SUPPORT_PCT_WIDTH = 0.7;
    record.SUPPORT_PCT_HEIGHT = 0.7;
    record.PRICE = 1.0;
    record.PCS_COUNT = 1;
    record.STACK_CLASS = 1;
    return record;
}

// The stream order is not the member order: it is the order task files have always used.
void CBoxData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << COLOR << DESCRIPTION << DIMENSION_UNIT;
        ID.Serialize(ar);
        ar << LOAD_HEIGHT << LOAD_LENGTH << LOAD_WIDTH << NAME;
        // All kOrientationCount rules go in index order, so their count is part of the stream.
        for (CBoxOrient& rule : ORIENT)
            rule.Serialize(ar);
        ar << PRICE << REAL_HEIGHT << REAL_LENGTH << REAL_WIDTH << SUPPORT_PCT_HEIGHT << SUPPORT_PCT_LENGTH
           << SUPPORT_PCT_WIDTH << NET_WEIGHT << GROSS_WEIGHT << WEIGHT_UNIT << PCS_COUNT << STACK_CLASS;
        ar << R_D_0 << R_D_1 << R_D_2 << R_D_3 << R_S_0 << R_S_1 << R_S_2 << R_S_3;
    }
    else
    {
        ar >> COLOR >> DESCRIPTION >> DIMENSION_UNIT;
        ID.Serialize(ar);
        ar >> LOAD_HEIGHT >> LOAD_LENGTH >> LOAD_WIDTH >> NAME;
        for (CBoxOrient& rule : ORIENT)
            rule.Serialize(ar);
        ar >> PRICE >> REAL_HEIGHT >> REAL_LENGTH >> REAL_WIDTH >> SUPPORT_PCT_HEIGHT >> SUPPORT_PCT_LENGTH
            >> SUPPORT_PCT_WIDTH >> NET_WEIGHT >> GROSS_WEIGHT >> WEIGHT_UNIT >> PCS_COUNT >> STACK_CLASS;
        ar >> R_D_0 >> R_D_1 >> R_D_2 >> R_D_3 >> R_S_0 >> R_S_1 >> R_S_2 >> R_S_3;
    }
}

double CBoxData::GetMinLoadSize() const
{
    return std::min({LOAD_LENGTH, LOAD_WIDTH, LOAD_HEIGHT});
}

int CBoxDataArray::FindById(const CGuid& id) const
{
    // A linear search that returns the first match when IDs repeat.
    for (int i = 0; i < GetSize(); ++i)
        if ((*this)[i].ID == id)
            return i;
    return -1;
}
