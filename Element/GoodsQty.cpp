/*
 * Keeps per-goods box counts, built from placed blocks or from other lists, and adjusts, compares
 * and orders them. Every method that relates two items looks the goods up through Find, so
 * additions land on the first item of a goods. Subtractions stop at zero and remove the item that
 * reaches it. Lists built from blocks give one space order to every new goods, and ExtractTopGroup
 * later picks out the items that share the highest order.
 */
#include "Element/GoodsQty.h"

#include <string>
#include <utility>
#include <vector>

#include "Element/Guid.h"
#include "platform/Archive.h"
#include "platform/Cp936.h"

double CGoodsQty::GetTotalLoadVolume() const
{
    // The count is cast to double before the multiplication; for example, 10 boxes with a load
    // size of 400 x 300 x 200 give 240000000.
    return static_cast<double>(count) * goods.LOAD_LENGTH * goods.LOAD_WIDTH * goods.LOAD_HEIGHT;
}

void CGoodsQty::Serialize(CArchive& ar)
{
    // Loading reads count, spaceOrder and the goods record in the same order that storing writes
    // them.
    if (ar.IsStoring())
        ar << count << spaceOrder;
    else
        ar >> count >> spaceOrder;
    goods.Serialize(ar);
}

CGoodsQtyArray::CGoodsQtyArray(const CPlacedBlockArray& blocks, std::uint32_t spaceOrder)
{
    AddBlocks(blocks, spaceOrder);
}

int CGoodsQtyArray::Find(const CGuid& goodsId) const
{
    for (int i = 0; i < GetSize(); ++i)
    {
        if ((*this)[i].goods.ID == goodsId)
            return i;
    }
    return -1;
}

void CGoodsQtyArray::AddBlocks(const CPlacedBlockArray& blocks, std::uint32_t spaceOrder)
{
    for (const CPlacedBlock& block : blocks)
    {
        const int i = Find(block.GetGoods().ID);
        // The space order applies only to goods new to the list; an existing item keeps its own
        // order and just gains the boxes.
        if (i >= 0)
            (*this)[i].count += block.GetBoxCount();
        else
            Add(CGoodsQty(block.GetGoods(), block.GetBoxCount(), spaceOrder));
    }
}

void CGoodsQtyArray::Merge(const CGoodsQtyArray& other)
{
    // Indexes, not iterators: merging a list into itself appends nothing but grows no storage
    // under a live reference either.
    for (int k = 0; k < other.GetSize(); ++k)
    {
        const int i = Find(other[k].goods.ID);
        if (i >= 0)
            (*this)[i].count += other[k].count;
        else
            Add(other[k]);
    }
}

void CGoodsQtyArray::TakeOff(const CGuid& goodsId, std::uint32_t boxes)
{
    const int i = Find(goodsId);
    if (i < 0)
        return;
    CGoodsQty& item = (*this)[i];
    // Subtracts without wrapping below zero: a count of 5 less 3 boxes leaves 2, and less 7 leaves
    // 0, so the item is removed.
    item.count = boxes >= item.count ? 0 : item.count - boxes;
    if (item.count == 0)
        RemoveAt(i);
}

void CGoodsQtyArray::RemoveBlocks(const CPlacedBlockArray& blocks)
{
    for (const CPlacedBlock& block : blocks)
        TakeOff(block.GetGoods().ID, block.GetBoxCount());
}

void CGoodsQtyArray::Subtract(const CGoodsQtyArray& other)
{
    // Copy the pairs first: the other list may be this list itself.
    std::vector<std::pair<CGuid, std::uint32_t>> amounts;
    amounts.reserve(static_cast<std::size_t>(other.GetSize()));
    for (const CGoodsQty& item : other)
        amounts.emplace_back(item.goods.ID, item.count);
    for (const auto& [id, boxes] : amounts)
        TakeOff(id, boxes);
}

void CGoodsQtyArray::ExtractTopGroup(CGoodsQtyArray& output) const
{
    // Because highest starts at 0, output is emptied only when an order above 0 turns up; if every
    // item has order 0, the items are appended to whatever output already held. Orders 2, 5, 5, 3
    // leave output with the two items of order 5.
    std::uint32_t highest = 0;
    for (const CGoodsQty& item : *this)
    {
        if (item.spaceOrder > highest)
        {
            highest = item.spaceOrder;
            output.RemoveAll();
            output.Add(item);
        }
        else if (item.spaceOrder == highest)
        {
            output.Add(item);
        }
    }
}

bool CGoodsQtyArray::Covers(const CGoodsQtyArray& other) const
{
    // An empty other list is always covered.
    for (const CGoodsQty& wanted : other)
    {
        const int i = Find(wanted.goods.ID);
        if (i < 0 || (*this)[i].count < wanted.count)
            return false;
    }
    return true;
}

bool CGoodsQtyArray::CoversBlocks(const CPlacedBlockArray& blocks) const
{
    return Covers(CGoodsQtyArray(blocks, 0));
}

bool CGoodsQtyArray::IsEqual(const CGoodsQtyArray& other) const
{
    // Once the sizes match and every goods of the other list is found with the same count, the
    // lists count as equal whatever their item order.
    if (GetSize() != other.GetSize())
        return false;
    for (const CGoodsQty& wanted : other)
    {
        const int i = Find(wanted.goods.ID);
        if (i < 0 || (*this)[i].count != wanted.count)
            return false;
    }
    return true;
}

bool CGoodsQtyArray::EqualsBlocks(const CPlacedBlockArray& blocks) const
{
    return IsEqual(CGoodsQtyArray(blocks, 0));
}

std::int32_t CGoodsQtyArray::GetTotalCount() const
{
    std::uint32_t total = 0;  // wraps as unsigned, never by signed overflow
    for (const CGoodsQty& item : *this)
        total += item.count;
    return static_cast<std::int32_t>(total);
}

void CGoodsQtyArray::SortByName()
{
    // Names as the code page 936 bytes, converted once; std::string compares its chars as
    // unsigned bytes, and a prefix sorts first.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(GetSize()));
    for (const CGoodsQty& item : *this)
        names.push_back(Utf8ToCp936(item.goods.NAME));

    // An exchange sort making n(n-1)/2 comparisons; names is swapped together with the items so
    // that names[i] keeps describing item i. For names b, a, c, the first pass swaps items 0 and
    // 1, giving a, b, c.
    for (int i = 0; i < GetSize(); ++i)
    {
        for (int j = i + 1; j < GetSize(); ++j)
        {
            if (names[i].compare(names[j]) > 0)
            {
                Swap(i, j);
                std::swap(names[i], names[j]);
            }
        }
    }
}
