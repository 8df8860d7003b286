/*
 * Answers questions about one task line by looking at kind: a goods line (1) reads its single
 * goods record, a set line (2) reads its set, and any other kind gives empty text. Expand turns
 * the line into goods-with-quantity items that carry the line's spaceOrder. Serialize writes kind,
 * quantity and spaceOrder before anything else, because on loading the kind just read decides
 * which record follows.
 */
#include "Element/TaskGoods.h"

#include "Element/CeilDiv.h"
#include "Element/GoodsQty.h"
#include "platform/Archive.h"

std::string CTaskGoods::GetName() const
{
    if (kind == kGoodsLine)
        return goods.NAME;
    if (kind == kSetLine)
        return set.SET_NAME;
    return std::string();
}

std::string CTaskGoods::GetDescription() const
{
    if (kind == kGoodsLine)
        return goods.DESCRIPTION;
    if (kind == kSetLine)
        return set.SET_DESCRIPTION;
    return std::string();
}

// Every kind that is not a goods line falls through to the set, kind 0 included.
double CTaskGoods::GetUnitLoadVolume() const
{
    if (kind == kGoodsLine)
        return goods.LOAD_LENGTH * goods.LOAD_WIDTH * goods.LOAD_HEIGHT;
    return set.GetLoadVolume();
}

void CTaskGoods::Expand(CGoodsQtyArray& list) const
{
    if (kind == kGoodsLine)
    {
        // A negative quantity means no boxes, not four billion of them.
        const std::uint32_t boxes = quantity < 0 ? 0 : static_cast<std::uint32_t>(quantity);
        list.Add(CGoodsQty(goods, boxes, spaceOrder));
        return;
    }
    if (kind != kSetLine)
        return;
    // Each member rounded up on its own, not scaled from the base member.
    for (int i = 0; i < set.GetBoxCount(); ++i)
    {
        const CBoxData& member = set.GetBoxAt(i);
        // The product is taken in WideCount so that a large amount times a large quantity is not
        // cut to 32 bits first. For example, amount 3 and quantity 5 give 15 pieces, which makes 4
        // cartons at a PCS_COUNT of 4.
        const WideCount pieces = static_cast<WideCount>(set.amounts[i]) * quantity;
        const std::int32_t cartons = CeilDivCount(pieces, member.PCS_COUNT);
        list.Add(CGoodsQty(member, static_cast<std::uint32_t>(cartons), spaceOrder));
    }
}

void CTaskGoods::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << kind << quantity << spaceOrder;
    else
        ar >> kind >> quantity >> spaceOrder;
    // A kind other than 1 or 2 reads and writes only the header.
    if (kind == kGoodsLine)
        goods.Serialize(ar);
    else if (kind == kSetLine)
        set.Serialize(ar);
}

void CTaskGoodsArray::Expand(CGoodsQtyArray& list) const
{
    for (const CTaskGoods& line : *this)
        line.Expand(list);
}
