#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Archive.h"

class CGoodsQtyArray;
class CPlacedBlockArray;
class CPlacementArray;
class CPlacement;

// One homogeneous block of a wall: nx x ny x nz boxes of one goods line in one orientation.
// The goods are not held here; every measure takes the goods list the wall was made for.
struct CWallBlock
{
    std::int32_t goodsIndex = -1;  // index into the goods list; -1: empty slot
    std::uint32_t nx = 0;          // boxes along x (the container's length)
    std::uint32_t ny = 0;          // boxes across
    std::uint32_t nz = 0;          // boxes upward
    std::uint8_t orient = 0;       // orientation code 0 to 5

    // Box count x the LOAD volume of one box of the line.
    double GetVolume(const CGoodsQtyArray& goods) const;
    // The block's extents along x, y and z.
    double GetExtentX(const CGoodsQtyArray& goods) const;
    double GetExtentY(const CGoodsQtyArray& goods) const;
    double GetExtentZ(const CGoodsQtyArray& goods) const;

    bool operator==(const CWallBlock&) const = default;
};

// A proposed wall of up to four blocks standing at the origin of a free space, in one of twelve
// arrangements (type 1 to 12; 0 means no wall). Slots are 0-based here: blocks[0] is block 1.
//
// Arrangements ("beside": larger y, "on": larger z, "behind": larger x):
//   1  one block
//   2  2 beside 1                     3  2 on 1
//   4  2 on 1; 3 on 1 beside 2        5  2 on 1; 3 on 1 behind 2
//   6  2 on 1; 3 on 2                 7  2 beside 1; 3 on 2
//   8  2 beside 1; 3 beside 2         9  2 beside 1; 3 behind 2
//   10..12  a column of 4 on 1, and beside the column: 3 on 2 (10), 3 behind 2 (11), 3 beside 2 (12)
class CWallPattern
{
public:
    // Type, then the five fields of each of the four slots.
    static constexpr std::size_t kMinArchiveBytes = 72;

    CWallPattern() = default;
    // Inline: the generators build one for every candidate they keep, deep in their loops.
    CWallPattern(const CWallBlock& b1, std::int32_t patternType) : blocks{b1, {}, {}, {}}, type(patternType) {}
    CWallPattern(const CWallBlock& b1, const CWallBlock& b2, std::int32_t patternType)
        : blocks{b1, b2, {}, {}}, type(patternType)
    {
    }
    CWallPattern(const CWallBlock& b1, const CWallBlock& b2, const CWallBlock& b3, std::int32_t patternType)
        : blocks{b1, b2, b3, {}}, type(patternType)
    {
    }
    CWallPattern(const CWallBlock& b1, const CWallBlock& b2, const CWallBlock& b3, const CWallBlock& b4,
                 std::int32_t patternType)
        : blocks{b1, b2, b3, b4}, type(patternType)
    {
    }

    // Slots the type uses: 1, 2, 3 or 4; 0 for type 0 or an unknown type.
    int GetSlotCount() const;

    // Sum of the used slots' volumes, slot 1 first; 0 for no wall.
    double GetLoadedVolume(const CGoodsQtyArray& goods) const;
    // How far the wall reaches from the space's origin; 0 for no wall.
    double GetExtentX(const CGoodsQtyArray& goods) const;
    double GetExtentY(const CGoodsQtyArray& goods) const;
    double GetExtentZ(const CGoodsQtyArray& goods) const;

    // Type (4 bytes), then goodsIndex, nx, ny, nz (4 bytes each) and orient (1 byte) of the four
    // slots, empty slots included: 72 bytes.
    void Serialize(CArchive& ar);

    // Appends the wall's blocks, standing at the space's origin, and then its residual free spaces.
    // Only appends; an unknown type appends nothing.
    void Materialize(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                     const CPlacement& space) const;

    bool operator==(const CWallPattern&) const = default;

    CWallBlock blocks[4];
    std::int32_t type = 0;

private:
    // One per type, each defined with its generator.
    void MaterializeWallType1(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType2(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType3(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType4(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType5(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType6(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType7(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType8(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType9(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                              const CPlacement& space) const;
    void MaterializeWallType10(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                               const CPlacement& space) const;
    void MaterializeWallType11(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                               const CPlacement& space) const;
    void MaterializeWallType12(CPlacedBlockArray& blocks, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                               const CPlacement& space) const;
};
