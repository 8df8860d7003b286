/*
 * Archives a plan's three lists; loading must follow the storing order.
 */
#include "Element/FillSpace/Plan.h"

void CPlan::Serialize(CArchive& ar)
{
    remainingGoods.Serialize(ar);
    placedBlocks.Serialize(ar);
    freeSpaces.Serialize(ar);
}
