#pragma once

#include <cstddef>
#include <cstdint>

#include "Element/BoxData.h"
#include "Element/PlacedBlock.h"
#include "platform/Array.h"

class CArchive;
class CGuid;

// One goods type with a number of boxes and a space order: the engine's unit of input.
class CGoodsQty
{
public:
    // count, spaceOrder, then the goods record.
    static constexpr std::size_t kMinArchiveBytes = 4 + 4 + CBoxData::kMinArchiveBytes;

    CGoodsQty() = default;
    CGoodsQty(const CBoxData& goodsRecord, std::uint32_t boxCount, std::uint32_t order)
        : goods(goodsRecord), count(boxCount), spaceOrder(order)
    {
    }

    // count x the LOAD volume of one box.
    double GetTotalLoadVolume() const;

    void Serialize(CArchive& ar);

    CBoxData goods;               // its ID identifies the goods in every match
    std::uint32_t count = 1;      // boxes (cartons)
    std::uint32_t spaceOrder = 0; // the highest is loaded first, deepest in the container
};

// A list of goods with quantities. Every operation that relates two items matches them by the
// goods ID and takes the first item of a goods, searching from the start of the list.
class CGoodsQtyArray : public CRecordArray<CGoodsQty>
{
public:
    CGoodsQtyArray() = default;
    // The boxes of the blocks, summed per goods in order of first appearance.
    CGoodsQtyArray(const CPlacedBlockArray& blocks, std::uint32_t spaceOrder);

    // Adds every block's boxes to the item of its goods; goods new to the list are appended with
    // the given space order.
    void AddBlocks(const CPlacedBlockArray& blocks, std::uint32_t spaceOrder);
    // Adds every item of the other list to the item of its goods, or appends a copy.
    void Merge(const CGoodsQtyArray& other);
    // Takes every block's boxes off the item of its goods, stopping at 0; an item that reaches 0
    // is removed. Goods the list lacks are skipped.
    void RemoveBlocks(const CPlacedBlockArray& blocks);
    // The same with the counts of the other list's items.
    void Subtract(const CGoodsQtyArray& other);
    // Copies the items of the highest space order into output (emptied when a higher order
    // turns up, otherwise appended to). This list is unchanged.
    void ExtractTopGroup(CGoodsQtyArray& output) const;

    // Whether this list holds every goods of the other list with at least its count.
    bool Covers(const CGoodsQtyArray& other) const;
    bool CoversBlocks(const CPlacedBlockArray& blocks) const;
    // Whether both lists have the same length and the same count for every goods of the other.
    bool IsEqual(const CGoodsQtyArray& other) const;
    bool EqualsBlocks(const CPlacedBlockArray& blocks) const;

    // Sum of all counts, wrapping as unsigned 32-bit.
    std::int32_t GetTotalCount() const;

    // Orders the items by goods NAME, comparing the code page 936 bytes (no locale rules).
    void SortByName();

private:
    // Index of the first item of the goods, or -1.
    int Find(const CGuid& goodsId) const;
    // Takes count boxes off the first item of the goods; drops the item at 0.
    void TakeOff(const CGuid& goodsId, std::uint32_t count);
};
