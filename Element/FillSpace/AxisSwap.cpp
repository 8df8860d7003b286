#include "Element/FillSpace/AxisSwap.h"

#include <memory>
#include <utility>
#include <vector>

#include "Element/GoodsQty.h"
#include "Element/Orientation.h"

void SwapOrientLimitsXY(CBoxOrient& rule)
{
    std::swap(rule.MAX_PLACE_DEEP, rule.MAX_PLACE_HORZ);
}

void SwapGoodsXY(CBoxData& goods)
{
    // A and B, C and D, E and F differ only in which dimension lies along x and which along y.
    for (int o = 0; o < kOrientationCount; o += 2)
        std::swap(goods.ORIENT[o], goods.ORIENT[o + 1]);
    for (CBoxOrient& rule : goods.ORIENT)
        SwapOrientLimitsXY(rule);
}

namespace
{
// Everything of the block but its goods record.
void SwapBlockFieldsXY(CPlacedBlock& block)
{
    std::swap(block.nx, block.ny);
    block.orient = RotateOrientXY(block.orient);
    std::swap(block.position.x, block.position.y);
}

std::shared_ptr<const CBoxData> SwappedGoods(const CBoxData& goods)
{
    auto swapped = std::make_shared<CBoxData>(goods);
    SwapGoodsXY(*swapped);
    return swapped;
}
}  // namespace

void SwapBlockXY(CPlacedBlock& block)
{
    SwapBlockFieldsXY(block);
    block.SetGoods(SwappedGoods(block.GetGoods()));
}

void SwapSpaceXY(CPlacement& space)
{
    std::swap(space.origin.x, space.origin.y);
    std::swap(space.L, space.W);
}

void SwapContainerXY(CContainerData& container)
{
    std::swap(container.REAL_L, container.REAL_W);
}

void SwapBlocksXY(CPlacedBlockArray& blocks)
{
    // Blocks that shared a record keep sharing one: each record is swapped once. The originals
    // are held here so that none is freed (and its address reused) while the list is walked.
    std::vector<std::pair<std::shared_ptr<const CBoxData>, std::shared_ptr<const CBoxData>>> swappedOf;
    for (CPlacedBlock& block : blocks)
    {
        const std::shared_ptr<const CBoxData>& original = block.GetSharedGoods();
        std::shared_ptr<const CBoxData> swapped;
        for (const auto& known : swappedOf)
            if (known.first == original)
                swapped = known.second;
        if (!swapped)
        {
            swapped = SwappedGoods(*original);
            swappedOf.emplace_back(original, swapped);
        }
        SwapBlockFieldsXY(block);
        block.SetGoods(std::move(swapped));
    }
}

void SwapGoodsListXY(CGoodsQtyArray& goodsList)
{
    for (CGoodsQty& item : goodsList)
        SwapGoodsXY(item.goods);
}

void SwapSpacesXY(CPlacementArray& spaces)
{
    for (CPlacement& space : spaces)
        SwapSpaceXY(space);
}
