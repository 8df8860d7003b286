#pragma once

#include <cstdint>
#include <vector>

#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// A part of a block whose boxes are all inside the zones or all outside.
struct CZonePart
{
    CPlacedBlock block;
    bool inZone = false;
    // Indices, in the whole block, of the part's first box along x, y and z.
    std::uint32_t firstX = 0;
    std::uint32_t firstY = 0;
    std::uint32_t firstZ = 0;
};

// Cuts the block at the planes of two zones into parts, each wholly inside or wholly outside
// them: a box is inside when it, as a single box at its own position, intersects either zone.
// Work and parts depend on the zones only, never on the block's box count; for two zones that
// share their x and z extent (the corner-fitting zones) there are at most 13 parts.
std::vector<CZonePart> SplitAtZones(const CPlacedBlock& block, const CPlacement& first, const CPlacement& second);
