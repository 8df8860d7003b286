#pragma once

#include <cstdint>

#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/Plan.h"
#include "Element/FillSpace/WallEvaluator.h"
#include "Element/GoodsQty.h"
#include "Element/Orientation.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// Filling one free space with walls, one behind the other from the space's low-x end. The first
// wall is proposed in several ways (the walls the level's evaluators keep), each becoming a
// partial plan; at ComputeLevel 4 and 5 every plan also looks one wall further into its largest
// free piece. Every plan is then completed greedily and the one loading the most volume wins
// (then the one reaching less far along x, then the one with fewer blocks, then the earlier).

// Figures of one search, for measurements.
struct CWallSearchStats
{
    std::uint64_t chooserCalls = 0;   // BestWallPattern calls, on every thread
    std::int32_t plansCompleted = 0;  // plans handed to the greedy completion
};

struct CWallSearchOptions
{
    // Threads that complete plans side by side: 0 uses every core, 1 only the calling thread. The
    // result does not depend on it.
    int threads = 0;
    CWallSearchStats* stats = nullptr;  // filled when given
};

// Fills the space with the goods (read only). When some plan loads a positive volume, blocks and
// spaces are replaced by the winning plan's blocks and free spaces; otherwise they are left as they
// were. Nothing is placed at a ComputeLevel outside 1 to 5. Returns 1.
int FillSpaceWithWalls(const CPlacement& space, const CContainerData& container, const CGoodsQtyArray& goods,
                       CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings);
int FillSpaceWithWalls(const CPlacement& space, const CContainerData& container, const CGoodsQtyArray& goods,
                       CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                       const CWallSearchOptions& options);

// The index of the plan that loads the most volume; among equal volumes the one whose blocks reach
// less far along x, then the one with fewer blocks, then the earlier. -1 when no plan loads a
// positive volume.
int FindWinningPlan(const CPlanArray& plans);

// Appends one child of the parent per wall that each evaluator keeps (evaluators in list order,
// walls best first): the wall materialised in the space, its boxes taken off the parent's remaining
// goods, its blocks and residual spaces after the parent's. A wall of type 0 gives a copy of the
// parent.
void BranchPlans(CPlanArray& children, const CWallEvaluatorList& evaluators, const CPlan& parent,
                 const CPlacement& space);

// Offers every candidate wall of the space (depth factor 0.8) to every evaluator, in list order.
// Returns 1.
int OfferWallCandidates(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                        CWallEvaluatorList& evaluators, const CAlgoSettings& settings,
                        const CStackTable* table = nullptr);

// The greedy step: the best single wall (with the turned retry); for exactly one goods line, from
// ComputeLevel 3, the slice method competes and wins when it loads strictly more volume without
// exceeding the line's count. Replaces the outputs with the result. Returns 1.
int FillOneSpace(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                 CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                 const CStackTable* table = nullptr);

// The best single wall, and in a short space also the best single wall of the space turned about
// the vertical (taken when it loads strictly more). Replaces the outputs with the result. Returns 1.
int FillOneSpaceWithWalls(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                          CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                          const CStackTable* table = nullptr);

// Whether the turned retry runs: the space is shorter than 0.2 (level 3), 0.5 (level 4) or 0.8
// (level 5) times the container's length; never at levels 1 and 2.
bool NeedsTurnedTry(const CPlacement& space, const CContainerData& container, const CAlgoSettings& settings);

// Appends the blocks and residual spaces of the candidate wall of the largest loaded volume (the
// later one among equals), enumerated with the level's depth factor; nothing when none is found.
// Returns 1.
int BestSingleWall(const CPlacement& space, const CGoodsQtyArray& goods, const CContainerData& container,
                   CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings,
                   const CStackTable* table = nullptr);

// 0.8, 0.7, 0.6, 0.5 and 0.1 at levels 1 to 5: how far below the best volume found so far the
// shallowest depth tried may go.
double DepthFactorForLevel(const CAlgoSettings& settings);
