#pragma once

#include <cstdint>

#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/GoodsSet.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// Loads one container with as many whole sets as fit. From the volumes it estimates the most sets
// m that could fit, then bisects over 1 .. m: each trial expands a number of sets into cartons and
// loads them with PackMixedGoods, and counts only when every carton is placed. The outputs get the
// load of the largest count that succeeded, or end empty when none did. Returns 1.
//
// Two cases return 0 instead: a set without members (the outputs are left as they were), and a
// set of one member with 1 piece per set, which is loaded as that goods alone (PackSingleGoods).
//
// A set that can never be loaded whole places nothing: no base member, a base amount below 1, a
// negative amount, a member whose LOAD sizes are not all positive and finite, no volume, or a
// volume so small that the container would hold 2^31 sets or more.
int PackGoodsSet(const CGoodsSet& set, const CContainerData& container, CPlacedBlockArray& blocks,
                 CPlacementArray& spaces, const CAlgoSettings& settings);

// How many set trials PackGoodsSet has run on the calling thread (for measurements).
std::uint64_t GoodsSetTrialCount();

// The estimate m: the container's inner volume over the volume of one set, truncated, and held
// low enough that the cartons of m sets still fit 32-bit counts; 0 for a set that is refused (see
// above) or a container without volume.
std::int32_t EstimateMaxSets(const CGoodsSet& set, const CContainerData& container);
