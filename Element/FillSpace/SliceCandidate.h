#pragma once

#include <cstddef>
#include <cstdint>

#include "Element/Orientation.h"
#include "platform/Archive.h"
#include "platform/Array.h"

class CBoxData;
class CPlacement;
class CPlacedBlockArray;
class CPlacementArray;
class CColumnPatternArray;
struct CAlgoSettings;

// One homogeneous sub-block of a slice: nx x ny x nz boxes in one orientation.
struct CSliceBlock
{
    std::uint32_t nx = 0;
    std::uint32_t ny = 0;
    std::uint32_t nz = 0;
    std::uint8_t orient = 0;

    std::uint32_t GetBoxCount() const { return nx * ny * nz; }
};

// One slice of the slice method: up to four sub-blocks of one goods type in one of ten layouts.
// The goods record is not part of the slice; every measure takes it as an argument.
//
// Layouts (on = standing on the top face of, in front of = further along x, beside = further
// along y):
//   1  one block
//   2  2 on 1                       3  2 in front of 1
//   4  2 on 1 at the back; 3 on 1 in front of 2
//   5  2 on 1; 3 on 1 beside 2      6  2 on 1; 3 on 2
//   7  2 in front of 1; 3 in front of 2
//   8  2 in front of 1; 3 in front of 1 beside 2
//   9  2 in front of 1; 3 on 2
//   12 a column pattern: 1 at the back on the floor, 2 on 1, 4 in front of 1 on the floor, 3 on 4
// Type 0 is the empty slice.
class CSliceCandidate
{
public:
    static constexpr std::size_t kMinArchiveBytes = 56;

    CSliceBlock blocks[4];
    std::int32_t type = 0;

    // Sum of the sub-blocks' box counts (unsigned 32-bit arithmetic).
    std::uint32_t GetBoxCount() const;
    // Number of sub-blocks the layout uses; 0 for an unknown type.
    std::int32_t GetBlockCount() const;

    // Extents of the whole slice in millimetres from the goods' LOAD sizes; 0 for an unknown type.
    double GetExtentX(const CBoxData& goods) const;
    double GetExtentY(const CBoxData& goods) const;
    double GetExtentZ(const CBoxData& goods) const;

    // Extents of sub-block k (0-based).
    double GetBlockExtentX(const CBoxData& goods, int k) const;
    double GetBlockExtentY(const CBoxData& goods, int k) const;
    double GetBlockExtentZ(const CBoxData& goods, int k) const;

    // Type (4 bytes), then nx, ny, nz (4 bytes each) and orient (1 byte) of sub-blocks 1 to 4.
    void Serialize(CArchive& ar);

    // Turns the slice into placed blocks and residual spaces; sliceSpace's origin is where the
    // slice's minimum corner goes and whose sizes bound the residual spaces. Appends to both
    // lists, never empties them. Defined with the slice placement geometry (SliceMaterialize.cpp).
    void Materialize(const CBoxData& goods, const CPlacement& sliceSpace, CPlacedBlockArray& blocks,
                     CPlacementArray& spaces) const;
};

class CSliceCandidateArray : public CRecordArray<CSliceCandidate>
{
public:
    static constexpr std::size_t kMinArchiveBytes = 4;
    using CRecordArray<CSliceCandidate>::CRecordArray;
};

// One group of candidates per allowed orientation of the goods, in orientation-code order.
class CSliceCandidateGroups : public CRecordArray<CSliceCandidateArray>
{
public:
    using CRecordArray<CSliceCandidateArray>::CRecordArray;
};

// Fills the groups (emptied first) with the best slice of every allowed orientation and width
// count of the goods in the space. Only the space's sizes are read.
void GenerateSliceCandidates(CSliceCandidateGroups& groups, const CBoxData& goods, const CPlacement& space,
                             const CAlgoSettings& settings);

// Whether the generator of the given type runs under the settings: every one when
// MaxBlockSingleBox is -1; otherwise one of k sub-blocks needs MaxBlockSingleBox >= k (type 1:
// >= 0), types 4 to 9 a ComputeLevel of 2 (6 and 7: 3) and type 12 a ComputeLevel of 3.
bool SliceGeneratorRuns(std::int32_t type, const CAlgoSettings& settings);

// Runs the generators the settings allow for orientation o and width count b and appends the
// candidate with the most boxes (the earliest among equals) when it holds a box.
void BestSliceCandidate(CSliceCandidateArray& group, const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                        const CPlacement& space, const CAlgoSettings& settings, const CColumnPatternArray& patterns);

// The generators: each returns no candidate or one candidate of its type. The stack table, when
// given, decides whether the goods may stand on its own boxes; the slice method passes none.
CSliceCandidateArray MakeSliceCandidateType1(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType2(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType3(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType4(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType5(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType6(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType7(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType8(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType9(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable = nullptr);
CSliceCandidateArray MakeSliceCandidateType12(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                              const CColumnPatternArray& patterns, const CStackTable* stackTable = nullptr);
