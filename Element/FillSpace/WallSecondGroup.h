#pragma once
// Blocks 2 and 3 as the walls place them beside what stands first: block 1 as high as it may stand
// (types 7, 8, 9) or the column of blocks 1 and 4 (types 10, 11, 12).

#include "Element/FillSpace/WallPattern.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

namespace wall
{
// Where block 3 stands against block 2: on it, behind it along x, or beside it across.
enum class SecondGroup
{
    Stacked,
    InLine,
    SideBySide,
};

// Blocks 2 and 3 of the wall with block 2's corner at `corner`.
void MakeSecondGroup(const CWallPattern& wall, SecondGroup shape, const CGoodsQtyArray& goods, const CPoint3D& corner,
                     CPlacedBlock& block2, CPlacedBlock& block3);

// The pieces of `side` around blocks 2 and 3, appended in the order the shape cuts them.
void AddSpacesAroundSecondGroup(SecondGroup shape, const CPlacement& side, const CPlacedBlock& block2,
                                const CPlacedBlock& block3, CPlacementArray& spaces);

// Types 7, 8 and 9: block 1 at the space's origin, blocks 2 and 3 beside it; then block 1's front
// and top pieces, and the pieces of its side around blocks 2 and 3.
void MaterializeBesideBlock1(const CWallPattern& wall, SecondGroup shape, CPlacedBlockArray& out,
                             CPlacementArray& spaces, const CGoodsQtyArray& goods, const CPlacement& space);
}  // namespace wall
