#pragma once

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

class CGoodsQtyArray;

// Exchanges of the x and y axes, so that a packer can build across a space instead of along it:
// turn copies of the inputs, pack, turn the results back. Every operation works in place and is
// its own inverse. Orientations pair as A-B, C-D, E-F (the same goods dimension moves between x
// and y); sizes, support fractions, floor classes and everything along z stay.

// Exchanges MAX_PLACE_DEEP and MAX_PLACE_HORZ.
void SwapOrientLimitsXY(CBoxOrient& rule);

// Exchanges the whole rules of A and B, C and D, E and F, then the x and y limits of all six.
void SwapGoodsXY(CBoxData& goods);

// Exchanges nx and ny and the position's x and y, pairs the orientation code, and gives the
// block a swapped copy of its goods.
void SwapBlockXY(CPlacedBlock& block);

// Exchanges the origin's x and y, and L and W.
void SwapSpaceXY(CPlacement& space);

// Exchanges REAL_L and REAL_W.
void SwapContainerXY(CContainerData& container);

// The single-record operation on every element, in order. Blocks that shared one goods record
// share one swapped record afterwards.
void SwapBlocksXY(CPlacedBlockArray& blocks);
void SwapGoodsListXY(CGoodsQtyArray& goodsList);
void SwapSpacesXY(CPlacementArray& spaces);
