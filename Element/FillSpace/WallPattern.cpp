/*
 * Computes the size and loaded volume of a wall of up to four box blocks, and builds it in a free
 * space. Each block reads its box sizes from the goods list through its index and orientation
 * code. A slot with a bad index or orientation counts as zero volume and zero extent. The wall's
 * type decides which slots count and how their extents combine along each axis. Materialize checks
 * every used slot and then calls the builder for the type.
 */
#include "Element/FillSpace/WallPattern.h"

#include <algorithm>

#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

namespace
{
// The goods of a slot, or null for an index outside the list or an orientation code above 5.
const CBoxData* SlotGoods(const CWallBlock& block, const CGoodsQtyArray& goods)
{
    if (block.goodsIndex < 0 || block.goodsIndex >= goods.GetSize() || !IsValidOrientation(block.orient))
        return nullptr;
    return &goods[block.goodsIndex].goods;
}

double Max3(double a, double b, double c)
{
    return std::max(std::max(a, b), c);
}

double Max4(double a, double b, double c, double d)
{
    return std::max(std::max(std::max(a, b), c), d);
}
}  // namespace

double CWallBlock::GetVolume(const CGoodsQtyArray& goods) const
{
    const CBoxData* g = SlotGoods(*this, goods);
    if (g == nullptr)
        return 0.0;
    // A zero count on any axis gives a volume of zero.
    const std::uint32_t n = nx * ny * nz;
    return n * g->GetLoadVolume();
}

double CWallBlock::GetExtentX(const CGoodsQtyArray& goods) const
{
    const CBoxData* g = SlotGoods(*this, goods);
    // An unusable slot returns 0, so it adds nothing to the sums and maxima the wall extents build
    // from block extents.
    return g == nullptr ? 0.0 : nx * g->GetLoadDeep(orient);
}

double CWallBlock::GetExtentY(const CGoodsQtyArray& goods) const
{
    const CBoxData* g = SlotGoods(*this, goods);
    return g == nullptr ? 0.0 : ny * g->GetLoadHorz(orient);
}

double CWallBlock::GetExtentZ(const CGoodsQtyArray& goods) const
{
    const CBoxData* g = SlotGoods(*this, goods);
    return g == nullptr ? 0.0 : nz * g->GetLoadVert(orient);
}

int CWallPattern::GetSlotCount() const
{
    // Slot counts by type: 1 → 1, 2–3 → 2, 4–9 → 3, 10–12 → 4. For example, type 7 uses
    // blocks[0..2].
    if (type == 1)
        return 1;
    if (type == 2 || type == 3)
        return 2;
    if (type >= 4 && type <= 9)
        return 3;
    if (type >= 10 && type <= 12)
        return 4;
    return 0;
}

double CWallPattern::GetLoadedVolume(const CGoodsQtyArray& goods) const
{
    double volume = 0.0;
    const int used = GetSlotCount();
    // Only the slots the type uses are added, so a filled slot beyond the count never adds volume.
    for (int k = 0; k < used; ++k)
        volume += blocks[k].GetVolume(goods);
    return volume;
}

double CWallPattern::GetExtentX(const CGoodsQtyArray& goods) const
{
    // All four slots are read for every type, but each case combines only the slots its type uses.
    const double x1 = blocks[0].GetExtentX(goods);
    const double x2 = blocks[1].GetExtentX(goods);
    const double x3 = blocks[2].GetExtentX(goods);
    const double x4 = blocks[3].GetExtentX(goods);
    switch (type)
    {
    case 1:
        return x1;
    case 2:
    case 3:
        return std::max(x1, x2);
    case 4:
    case 6:
    case 7:
    case 8:
        return Max3(x1, x2, x3);
    case 5:
    case 9:
        // In types 5 and 9, blocks 2 and 3 stand one behind the other, so their x extents add.
        // With x1=4, x2=2 and x3=3, the result is max(4, 5) = 5.
        return std::max(x1, x2 + x3);
    case 10:
    case 12:
        return Max4(x1, x2, x3, x4);
    case 11:
        // In type 11, block 4 stands on block 1 and does not change x. Blocks 2 and 3 stand one
        // behind the other beside that column, so x = max(x1, x4, x2+x3).
        return Max3(x1, x4, x2 + x3);
    default:
        return 0.0;
    }
}

double CWallPattern::GetExtentY(const CGoodsQtyArray& goods) const
{
    const double y1 = blocks[0].GetExtentY(goods);
    const double y2 = blocks[1].GetExtentY(goods);
    const double y3 = blocks[2].GetExtentY(goods);
    const double y4 = blocks[3].GetExtentY(goods);
    switch (type)
    {
    case 1:
        return y1;
    case 2:
        // Type 2 puts block 2 beside block 1, so their widths add. Type 3 stacks them, so the
        // wider one decides.
        return y1 + y2;
    case 3:
        return std::max(y1, y2);
    case 4:
        return std::max(y1, y2 + y3);
    case 5:
    case 6:
        return Max3(y1, y2, y3);
    case 7:
    case 9:
        return y1 + std::max(y2, y3);
    case 8:
        return y1 + y2 + y3;
    case 10:
    case 11:
        // The column of blocks 1 and 4 is as wide as its wider block, and the pair beside it adds
        // its own width. With y1=3, y4=2, y2=1 and y3=4, this gives 3 + 4 = 7.
        return std::max(y1, y4) + std::max(y2, y3);
    case 12:
        return std::max(y1, y4) + y2 + y3;
    default:
        return 0.0;
    }
}

double CWallPattern::GetExtentZ(const CGoodsQtyArray& goods) const
{
    const double z1 = blocks[0].GetExtentZ(goods);
    const double z2 = blocks[1].GetExtentZ(goods);
    const double z3 = blocks[2].GetExtentZ(goods);
    const double z4 = blocks[3].GetExtentZ(goods);
    switch (type)
    {
    case 1:
        return z1;
    case 2:
        return std::max(z1, z2);
    case 3:
        return z1 + z2;
    case 4:
    case 5:
        return z1 + std::max(z2, z3);
    case 6:
        return z1 + z2 + z3;
    case 7:
        return std::max(z1, z2 + z3);
    case 8:
    case 9:
        return Max3(z1, z2, z3);
    case 10:
        // In type 10, each stack reaches the sum of its two heights, and the taller stack decides.
        return std::max(z1 + z4, z2 + z3);
    case 11:
    case 12:
        return Max3(z1 + z4, z2, z3);
    default:
        return 0.0;
    }
}

void CWallPattern::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Storing writes the type first and then every slot, empty ones too, in the same field
        // order that loading reads them. Changing either order breaks archives already written.
        ar << type;
        for (const CWallBlock& b : blocks)
            ar << b.goodsIndex << b.nx << b.ny << b.nz << b.orient;
    }
    else
    {
        ar >> type;
        for (CWallBlock& b : blocks)
            ar >> b.goodsIndex >> b.nx >> b.ny >> b.nz >> b.orient;
    }
}

void CWallPattern::Materialize(CPlacedBlockArray& out, CPlacementArray& spaces, const CGoodsQtyArray& goods,
                               const CPlacement& space) const
{
    // A wall that names a line the list lacks (or an orientation above 5) cannot be built.
    const int used = GetSlotCount();
    // Every used slot is checked before anything is built, so a bad slot leaves both output arrays
    // untouched rather than half filled.
    for (int k = 0; k < used; ++k)
        if (SlotGoods(blocks[k], goods) == nullptr)
            return;

    switch (type)
    {
    case 1:
        MaterializeWallType1(out, spaces, goods, space);
        break;
    case 2:
        MaterializeWallType2(out, spaces, goods, space);
        break;
    case 3:
        MaterializeWallType3(out, spaces, goods, space);
        break;
    case 4:
        MaterializeWallType4(out, spaces, goods, space);
        break;
    case 5:
        MaterializeWallType5(out, spaces, goods, space);
        break;
    case 6:
        MaterializeWallType6(out, spaces, goods, space);
        break;
    case 7:
        MaterializeWallType7(out, spaces, goods, space);
        break;
    case 8:
        MaterializeWallType8(out, spaces, goods, space);
        break;
    case 9:
        MaterializeWallType9(out, spaces, goods, space);
        break;
    case 10:
        MaterializeWallType10(out, spaces, goods, space);
        break;
    case 11:
        MaterializeWallType11(out, spaces, goods, space);
        break;
    case 12:
        MaterializeWallType12(out, spaces, goods, space);
        break;
    // Type 0 or an unknown type builds nothing.
    default:
        break;
    }
}
