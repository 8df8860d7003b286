#pragma once

#include <cstddef>

#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "platform/Archive.h"
#include "platform/Array.h"

// A partial loading plan: the goods still to load, the blocks placed so far and the free spaces
// left. Copies are deep (the blocks' shared goods records are immutable, so sharing them is
// as good as copying).
class CPlan
{
public:
    // Three empty lists: three counts.
    static constexpr std::size_t kMinArchiveBytes = 12;

    // Remaining goods, placed blocks, free spaces.
    void Serialize(CArchive& ar);

    CGoodsQtyArray remainingGoods;
    CPlacedBlockArray placedBlocks;
    CPlacementArray freeSpaces;
};

class CPlanArray : public CRecordArray<CPlan>
{
public:
    using CRecordArray<CPlan>::CRecordArray;
};
