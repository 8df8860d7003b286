#include "Element/GoodsSet.h"

#include "Element/CeilDiv.h"
#include "Element/GoodsQty.h"
#include "platform/Archive.h"

namespace
{
// Pieces per carton as a divisor: files and imports may hold 0 or less, which counts as 1.
std::int32_t PiecesPerCarton(const CBoxData& goods)
{
    return goods.PCS_COUNT < 1 ? 1 : goods.PCS_COUNT;
}
}  // namespace

CGoodsSet::CGoodsSet()
{
    SET_ID.Create();
}

int CGoodsSet::AddBox(const CBoxData& goods, std::int32_t amount)
{
    amounts.Add(amount);
    members.Add(goods);
    if (BASE_ID.IsNull())
        BASE_ID = goods.ID;
    return 1;
}

int CGoodsSet::RemoveBox(int n)
{
    if (members[n].ID == BASE_ID)
    {
        // The first member that remains: index 1 when the base is member 0.
        const int next = n == 0 ? 1 : 0;
        if (next < members.GetSize())
            BASE_ID = members[next].ID;
        else
            BASE_ID.Clear();
    }
    amounts.RemoveAt(n);
    members.RemoveAt(n);
    return 1;
}

int CGoodsSet::GetBaseIndex() const
{
    return members.FindById(BASE_ID);
}

int CGoodsSet::GetBaseIndexOrFirst() const
{
    const int base = GetBaseIndex();
    return base < 0 ? 0 : base;
}

double CGoodsSet::GetLoadVolume() const
{
    double volume = 0;
    for (int i = 0; i < members.GetSize(); ++i)
    {
        const CBoxData& goods = members[i];
        volume += static_cast<double>(GetAmount(i)) * goods.GetLoadVolume() / PiecesPerCarton(goods);
    }
    return volume;
}

void CGoodsSet::ExpandToItems(CGoodsQtyArray& output, std::int32_t n) const
{
    output.RemoveAll();
    if (members.GetSize() == 0)
        return;

    const int base = GetBaseIndexOrFirst();
    const WideCount baseAmount = amounts[base];
    const WideCount basePieces = PiecesPerCarton(members[base]);
    // A base without pieces per set decides nothing: it gets no cartons, and the other members
    // get the cartons for n sets directly.
    const bool scaleFromBase = baseAmount >= 1;
    const std::int32_t baseCartons = scaleFromBase ? CeilDivCount(baseAmount * n, basePieces) : 0;

    for (int i = 0; i < members.GetSize(); ++i)
    {
        std::int32_t cartons = baseCartons;
        if (i != base)
        {
            const WideCount amount = amounts[i];
            const WideCount pieces = PiecesPerCarton(members[i]);
            cartons = scaleFromBase ? CeilDivCount(baseCartons * basePieces * amount, baseAmount * pieces)
                                    : CeilDivCount(amount * n, pieces);
        }
        output.Add(CGoodsQty(members[i], static_cast<std::uint32_t>(cartons), 0));
    }
}

void CGoodsSet::Serialize(CArchive& ar)
{
    SET_ID.Serialize(ar);
    if (ar.IsStoring())
        ar << SET_NAME << SET_DESCRIPTION;
    else
        ar >> SET_NAME >> SET_DESCRIPTION;
    BASE_ID.Serialize(ar);
    if (ar.IsStoring())
    {
        members.Serialize(ar);
        amounts.Serialize(ar);
        return;
    }
    try
    {
        members.Serialize(ar);
        amounts.Serialize(ar);
    }
    catch (const CArchiveException&)
    {
        // Keep members and amounts index for index even in a set whose load failed.
        amounts.SetSize(members.GetSize());
        throw;
    }
    if (amounts.GetSize() != members.GetSize())
    {
        amounts.SetSize(members.GetSize());
        throw CArchiveException(CArchiveException::badFormat, "goods set whose amount count differs from its member count");
    }
}

int CGoodsSetList::FindById(const CGuid& setId) const
{
    for (int i = 0; i < GetSize(); ++i)
    {
        if ((*this)[i].SET_ID == setId)
            return i;
    }
    return -1;
}
