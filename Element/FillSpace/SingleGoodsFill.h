#pragma once

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/SliceCandidate.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// The slice method for one goods type in one free space: an integer program picks at most one
// slice per orientation so that their widths fit the space and the box count is largest; the
// chosen slices then stand side by side across the space.

// Chooses the slices. bestSoFar > 0 demands at least that many boxes; maxBlockCount (not -1)
// bounds the sub-blocks of all chosen slices together. Returns 1 with chosen replaced by the
// chosen candidates in candidate order, or 0 (no model, no optimum) with chosen untouched.
int SelectSlicesLP(CSliceCandidateArray& chosen, const CBoxData& goods, const CPlacement& space, double bestSoFar,
                   int maxBlockCount, const CAlgoSettings& settings);

// Orders slices deepest first by pairwise exchanges (not a stable order among equal depths).
void OrderSlicesByDepth(CSliceCandidateArray& slices, const CBoxData& goods);

// Places the slices, in the given order, side by side from the space's origin across its width;
// each gets its own strip of the space (the last one the rest of the width). Appends their
// blocks and, above ComputeLevel 3, their residual spaces.
void PlaceSlices(const CBoxData& goods, const CSliceCandidateArray& chosen, const CPlacement& space,
                 CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings);

// SelectSlicesLP with the settings' MaxBlockSingleBox; on success orders and places the slices
// into the two lists (appended). Returns the selection's result; on 0 the lists are untouched.
int FillSpaceWithSlices(const CPlacement& space, const CBoxData& goods, CPlacedBlockArray& blocks,
                        CPlacementArray& spaces, double bestSoFar, const CAlgoSettings& settings);

// Loads as many boxes of the goods as the slice method puts into the space; above ComputeLevel 3
// the space turned about the vertical is tried too and the better plan kept. Returns 0 and leaves
// the outputs untouched when the space cannot take the goods (sizes not positive and finite, a
// side shorter than the goods' shortest, a floor the goods may not stand on, less than one box or
// more than 2^31 - 1 boxes by volume); otherwise 1 with both outputs replaced by the plan.
// The container is not read.
int PackSingleGoodsInSpace(const CPlacement& space, const CBoxData& goods, const CContainerData& container,
                           CPlacedBlockArray& blocks, CPlacementArray& spaces, const CAlgoSettings& settings);
