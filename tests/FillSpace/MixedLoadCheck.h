#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "Element/ContainerData.h"
#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "support/PlanChecker.h"

// What every mixed or set load must satisfy, whatever the fixture.
namespace mixedtest
{

inline std::string IdText(const CGuid& id)
{
    return id.ToDbString();
}

// Boxes placed per goods ID.
inline std::map<std::string, std::uint64_t> PlacedPerGoods(const CPlacedBlockArray& blocks)
{
    std::map<std::string, std::uint64_t> placed;
    for (const CPlacedBlock& block : blocks)
        placed[IdText(block.GetGoods().ID)] += block.GetBoxCount();
    return placed;
}

inline std::uint64_t Placed(const CPlacedBlockArray& blocks, const CBoxData& goods)
{
    const auto placed = PlacedPerGoods(blocks);
    const auto it = placed.find(IdText(goods.ID));
    return it == placed.end() ? 0 : it->second;
}

// The plan is valid in the container (free spaces included); no goods got more boxes than its
// lines asked for together; and along the block list no goods of a lower space order comes before
// one of a higher (goods that appear under several space orders are not ordered).
inline ::testing::AssertionResult IsSoundLoad(const CContainerData& container, const CGoodsQtyArray& goods,
                                              const CPlacedBlockArray& blocks, const CPlacementArray& spaces)
{
    const ::testing::AssertionResult valid = PlanIsValid(container, blocks, spaces);
    if (!valid)
        return valid;

    std::map<std::string, std::uint64_t> asked;
    std::map<std::string, std::uint32_t> order;
    std::map<std::string, bool> severalOrders;
    for (const CGoodsQty& line : goods)
    {
        const std::string id = IdText(line.goods.ID);
        asked[id] += line.count;
        if (order.count(id) && order[id] != line.spaceOrder)
            severalOrders[id] = true;
        order[id] = line.spaceOrder;
    }
    for (const auto& [id, count] : PlacedPerGoods(blocks))
    {
        if (count > asked[id])
            return ::testing::AssertionFailure() << "goods " << id << ": " << count << " boxes placed, "
                                                 << asked[id] << " asked";
    }
    bool seen = false;
    std::uint32_t last = 0;
    for (int i = 0; i < blocks.GetSize(); ++i)
    {
        const std::string id = IdText(blocks[i].GetGoods().ID);
        if (severalOrders[id])
            continue;
        if (seen && order[id] > last)
            return ::testing::AssertionFailure() << "block " << i << " of space order " << order[id]
                                                 << " follows a block of space order " << last;
        seen = true;
        last = order[id];
    }
    return ::testing::AssertionSuccess();
}

// Whether two results are exactly the same, block for block and space for space.
inline ::testing::AssertionResult SameResult(const CPlacedBlockArray& blocksA, const CPlacementArray& spacesA,
                                             const CPlacedBlockArray& blocksB, const CPlacementArray& spacesB)
{
    if (blocksA.GetSize() != blocksB.GetSize() || spacesA.GetSize() != spacesB.GetSize())
        return ::testing::AssertionFailure() << blocksA.GetSize() << "/" << spacesA.GetSize() << " against "
                                             << blocksB.GetSize() << "/" << spacesB.GetSize()
                                             << " blocks/spaces";
    for (int i = 0; i < blocksA.GetSize(); ++i)
    {
        if (!(blocksA[i] == blocksB[i]))
            return ::testing::AssertionFailure() << "block " << i << " differs";
    }
    for (int i = 0; i < spacesA.GetSize(); ++i)
    {
        if (!(spacesA[i] == spacesB[i]))
            return ::testing::AssertionFailure() << "space " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

} // namespace mixedtest
