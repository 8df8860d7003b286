/*
 * Compares a goods list with placed blocks by goods id. Balance adds each entry's asked boxes and
 * subtracts each block's boxes into one 64-bit total per goods, which CoversPlan and LoadsExactly
 * then read. TakeBlocksOff instead subtracts blocks from the list itself, removing entries that
 * reach zero, and WithoutEmptyEntries keeps only entries that ask for boxes.
 */
#include "tasks/GoodsBalance.h"

#include <cstdint>
#include <vector>

#include "Element/Guid.h"

namespace
{
struct CGoodsTotal
{
    CGuid id;
    // 64 bits leave room for sums of many 32-bit counts and for negative balances.
    std::int64_t boxes = 0;
};

// Linear search; a goods not yet seen is appended with 0, so a block of goods absent from the list
// drives its total negative.
std::int64_t& TotalOf(std::vector<CGoodsTotal>& totals, const CGuid& id)
{
    for (CGoodsTotal& total : totals)
    {
        if (total.id == id)
            return total.boxes;
    }
    totals.push_back(CGoodsTotal{id, 0});
    return totals.back().boxes;
}

bool AsksForBoxes(const CGoodsQty& entry)
{
    // The count is read as a signed 32-bit value, so 0 and any count with the top bit set, such as
    // 0x80000000, ask for nothing.
    return static_cast<std::int32_t>(entry.count) > 0;
}

// Per goods: boxes asked by the list less boxes in the blocks.
std::vector<CGoodsTotal> Balance(const CGoodsQtyArray& goods, const CPlacedBlockArray& blocks)
{
    std::vector<CGoodsTotal> totals;
    for (const CGoodsQty& entry : goods)
    {
        if (AsksForBoxes(entry))
            TotalOf(totals, entry.goods.ID) += entry.count;
    }
    for (const CPlacedBlock& block : blocks)
        TotalOf(totals, block.GetGoods().ID) -= block.GetBoxCount();
    return totals;
}
}  // namespace

CGoodsQtyArray WithoutEmptyEntries(const CGoodsQtyArray& goods)
{
    CGoodsQtyArray kept;
    for (const CGoodsQty& entry : goods)
    {
        if (AsksForBoxes(entry))
            kept.Add(entry);
    }
    return kept;
}

void TakeBlocksOff(CGoodsQtyArray& goods, const CPlacedBlockArray& blocks)
{
    for (const CPlacedBlock& block : blocks)
    {
        std::uint32_t boxes = block.GetBoxCount();
        // i advances only when the entry stays, because RemoveAt moves the next entry into slot i.
        // A block's boxes spread over matching entries in list order; boxes beyond them are
        // dropped.
        for (int i = 0; i < goods.GetSize() && boxes > 0;)
        {
            CGoodsQty& entry = goods[i];
            if (!(entry.goods.ID == block.GetGoods().ID))
            {
                ++i;
                continue;
            }
            // With an entry of 3 and a block of 5, the entry is removed and 2 boxes go on to the
            // next matching entry.
            const std::uint32_t taken = entry.count < boxes ? entry.count : boxes;
            entry.count -= taken;
            boxes -= taken;
            if (entry.count == 0)
                goods.RemoveAt(i);
            else
                ++i;
        }
    }
}

bool CoversPlan(const CGoodsQtyArray& goods, const CPlacedBlockArray& blocks)
{
    for (const CGoodsTotal& total : Balance(goods, blocks))
    {
        // Negative means the blocks hold more boxes of that goods than the list asks, including
        // goods not on the list.
        if (total.boxes < 0)
            return false;
    }
    return true;
}

bool LoadsExactly(const CGoodsQtyArray& goods, const CPlacedBlockArray& blocks)
{
    for (const CGoodsTotal& total : Balance(goods, blocks))
    {
        // Every goods must balance to zero; an empty list with no blocks gives true.
        if (total.boxes != 0)
            return false;
    }
    return true;
}
