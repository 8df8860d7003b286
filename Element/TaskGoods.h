#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Element/BoxData.h"
#include "Element/GoodsSet.h"
#include "platform/Array.h"

class CArchive;
class CGoodsQtyArray;

// One line of a loading task's goods list: one goods type with a number of boxes (kind 1) or
// one goods set with a number of sets (kind 2).
class CTaskGoods
{
public:
    static constexpr std::uint8_t kGoodsLine = 1;
    static constexpr std::uint8_t kSetLine = 2;
    // kind, quantity and space order; a line of another kind stores nothing more.
    static constexpr std::size_t kMinArchiveBytes = 1 + 4 + 4;
    // The most units a line takes: the goods pages and an import refuse more.
    static constexpr std::uint32_t kMaxQuantity = 10000;
    // The space orders the goods pages take, and so an import.
    static constexpr std::uint32_t kMinSpaceOrder = 0;
    static constexpr std::uint32_t kMaxSpaceOrder = 99;

    // The goods line's NAME or DESCRIPTION, the set line's SET_NAME or SET_DESCRIPTION, else "".
    std::string GetName() const;
    std::string GetDescription() const;

    // LOAD volume of one unit: one box of a goods line, else one set (0 for an empty set).
    double GetUnitLoadVolume() const;

    // Appends the line's goods with quantities to list: one item for a goods line, one per
    // member for a set line (each member's pieces for the quantity, in whole cartons).
    void Expand(CGoodsQtyArray& list) const;

    // kind, quantity, space order, then the goods record (kind 1) or the set (kind 2) only.
    void Serialize(CArchive& ar);

    std::uint8_t kind = 0;
    CBoxData goods;               // used by a goods line
    CGoodsSet set;                // used by a set line; each new line draws its own SET_ID
    std::uint32_t spaceOrder = 0; // given to every item expanded from the line
    std::int32_t quantity = 0;    // boxes of a goods line, sets of a set line
};

// The goods lines of a task, in the order the user arranged them.
class CTaskGoodsArray : public CRecordArray<CTaskGoods>
{
public:
    using CRecordArray<CTaskGoods>::CRecordArray;

    // Every line's Expand in order, appending to list (which is not emptied).
    void Expand(CGoodsQtyArray& list) const;
};
