#pragma once

#include <cstdint>

#include "Element/ContainerLimit.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"

// Cheapest mixes of container types, each a one-row integer program with one whole-number column
// per type: minimise the sum of COST x count, each count between 0 and its type's limit (-1: up
// to 100000; any other negative limit: none of that type).
//
// Both append to out on success and empty out on failure (no optimum, bad numbers, no types).
// A COST that is negative or not finite fails the whole program: a negative price would make the
// cheapest mix the largest one.

// The type volumes (inner REAL sizes, in cubic decimetres) must together reach
// goodsVolume / fillRatio. On success out receives, in type order, a copy of every type used
// with its countLimit replaced by the number of containers of that type. A fill ratio that is
// not positive, or a goods volume that is negative or not finite, fails.
void SolveContainerMixByVolumeLP(double goodsVolume, double fillRatio, const CContainerLimitArray& types,
                                 CContainerLimitArray& out);

// Full load i is a container of type i filled with one goods; limits[i] is that type's limit.
// The full loads' box counts must together reach quantity. On success out receives, type by type
// in order, as many copies of full load i as the solution takes. A load without boxes is never
// taken. Lists of different lengths and a negative quantity fail.
void SolveContainerMixByCapacityLP(std::int32_t quantity, const CResultArray& fullLoads,
                                   const CIntegerArray& limits, CResultArray& out);
