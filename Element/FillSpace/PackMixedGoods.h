#pragma once

#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// Loads one container with goods lines in space order: the lines of the highest space order form
// the current group, the free space of smallest x is filled from the group by the wall search, and
// a lower space order starts only when every box of the group is placed. A one-line list is also
// loaded as single goods from ComputeLevel 3, and that load is kept when it places more boxes
// without passing the line's count.
//
// The goods list is read only; the loop works on LoadingLines of it. Both outputs are replaced by
// the placed blocks (in placement order) and the free spaces left. Returns 1; the caller learns
// what was loaded by counting the blocks' boxes.
int PackMixedGoods(const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks,
                   CPlacementArray& spaces, const CAlgoSettings& settings);

// The lines as the engine loads them: lines without boxes dropped (they would keep their group
// from ever emptying), and lines of the same goods and space order merged into the first of them
// with the counts summed (held at 2^32 - 1), so that every goods appears once in a group.
CGoodsQtyArray LoadingLines(const CGoodsQtyArray& goods);
