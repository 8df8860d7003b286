#include "Element/FillSpace/PackMixedGoods.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Element/FillSpace/PackSingleGoods.h"
#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/UsableGoods.h"
#include "Element/FillSpace/WallSearch.h"

namespace
{

// Moves the lines of the highest space order out of remaining into group (emptied first), by
// position: the same goods may still wait in remaining under a lower space order.
void TakeTopGroup(CGoodsQtyArray& remaining, CGoodsQtyArray& group)
{
    group.RemoveAll();
    if (remaining.GetSize() == 0)
        return;
    std::uint32_t top = 0;
    for (const CGoodsQty& line : remaining)
    {
        if (line.spaceOrder > top)
            top = line.spaceOrder;
    }
    CGoodsQtyArray lower;
    for (const CGoodsQty& line : remaining)
    {
        if (line.spaceOrder == top)
            group.Add(line);
        else
            lower.Add(line);
    }
    remaining = lower;
}

// The lines of goods that a wall could hold. The others stay in the group (which therefore never
// empties, as with any goods that fits nowhere) but are not offered to the wall search.
CGoodsQtyArray PlaceableLines(const CGoodsQtyArray& group)
{
    CGoodsQtyArray lines;
    for (const CGoodsQty& line : group)
    {
        if (IsPlaceableGoods(line.goods))
            lines.Add(line);
    }
    return lines;
}

std::uint32_t BoxCount(const CPlacedBlockArray& blocks)
{
    return static_cast<std::uint32_t>(blocks.GetBoxCount());
}

} // namespace

CGoodsQtyArray LoadingLines(const CGoodsQtyArray& goods)
{
    CGoodsQtyArray lines;
    for (const CGoodsQty& line : goods)
    {
        if (line.count == 0)
            continue;
        bool merged = false;
        for (CGoodsQty& kept : lines)
        {
            if (kept.spaceOrder == line.spaceOrder && kept.goods.ID == line.goods.ID)
            {
                const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - kept.count;
                kept.count += line.count < room ? line.count : room;
                merged = true;
                break;
            }
        }
        if (!merged)
            lines.Add(line);
    }
    return lines;
}

int PackMixedGoods(const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks,
                   CPlacementArray& spaces, const CAlgoSettings& settings)
{
    const CGoodsQtyArray lines = LoadingLines(goods);
    CPlacedBlockArray placed;
    CPlacementArray freeSpaces;
    CGoodsQtyArray remaining = lines;
    CGoodsQtyArray group;

    // A container of an infinite size offers no space to fill (walls would be counted without end).
    if (std::isfinite(container.REAL_L) && std::isfinite(container.REAL_W) && std::isfinite(container.REAL_H))
        freeSpaces.AddNonEmpty(SpaceFromContainer(container));
    TakeTopGroup(remaining, group);
    if (group.GetSize() == 0)
        freeSpaces.RemoveAll();  // nothing to load: no space is worth handing back

    CGoodsQtyArray offered = PlaceableLines(group);
    while (freeSpaces.GetSize() > 0)
    {
        if (offered.GetSize() == 0)
        {
            // Nothing of the group can be placed: every space would be dropped in turn.
            freeSpaces.RemoveAll();
            break;
        }
        const CPlacement space = freeSpaces[0];
        CPlacedBlockArray newBlocks;
        CPlacementArray newSpaces;
        FillSpaceWithWalls(space, container, offered, newBlocks, newSpaces, settings);
        freeSpaces.RemoveAt(0);
        // A fill that claims more boxes than the group holds is not taken: no goods may get more
        // than was asked.
        if (newBlocks.GetSize() == 0 || !group.CoversBlocks(newBlocks))
            continue;

        for (const CPlacedBlock& block : newBlocks)
            placed.Add(block);
        for (const CPlacement& piece : newSpaces)
            freeSpaces.Add(piece);
        group.RemoveBlocks(newBlocks);

        if (group.GetSize() == 0)
        {
            if (remaining.GetSize() == 0)
                break;
            TakeTopGroup(remaining, group);
        }
        offered = PlaceableLines(group);
        SortSpacesByX(freeSpaces);
    }

    // One line: the single-goods packer may do better on the whole container.
    if (settings.ComputeLevel > 2 && lines.GetSize() == 1 && BoxCount(placed) < lines[0].count
        && IsPlaceableGoods(lines[0].goods) && std::isfinite(container.GetVolume()))
    {
        CPlacedBlockArray singleBlocks;
        CPlacementArray singleSpaces;
        PackSingleGoodsWrapper(lines[0].goods, container, singleBlocks, singleSpaces, settings);
        const std::uint32_t singleCount = BoxCount(singleBlocks);
        if (singleCount > BoxCount(placed) && singleCount <= lines[0].count)
        {
            placed = singleBlocks;
            freeSpaces = singleSpaces;
        }
    }

    blocks = placed;
    spaces = freeSpaces;
    return 1;
}
