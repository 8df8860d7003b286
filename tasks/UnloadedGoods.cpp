#include "tasks/UnloadedGoods.h"

#include <cstdint>
#include <vector>

#include "Element/GoodsQty.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"

namespace
{
struct CGoodsBalance
{
    CGuid id;
    std::int64_t missing = 0;  // boxes asked for less boxes loaded
};

CGoodsBalance* Find(std::vector<CGoodsBalance>& balances, const CGuid& id)
{
    for (CGoodsBalance& balance : balances)
    {
        if (balance.id == id)
            return &balance;
    }
    return nullptr;
}
}  // namespace

bool HasUnloadedGoods(const CTaskGoodsArray& goodsLines, const CResultArray& results)
{
    CGoodsQtyArray asked;
    goodsLines.Expand(asked);

    std::vector<CGoodsBalance> balances;
    for (const CGoodsQty& item : asked)
    {
        if (item.count == 0)
            continue;
        CGoodsBalance* balance = Find(balances, item.goods.ID);
        if (balance == nullptr)
        {
            balances.push_back(CGoodsBalance{item.goods.ID, 0});
            balance = &balances.back();
        }
        balance->missing += item.count;
    }

    for (const CLoadResult& result : results)
    {
        for (const CPlacedBlock& block : result.placedBlocks)
        {
            if (CGoodsBalance* balance = Find(balances, block.GetGoods().ID))
                balance->missing -= block.GetBoxCount();
        }
    }

    for (const CGoodsBalance& balance : balances)
    {
        if (balance.missing > 0)
            return true;
    }
    return false;
}
