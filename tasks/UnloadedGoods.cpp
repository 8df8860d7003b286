#include "tasks/UnloadedGoods.h"

#include "Element/GoodsQty.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"
#include "tasks/GoodsBalance.h"

bool HasUnloadedGoods(const CTaskGoodsArray& goodsLines, const CResultArray& results)
{
    CGoodsQtyArray asked;
    goodsLines.Expand(asked);

    // What the results leave of each goods; boxes beyond a goods' count take nothing off another.
    CGoodsQtyArray rest = WithoutEmptyEntries(asked);
    for (const CLoadResult& result : results)
        TakeBlocksOff(rest, result.placedBlocks);
    return rest.GetSize() > 0;
}
