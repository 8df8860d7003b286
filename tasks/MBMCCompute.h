#pragma once

#include <cstdint>

#include "Element/ContainerLimit.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/GoodsQty.h"
#include "Element/LoadResult.h"

class CIniFile;
class CPackingEngine;

// The many-goods computation: loaded containers that take all the goods at a low freight cost.
// One goods type is planned from whole-container capacities; several are loaded container by
// container inside a volume mix whose fill target is lowered until everything fits. Settings
// come from [Algorithm] of config. results is replaced. Returns 1 when every box was placed
// (always on the one-goods path), else 0.
int ComputeMBMC(const CGoodsQtyArray& goods, const CContainerLimitArray& types, CResultArray& results,
                CIniFile& config, CPackingEngine& engine);

// The one-goods path: full plans per type, the cheapest count of each by capacity, the last
// container loaded with what the full ones leave. results is replaced. When no count of the
// types can hold the quantity, the types are filled in order of cost per box, each up to its
// limit, until the quantity is reached or no type is left.
void ComputeMBMCSingle(const CGoodsQty& goods, std::uint32_t quantity, const CContainerLimitArray& types,
                       CResultArray& results, const CAlgoSettings& settings, CPackingEngine& engine);

// The first fill target of the volume mix and how much each retry lowers it, by ComputeLevel;
// both 0 for a level outside 1 to 5.
double GetFillTarget(const CAlgoSettings& settings);
double GetFillStep(const CAlgoSettings& settings);

// Real volume of the goods over the container's volume; 0 for a container without volume.
double GetResultVolumeRatio(const CLoadResult& result);
