/*
 * Fills container records with the new-container defaults, writes and reads them through an
 * archive, and finds a record in a list by its ID. Serialize must read the fields in exactly the
 * order it writes them, with ID between DIM_UNIT and NAME in both branches.
 */
#include "Element/ContainerData.h"

#include "platform/Archive.h"

CContainerData& CContainerData::InitNew(CContainerData& record)
{
    record.ID.Create();
    record.REAL_L = 12000;
    record.REAL_W = 2350;
    record.REAL_H = 2380;
    record.NAME.clear();
    record.COLOR = 0xC0C0C0;  // light grey
    record.DIM_UNIT = 1;      // mm
    record.WEIGHT_UNIT = 3;   // t
    // Weights are held in grams whatever WEIGHT_UNIT shows: 5000000 g is the 5 t tare and 20000000
    // g the 20 t capacity.
    record.NET_WEIGHT = 5000000;
    record.WEIGHT_CAPACITY = 20000000;
    record.COST = 100.0;
    record.CONNER_L = 0;
    record.CONNER_W = 0;
    record.CONNER_H = 0;
    record.DOOR_L = 0;
    record.DOOR_W = 0;
    record.DOOR_H = 0;
    return record;
}

// The stream order is not the member order: it is the order task files have always used.
void CContainerData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << COLOR << CONNER_H << CONNER_L << CONNER_W << DOOR_H << DOOR_L << DOOR_W << COST << DESCRIPTION
           << DIM_UNIT;
        ID.Serialize(ar);
        ar << NAME << NET_WEIGHT << REAL_H << REAL_L << REAL_W << WEIGHT_CAPACITY << WEIGHT_UNIT;
    }
    else
    {
        ar >> COLOR >> CONNER_H >> CONNER_L >> CONNER_W >> DOOR_H >> DOOR_L >> DOOR_W >> COST >> DESCRIPTION
            >> DIM_UNIT;
        ID.Serialize(ar);
        ar >> NAME >> NET_WEIGHT >> REAL_H >> REAL_L >> REAL_W >> WEIGHT_CAPACITY >> WEIGHT_UNIT;
    }
}

int CContainerArray::FindById(const CGuid& id) const
{
    // With duplicate IDs the lowest index wins, and an empty list gives -1.
    for (int i = 0; i < GetSize(); ++i)
        if ((*this)[i].ID == id)
            return i;
    return -1;
}
