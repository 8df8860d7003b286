/*
 * Builds the blocks of walls whose blocks 2 and 3 stand beside block 1, and cuts the space left
 * around them into free pieces. MakeSecondGroup places the pair from a corner,
 * AddSpacesAroundSecondGroup picks the matching split of the side piece, and
 * MaterializeBesideBlock1 chains both after block 1.
 */
#include "Element/FillSpace/WallSecondGroup.h"

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallTypeSupport.h"

namespace wall
{
void MakeSecondGroup(const CWallPattern& wall, SecondGroup shape, const CGoodsQtyArray& goods, const CPoint3D& corner,
                     CPlacedBlock& block2, CPlacedBlock& block3)
{
    const CWallBlock& slot2 = wall.blocks[1];
    block2 = MakeBlock(slot2, goods, corner.x, corner.y, corner.z);
    CPoint3D at3 = corner;
    // Block 3 moves from block 2's corner along one axis only, by block 2's extent there; e.g.
    // Stacked with block 2 1.2 high at z 0 puts block 3 at z 1.2.
    if (shape == SecondGroup::Stacked)
        at3.z = corner.z + slot2.GetExtentZ(goods);
    else if (shape == SecondGroup::InLine)
        at3.x = corner.x + slot2.GetExtentX(goods);
    else
        at3.y = corner.y + slot2.GetExtentY(goods);
    block3 = MakeBlock(wall.blocks[2], goods, at3.x, at3.y, at3.z);
}

void AddSpacesAroundSecondGroup(SecondGroup shape, const CPlacement& side, const CPlacedBlock& block2,
                                const CPlacedBlock& block3, CPlacementArray& spaces)
{
    // The split must match the shape MakeSecondGroup used, or the pieces would overlap blocks 2
    // and 3.
    if (shape == SecondGroup::Stacked)
        AddSpacesAroundTwoBlocks(side, block2, block3, spaces);
    else if (shape == SecondGroup::InLine)
        SplitSpaceAroundBlocksInLine(side, block2, block3, spaces);
    else
        SplitSpaceAroundBlocksSideBySide(side, block2, block3, spaces);
}

void MaterializeBesideBlock1(const CWallPattern& wall, SecondGroup shape, CPlacedBlockArray& out,
                             CPlacementArray& spaces, const CGoodsQtyArray& goods, const CPlacement& space)
{
    const CPoint3D& p = space.origin;
    const CPlacedBlock b1 = MakeBlock(wall.blocks[0], goods, p.x, p.y, p.z);
    CPlacedBlock b2;
    CPlacedBlock b3;
    // Block 2's corner is the origin moved across y by block 1's width, so the pair begins where
    // block 1 ends.
    MakeSecondGroup(wall, shape, goods, CPoint3D(p.x, p.y + wall.blocks[0].GetExtentY(goods), p.z), b2, b3);
    out.Add(b1);
    out.Add(b2);
    out.Add(b3);
    CPlacement front;
    CPlacement side;
    CPlacement top;
    // Only the side piece is cut further, so its pieces are appended after block 1's front and top
    // pieces.
    SplitSpaceAroundBlock(space, b1, front, side, top);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(top);
    AddSpacesAroundSecondGroup(shape, side, b2, b3, spaces);
}
}  // namespace wall
