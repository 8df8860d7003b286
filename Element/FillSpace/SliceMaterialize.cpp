#include <cstdint>
#include <memory>

#include "Element/FillSpace/SliceCandidate.h"
#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

namespace
{
constexpr int kMaxSubBlocks = 4;

// The blocks of one slice as made, empty ones included (their extents still place the others).
struct SliceBlocks
{
    CPlacedBlock made[kMaxSubBlocks];  // by sub-block number - 1
    bool present[kMaxSubBlocks] = {};
};

CPoint3D Offset(const CPoint3D& p0, double dx, double dy, double dz)
{
    return CPoint3D(p0.x + dx, p0.y + dy, p0.z + dz);
}

// The room above each sub-block up to the slice space's top, for the sub-blocks that no other
// sub-block stands in. A room above a sub-block that carries another one is not offered: it would
// reach into that block or float beside it. Each room carries its own sub-block's support class.
void AppendColumnsAbove(const SliceBlocks& blocks, const CPlacement& sliceSpace, CPlacementArray& spaces)
{
    const double spaceTop = sliceSpace.origin.z + sliceSpace.H;
    for (int k = 0; k < kMaxSubBlocks; ++k)
    {
        if (!blocks.present[k])
            continue;
        const CPlacedBlock& below = blocks.made[k];
        const CPlacement column(below.GetLoadSizeX(), below.GetLoadSizeY(), spaceTop - below.GetLoadFarZ(),
                                below.position.x, below.position.y, below.GetLoadFarZ(),
                                below.GetSupportStackClass());
        bool cut = false;
        for (int j = 0; j < kMaxSubBlocks && !cut; ++j)
            cut = j != k && blocks.present[j] && blocks.made[j].Intersects(column);
        if (!cut)
            spaces.AddNonEmpty(column);
    }
}
}  // namespace

void CSliceCandidate::Materialize(const CBoxData& goods, const CPlacement& sliceSpace, CPlacedBlockArray& blocksOut,
                                  CPlacementArray& spacesOut) const
{
    const bool known = (type >= 1 && type <= 9) || type == 12;
    if (!known)
        return;  // 0, 10, 11 and the rest have no layout: nothing to place

    // One record for every block of the slice.
    const auto shared = std::make_shared<const CBoxData>(goods);
    const CPoint3D& p0 = sliceSpace.origin;
    SliceBlocks made;

    // Makes sub-block k (1-based) at p0 + offset and appends it; a block without boxes is dropped
    // by the append but its (zero) extents still serve the positions of the others.
    auto make = [&](int k, double dx, double dy, double dz) {
        const CSliceBlock& sub = blocks[k - 1];
        CPlacedBlock& block = made.made[k - 1];
        block.Create(shared, sub.orient, sub.nx, sub.ny, sub.nz, Offset(p0, dx, dy, dz));
        made.present[k - 1] = blocksOut.Add(block) >= 0;
    };
    auto X = [&](int k) { return made.made[k - 1].GetLoadSizeX(); };
    auto Y = [&](int k) { return made.made[k - 1].GetLoadSizeY(); };
    auto Z = [&](int k) { return made.made[k - 1].GetLoadSizeZ(); };

    switch (type)
    {
    case 1:
        make(1, 0, 0, 0);
        break;
    case 2:
        make(1, 0, 0, 0);
        make(2, 0, 0, Z(1));
        break;
    case 3:
        make(1, 0, 0, 0);
        make(2, X(1), 0, 0);
        break;
    case 4:
        make(1, 0, 0, 0);
        make(2, 0, 0, Z(1));
        make(3, X(2), 0, Z(1));
        break;
    case 5:
        make(1, 0, 0, 0);
        make(2, 0, 0, Z(1));
        make(3, 0, Y(2), Z(1));
        break;
    case 6:
        make(1, 0, 0, 0);
        make(2, 0, 0, Z(1));
        make(3, 0, 0, Z(1) + Z(2));
        break;
    case 7:
        make(1, 0, 0, 0);
        make(2, X(1), 0, 0);
        make(3, X(1) + X(2), 0, 0);
        break;
    case 8:
        make(1, 0, 0, 0);
        make(2, X(1), 0, 0);
        make(3, X(1), Y(2), 0);
        break;
    case 9:
        make(1, 0, 0, 0);
        make(2, X(1), 0, 0);
        make(3, X(1), 0, Z(2));
        break;
    case 12:
        make(1, 0, 0, 0);
        make(2, 0, 0, Z(1));
        make(4, X(1), 0, 0);
        make(3, X(1) > X(2) ? X(1) : X(2), 0, Z(4));
        break;
    }

    CPlacement front;
    CPlacement side;
    CPlacement top;
    switch (type)
    {
    case 1:
        SplitSpaceAroundBlock(sliceSpace, made.made[0], front, side, top);
        spacesOut.AddNonEmpty(side);
        spacesOut.AddNonEmpty(top);
        break;
    case 2:
    {
        CPlacementArray pieces;
        AddSpacesAroundTwoBlocks(sliceSpace, made.made[0], made.made[1], pieces);
        spacesOut.AddAllNonEmpty(pieces);
        break;
    }
    case 3:
    {
        CPlacement front2;
        CPlacement side2;
        CPlacement top2;
        SplitSpaceAroundBlock(sliceSpace, made.made[0], front, side, top);
        SplitSpaceAroundBlock(front, made.made[1], front2, side2, top2);
        spacesOut.AddNonEmpty(top);
        spacesOut.AddNonEmpty(side);
        spacesOut.AddNonEmpty(top2);
        spacesOut.AddNonEmpty(side2);
        break;
    }
    default:
    {
        // Types 4 to 9 and 12: the slice as one region; nothing is cut between its sub-blocks.
        CPlacement region;
        region.Set(GetExtentX(goods), GetExtentY(goods), GetExtentZ(goods), p0, sliceSpace.floorClass);
        SplitSpaceAroundRegion(sliceSpace, region, front, side, top);
        spacesOut.AddNonEmpty(side);
        // The region's top would float over the gaps between the sub-blocks and say nothing of
        // what it stands on: offer the rooms above the topmost sub-blocks instead.
        if (type != 12)
            AppendColumnsAbove(made, sliceSpace, spacesOut);
        break;
    }
    }
}
