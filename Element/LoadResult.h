#pragma once

#include <cstddef>
#include <cstdint>

#include "Element/ContainerData.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "platform/Array.h"

class CArchive;

// One container of a computed plan: the container type, the blocks that load it (in loading
// order once sorted) and the free spaces left over. Statistics are computed on demand.
class CLoadResult
{
public:
    // Block count, the container record, space count.
    static constexpr std::size_t kMinArchiveBytes = 4 + CContainerData::kMinArchiveBytes + 4;

    int GetBlockCount() const { return placedBlocks.GetSize(); }
    // Sum of the blocks' box counts, wrapping as unsigned 32-bit.
    std::int32_t GetBoxCount() const;

    // Sums over the blocks of box count x the per-box value.
    double GetLoadVolume() const;
    double GetRealVolume() const;
    double GetNetLoadWeight() const;
    double GetValue() const;
    // Net load weight plus the container's tare.
    double GetGrossWeight() const;
    // Real volume of the goods over the container's inner volume, a fraction; 0 for a container
    // without volume.
    double GetVolumeRatio() const;

    // The container's inner size less the farthest reach of the blocks along each axis (the
    // full size without blocks; negative when blocks stick out).
    double GetRemainingLength() const;
    double GetRemainingWidth() const;
    double GetRemainingHeight() const;

    // Number of single boxes that overlap one of the two top corner-fitting zones at the back
    // wall (each box counted once); 0 when a zone size is not positive.
    std::int32_t CountCornerBoxes() const;

    // Puts the blocks into loading order.
    void SortBlocks() { placedBlocks.SortByPosition(); }

    // The blocks first, then the container, then the free spaces.
    void Serialize(CArchive& ar);

    CContainerData container;
    CPlacedBlockArray placedBlocks;
    CPlacementArray freeSpaces;
};

// The loaded containers of a task's plan.
class CResultArray : public CRecordArray<CLoadResult>
{
public:
    using CRecordArray<CLoadResult>::CRecordArray;
};
