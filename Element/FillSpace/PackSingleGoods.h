#pragma once

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// Loads as many boxes of one goods type as fit into an empty container (no quantity is read).
// Both outputs are replaced by the result; when the container cannot take the goods (bad sizes,
// too small, more boxes than 32-bit counts hold) both end empty. Returns 1.
int PackSingleGoods(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                    CPlacementArray& spaces, const CAlgoSettings& settings);

// The same, but a container that cannot take the goods returns 0 and leaves both outputs as they
// were; otherwise 1 with both outputs replaced.
int PackSingleGoodsWrapper(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                           CPlacementArray& spaces, const CAlgoSettings& settings);
