/*
 * Cuts a free space into axis-aligned guillotine pieces around one or two blocks placed at its
 * corner, reading each block's LOAD sizes and far faces. Pieces that stand on a block take that
 * block's support stack class; all other pieces keep the space's floor class. Functions that
 * append pass each piece through AddNonEmpty, so pieces without volume vanish, while the
 * front/side/top out-parameters are written even when a size is zero or negative. The last helpers
 * order spaces by x, pick the largest one, and check whether goods may stand on a space's floor.
 */
#include "Element/FillSpace/SpaceGeometry.h"

#include <cassert>
#include <cstdint>

// Sums are written in the order the cut is defined (origin plus first extent plus second), so
// that spaces meeting at a face compare equal to the last bit.

CPlacement SpaceFromContainer(const CContainerData& container)
{
    // Floor class 0 marks the container floor; every later cut starts from this record.
    return CPlacement(container.REAL_L, container.REAL_W, container.REAL_H, 0.0, 0.0, 0.0, 0);
}

void SplitSpaceAroundBlock(const CPlacement& space, const CPlacedBlock& block, CPlacement& front,
                           CPlacement& side, CPlacement& top)
{
    const double x = space.origin.x;
    const double y = space.origin.y;
    const double z = space.origin.z;
    const double X = block.GetLoadSizeX();
    const double Y = block.GetLoadSizeY();
    const double Z = block.GetLoadSizeZ();
    // For a 1200x800x1000 space at 0 and a 400x300x500 block: front 800x800x1000 at x 400, side
    // 400x500x1000 at y 300, top 400x300x500 at z 500.
    front = CPlacement(space.L - X, space.W, space.H, block.GetLoadFarX(), y, z, space.floorClass);
    side = CPlacement(X, space.W - Y, space.H, x, block.GetLoadFarY(), z, space.floorClass);
    top = CPlacement(X, Y, space.H - Z, x, y, block.GetLoadFarZ(), block.GetSupportStackClass());
}

void SplitSpaceAroundRegion(const CPlacement& space, const CPlacement& region, CPlacement& front,
                            CPlacement& side, CPlacement& top)
{
    const double x = space.origin.x;
    const double y = space.origin.y;
    const double z = space.origin.z;
    front = CPlacement(space.L - region.L, space.W, space.H, region.origin.x + region.L, y, z, space.floorClass);
    side = CPlacement(region.L, space.W - region.W, space.H, x, region.origin.y + region.W, z, space.floorClass);
    // The top's class stays the caller's: only it knows what fills the region.
    top.origin.Set(x, y, region.origin.z + region.H);
    top.L = region.L;
    top.W = region.W;
    top.H = space.H - region.H;
}

void SplitSpaceAroundBlocksSideBySide(const CPlacement& space, const CPlacedBlock& block1,
                                      const CPlacedBlock& block2, CPlacementArray& spaces)
{
    const double x = space.origin.x;
    const double y = space.origin.y;
    const double z = space.origin.z;
    const double X1 = block1.GetLoadSizeX();
    const double Y1 = block1.GetLoadSizeY();
    const double Z1 = block1.GetLoadSizeZ();
    const double X2 = block2.GetLoadSizeX();
    const double Y2 = block2.GetLoadSizeY();
    const double Z2 = block2.GetLoadSizeZ();
    // A deeper block 2 would reach into the front piece.
    assert(X2 <= X1);
    const std::uint8_t c = space.floorClass;
    // Example: X1 600, Y1 300, X2 400, Y2 200 in a width of 800 gives a gap of 200x200 at x+400,
    // y+300, and a side 600x300 at y+500.
    spaces.AddNonEmpty(CPlacement(space.L - X1, space.W, space.H, x + X1, y, z, c));
    spaces.AddNonEmpty(CPlacement(X1 - X2, Y2, space.H, x + X2, y + Y1, z, c));
    spaces.AddNonEmpty(CPlacement(X1, space.W - Y1 - Y2, space.H, x, y + Y1 + Y2, z, c));
    spaces.AddNonEmpty(CPlacement(X1, Y1, space.H - Z1, x, y, z + Z1, block1.GetSupportStackClass()));
    spaces.AddNonEmpty(CPlacement(X2, Y2, space.H - Z2, x, y + Y1, z + Z2, block2.GetSupportStackClass()));
}

void SplitSpaceAroundBlocksInLine(const CPlacement& space, const CPlacedBlock& block1,
                                  const CPlacedBlock& block2, CPlacementArray& spaces)
{
    CPlacement front;
    CPlacement side;
    CPlacement top;
    // The first split's front is not kept: the rest of the space beyond block 1 replaces it, so
    // the two blocks' spaces do not overlap.
    SplitSpaceAroundBlock(space, block1, front, side, top);
    spaces.AddNonEmpty(side);
    spaces.AddNonEmpty(top);

    const double X1 = block1.GetLoadSizeX();
    // Only x and L change, so rest keeps the full width, height and floor class for block 2's cut.
    CPlacement rest = space;
    rest.origin.x = space.origin.x + X1;
    rest.L = space.L - X1;
    SplitSpaceAroundBlock(rest, block2, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);
    spaces.AddNonEmpty(top);
}

void SplitSpaceAroundTwoBlocks(const CPlacement& space, const CPlacedBlock& block1, const CPlacedBlock& block2,
                               CPlacement& front, CPlacement& side, CPlacement& top, CPlacementArray& spaces)
{
    const double x = space.origin.x;
    const double y = space.origin.y;
    const double z = space.origin.z;
    const double L = space.L;
    const double W = space.W;
    const double H = space.H;
    const double X1 = block1.GetLoadSizeX();
    const double Y1 = block1.GetLoadSizeY();
    const double Z1 = block1.GetLoadSizeZ();
    const double X2 = block2.GetLoadSizeX();
    const double Y2 = block2.GetLoadSizeY();
    const double Z2 = block2.GetLoadSizeZ();
    // Front and side are cut beyond the larger footprint so that neither block reaches into them.
    const double Xm = X1 > X2 ? X1 : X2;
    const double Ym = Y1 > Y2 ? Y1 : Y2;
    const std::uint8_t c = space.floorClass;
    const std::uint8_t c1 = block1.GetSupportStackClass();

    front = CPlacement(L - Xm, W, H, x + Xm, y, z, c);
    side = CPlacement(Xm, W - Ym, H, x, y + Ym, z, c);
    // The top begins above both blocks; its height H - Z1 - Z2 is negative when the stack is
    // taller than the space.
    top = CPlacement(X2, Y2, H - Z1 - Z2, x, y, z + Z1 + Z2, block2.GetSupportStackClass());

    // The four cases cover block 2's footprint against block 1's; a difference of 0 gives a piece
    // that AddNonEmpty drops.
    if (X1 >= X2 && Y1 >= Y2)
    {
        // Block 2 within block 1's footprint: the rest of block 1's top, in front and beside.
        spaces.AddNonEmpty(CPlacement(X1 - X2, Y1, H - Z1, x + X2, y, z + Z1, c1));
        spaces.AddNonEmpty(CPlacement(X2, Y1 - Y2, H - Z1, x, y + Y2, z + Z1, c1));
    }
    else if (X1 < X2 && Y1 >= Y2)
    {
        // Overhang at the front.
        spaces.AddNonEmpty(CPlacement(X2 - X1, Y2, Z1, x + X1, y, z, c));
        // For X1 400, X2 600 and equal Y, this piece has width 0 and only the 200-deep piece under
        // the overhang remains.
        spaces.AddNonEmpty(CPlacement(X2 - X1, Y1 - Y2, H, x + X1, y + Y2, z, c));
        spaces.AddNonEmpty(CPlacement(X1, Y1 - Y2, H - Z1, x, y + Y2, z + Z1, c1));
    }
    else if (X1 >= X2 && Y1 < Y2)
    {
        // Overhang at the side.
        spaces.AddNonEmpty(CPlacement(X1 - X2, Y1, H - Z1, x + X2, y, z + Z1, c1));
        spaces.AddNonEmpty(CPlacement(X1 - X2, Y2 - Y1, H, x + X2, y + Y1, z, c));
        spaces.AddNonEmpty(CPlacement(X2, Y2 - Y1, Z1, x, y + Y1, z, c));
    }
    else
    {
        // Overhang at front and side: only the room under it.
        spaces.AddNonEmpty(CPlacement(X2 - X1, Y2, Z1, x + X1, y, z, c));
        // The second piece is only X1 deep, so it does not overlap the first piece at the front
        // corner.
        spaces.AddNonEmpty(CPlacement(X1, Y2 - Y1, Z1, x, y + Y1, z, c));
    }
}

void AddSpacesAroundTwoBlocks(const CPlacement& space, const CPlacedBlock& block1, const CPlacedBlock& block2,
                              CPlacementArray& spaces)
{
    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundTwoBlocks(space, block1, block2, front, side, top, spaces);
    // The pieces between the blocks come first and front, side, top last; this order matters
    // because SortSpacesByX breaks ties by position.
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(side);
    spaces.AddNonEmpty(top);
}

void SortSpacesByX(CPlacementArray& spaces)
{
    // The exchanges are not stable, so spaces with equal x may change order.
    const int n = spaces.GetSize();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (spaces[i].origin.x > spaces[j].origin.x)
                spaces.Swap(i, j);
}

int FindLargestSpace(const CPlacementArray& spaces)
{
    int best = -1;
    // Starting at 0 with a strict comparison means a space of zero or negative volume is never
    // picked, and among equals the first one wins.
    double bestVolume = 0.0;
    for (int i = 0; i < spaces.GetSize(); ++i)
    {
        const double volume = spaces[i].GetVolume();
        if (volume > bestVolume)
        {
            bestVolume = volume;
            best = i;
        }
    }
    return best;
}

bool IsStackAllowed(const CBoxData& goods, const CPlacement& space, const CStackTable* table)
{
    // Any nonzero result of CanStackOn counts as allowed.
    return CanStackOn(goods.STACK_CLASS, space.floorClass, table) != 0;
}
