/*
 * Builds one task line of either kind: the kind selects which payload counts, goods or set, and
 * the other stays default-built; spaceOrder defaults to 0 in the declarations.
 */
#include "support/TaskLineFixtures.h"

CTaskGoods GoodsLine(const CBoxData& goods, std::int32_t quantity, std::uint32_t spaceOrder)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kGoodsLine;
    line.goods = goods;
    line.quantity = quantity;
    line.spaceOrder = spaceOrder;
    return line;
}

CTaskGoods SetLine(const CGoodsSet& set, std::int32_t quantity, std::uint32_t spaceOrder)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kSetLine;
    line.set = set;
    line.quantity = quantity;
    line.spaceOrder = spaceOrder;
    return line;
}
