#pragma once

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"

class CIniFile;
class CPackingEngine;

// The single-goods computations: every container loaded on its own with as much of the goods, or
// as many whole sets, as fit; one result per container, in their order, appended to results.

// Settings: ComputeLevel and MaxBlockSingleBox from [Algorithm] of config. Returns 1.
int ComputeSBMCGoods(const CBoxData& goods, const CContainerArray& containers, CResultArray& results,
                     CIniFile& config, CPackingEngine& engine);

// A set without members gives no result and 0. A set of one member at 1 piece per set is that
// goods alone (ComputeSBMCGoods). Otherwise ComputeLevel from config, no block limit; returns 1.
int ComputeSBMCSet(const CGoodsSet& set, const CContainerArray& containers, CResultArray& results,
                   CIniFile& config, CPackingEngine& engine);
