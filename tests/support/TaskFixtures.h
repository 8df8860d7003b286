#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"
#include "support/FileBytesFixtures.h"
#include "support/PlanFixtures.h"  // MakeGoods
#include "support/TaskLineFixtures.h"
#include "support/TempFolder.h"

// Records with every stored field set to something other than its default, Chinese texts
// included, so a field that is lost or swapped shows (MakeGoods gives plain goods for plans).
CBoxData MakeFullGoods(const std::string& name, double l, double w, double h);
CContainerData MakeContainer(const std::string& name, double l, double w, double h);
CGoodsSet MakeSet(const std::string& name, const std::vector<std::pair<CBoxData, std::int32_t>>& members);
CContainerLimit Limit(const CContainerData& container, std::int32_t countLimit);
CPlacedBlock Block(const CBoxData& goods, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, double x, double y,
                   double z);
// A loaded container with the given blocks and two free spaces.
CLoadResult MakeResult(const CContainerData& container, const std::vector<CPlacedBlock>& blocks);

// Field-by-field comparisons of what a task file stores.
void ExpectSameSet(const CGoodsSet& expected, const CGoodsSet& actual);
void ExpectSameLines(const CTaskGoodsArray& expected, const CTaskGoodsArray& actual);
void ExpectSameContainers(const CContainerArray& expected, const CContainerArray& actual);
void ExpectSameLimits(const CContainerLimitArray& expected, const CContainerLimitArray& actual);
void ExpectSameResults(const CResultArray& expected, const CResultArray& actual);
