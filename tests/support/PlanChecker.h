#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/ContainerData.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// An independent check of a packing result. It shares no code with the engine's geometry: every
// rule is recomputed here from the records' raw fields, so an engine fault cannot hide itself.
//
// Rules (lengths compared with a tolerance of 1e-3 mm):
//  - blocks: counts at least 1; an allowed orientation; counts within that orientation's
//    MAX_PLACE_DEEP / HORZ / VERT (a stored 0 means no limit, a negative limit allows nothing);
//    finite position, inside the bound; no two blocks overlap;
//  - stacking: a block on the bound's floor needs a stack class at least the floor class; a
//    block above it rests on blocks whose top face is at its bottom, every one of which must
//    carry it by stack class; every carton of its bottom layer is supported along x and y at
//    least by its size less its overhang allowance (checked as one supported rectangle inside
//    the carton's footprint); a block more than one carton high must be able to carry its own
//    goods in its orientation;
//  - free spaces: positive finite sizes, inside the bound, overlapping no block and no other
//    space; a space on the bound's floor carries the floor class, a space above it must stand
//    fully on block tops at its floor height and carry the highest support class among them.
//
// Each violation is one readable line naming the block or space by index.
std::vector<std::string> CheckPlan(const CContainerData& container, const CPlacedBlockArray& blocks,
                                   const CPlacementArray& spaces);

// The same rules inside a bound: the free space that was filled, with its floor class.
std::vector<std::string> CheckPlanInSpace(const CPlacement& bound, const CPlacedBlockArray& blocks,
                                          const CPlacementArray& spaces);

// For EXPECT_TRUE / ASSERT_TRUE: fails with every violation listed.
::testing::AssertionResult PlanIsValid(const CContainerData& container, const CPlacedBlockArray& blocks,
                                       const CPlacementArray& spaces);
::testing::AssertionResult PlanIsValidInSpace(const CPlacement& bound, const CPlacedBlockArray& blocks,
                                              const CPlacementArray& spaces);
