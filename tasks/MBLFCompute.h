#pragma once

#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"
#include "Element/TaskGoods.h"

class CIniFile;
class CPackingEngine;

// The open-quantity computation: every container type on its own takes the fixed lines and then
// as many units of the open lines as fit. ComputeLevel from [Algorithm] of config, no block
// limit; the count limits are not used. results is replaced by one result per type. Returns 0.
int ComputeMBLF(const CTaskGoodsArray& lines, const COpenFlagArray& flags, const CContainerLimitArray& types,
                CResultArray& results, CIniFile& config, CPackingEngine& engine);

// One container type: the fixed lines, then the open ones by an estimate from the free volume,
// line by line, bisecting the quantity of the first line that does not fit. A line without a
// flag counts as fixed. Fills result's container, blocks and free spaces. Returns 0.
int FillContainerMBLF(const CTaskGoodsArray& lines, const COpenFlagArray& flags, const CContainerData& container,
                      CLoadResult& result, const CAlgoSettings& settings, CPackingEngine& engine);

// Loads the lines into the container; when not everything fits, the goods lines come first and
// the sets are added in whole sets only. Fills out's container, blocks and free spaces. Returns 0.
int PackTaskLines(const CTaskGoodsArray& lines, const CContainerData& container, CLoadResult& out,
                  const CAlgoSettings& settings, CPackingEngine& engine);
