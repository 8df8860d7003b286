#pragma once

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/Orientation.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// Guillotine cuts of a free space around blocks put at its corner. The pieces are axis-aligned
// boxes; with the blocks they fill the space exactly and none overlaps another. A piece that
// stands on a block carries the block's support class, every other piece the space's own floor
// class. Operations that append go through CPlacementArray::AddNonEmpty (pieces without volume
// are dropped); output records are filled as computed and may hold sizes of 0 or less.
//
// Below, a block's extents X, Y, Z are its LOAD extents along x, y and z.

// The whole inside of the container: origin 0, the inner sizes, floor class 0.
CPlacement SpaceFromContainer(const CContainerData& container);

// The block stands at the space's origin.
//   front: beyond the block along x, full width and height;
//   side:  beside the block along y, over the block's depth, full height;
//   top:   the column above the block, with the block's support class.
void SplitSpaceAroundBlock(const CPlacement& space, const CPlacedBlock& block, CPlacement& front,
                           CPlacement& side, CPlacement& top);

// The same cut around a region standing at the space's origin. The top's floor class is left as
// the caller's record held it: the caller classes it by what it puts into the region.
void SplitSpaceAroundRegion(const CPlacement& space, const CPlacement& region, CPlacement& front,
                            CPlacement& side, CPlacement& top);

// Block 1 at the space's origin, block 2 beside it at (x, y + Y1, z); block 2 must be no deeper
// than block 1 (asserted). Appends front, the gap in front of block 2, the side beyond both,
// above block 1, above block 2.
void SplitSpaceAroundBlocksSideBySide(const CPlacement& space, const CPlacedBlock& block1,
                                      const CPlacedBlock& block2, CPlacementArray& spaces);

// Block 1 at the space's origin, block 2 right in front of it at (x + X1, y, z). Appends side 1,
// top 1, front 2, side 2, top 2.
void SplitSpaceAroundBlocksInLine(const CPlacement& space, const CPlacedBlock& block1,
                                  const CPlacedBlock& block2, CPlacementArray& spaces);

// Block 1 at the space's origin, block 2 on top of it at (x, y, z + Z1). Fills front, side and
// the top above block 2, and appends the pieces between and under the blocks.
void SplitSpaceAroundTwoBlocks(const CPlacement& space, const CPlacedBlock& block1, const CPlacedBlock& block2,
                               CPlacement& front, CPlacement& side, CPlacement& top, CPlacementArray& spaces);

// SplitSpaceAroundTwoBlocks, then appends its front, side and top after the pieces it appended.
void AddSpacesAroundTwoBlocks(const CPlacement& space, const CPlacedBlock& block1, const CPlacedBlock& block2,
                              CPlacementArray& spaces);

// Orders the list by origin x, ascending, by pairwise exchanges: each position is compared with
// every later one and the two are exchanged when the earlier x is strictly greater. Which of
// equal-x spaces ends first is part of the behaviour (the engine fills the first space).
void SortSpacesByX(CPlacementArray& spaces);

// Index of the space of largest volume (the first among equals), or -1 when the list is empty or
// no space has a positive volume.
int FindLargestSpace(const CPlacementArray& spaces);

// Whether the goods may stand on the space's floor (its stack class against the floor class).
bool IsStackAllowed(const CBoxData& goods, const CPlacement& space, const CStackTable* table = nullptr);
