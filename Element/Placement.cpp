#include "Element/Placement.h"

#include <algorithm>

double CPlacement::GetMinSize() const
{
    return std::min({L, W, H});
}

void CPlacement::Serialize(CArchive& ar)
{
    origin.Serialize(ar);
    if (ar.IsStoring())
        ar << L << W << H;
    else
        ar >> L >> W >> H;
}

int CPlacementArray::AddNonEmpty(const CPlacement& space)
{
    // Written as "not greater than" so that NaN sizes are refused too.
    if (!(space.L > 0) || !(space.W > 0) || !(space.H > 0))
        return -1;
    return CRecordArray<CPlacement>::Add(space);
}

void CPlacementArray::AddAllNonEmpty(const CPlacementArray& other)
{
    // The count is taken first so that a list can be appended to itself.
    const int count = other.GetSize();
    for (int i = 0; i < count; ++i)
        AddNonEmpty(CPlacement(other[i]));
}
