#pragma once

#include "Element/ContainerData.h"
#include "Element/GoodsQty.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"
#include "Element/TaskGoods.h"

class CIniFile;
class CPackingEngine;

// The goods of the volume-ratio task, one entry per goods line or set member (count 1, the
// line's space order), and the share of each: a line's ratio, split among a set's members by
// amount x carton LOAD volume. Lines of another kind add nothing; a line without a ratio has 0.
void BuildVolRatioGoods(const CTaskGoodsArray& lines, const CRatioArray& lineRatios, CGoodsQtyArray& goods,
                        CRatioArray& ratios);

// Every container loaded on its own with goods in proportion to the ratios: each goods' count is
// its share of the container's volume over its carton's LOAD volume. A ratio that is negative
// or not a number counts as 0; counts that are not finite or not positive are 0. ComputeLevel
// from [Algorithm] of config, no block limit. One result per container appended; returns 1.
int ComputeVolRatio(const CGoodsQtyArray& goods, const CRatioArray& ratios, const CContainerArray& containers,
                    CResultArray& results, CIniFile& config, CPackingEngine& engine);
