#include "Element/LoadResult.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"

namespace
{
// The largest far face of the blocks along one axis, starting from 0.
double FarthestReach(const CPlacedBlockArray& blocks, double (CPlacedBlock::*farFace)() const)
{
    double reach = 0;
    for (const CPlacedBlock& block : blocks)
    {
        const double far = (block.*farFace)();
        if (far > reach)
            reach = far;
    }
    return reach;
}

// The first index in [lo, hi) at which a predicate that turns from false to true holds, or hi.
template <typename Predicate>
std::uint64_t FirstTrue(std::uint64_t lo, std::uint64_t hi, Predicate holds)
{
    while (lo < hi)
    {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The boxes [first, last) of a row along one axis that overlap a zone by a positive length.
// Box i spans start + i x pitch to that plus pitch, the same numbers a box-by-box overlap test
// computes; both of its conditions are monotone in i, so two binary searches find the range
// without visiting every box.
struct IndexRange
{
    std::uint64_t first;
    std::uint64_t last;

    std::uint64_t Length() const { return last > first ? last - first : 0; }
};

IndexRange OverlapRange(double start, double pitch, std::uint32_t count, double zoneOrigin, double zoneSize)
{
    const double zoneFar = zoneOrigin + zoneSize;
    auto boxMin = [&](std::uint64_t i) { return start + static_cast<double>(i) * pitch; };
    const std::uint64_t first = FirstTrue(0, count, [&](std::uint64_t i) { return boxMin(i) + pitch > zoneOrigin; });
    const std::uint64_t last = FirstTrue(first, count, [&](std::uint64_t i) { return !(zoneFar > boxMin(i)); });
    return {first, last};
}

// Boxes in either of two ranges.
std::uint64_t UnionLength(const IndexRange& a, const IndexRange& b)
{
    const IndexRange common{std::max(a.first, b.first), std::min(a.last, b.last)};
    return a.Length() + b.Length() - common.Length();
}
}  // namespace

std::int32_t CLoadResult::GetBoxCount() const
{
    return placedBlocks.GetBoxCount();
}

double CLoadResult::GetLoadVolume() const
{
    double total = 0;
    for (const CPlacedBlock& block : placedBlocks)
    {
        const CBoxData& goods = block.GetGoods();
        total += static_cast<double>(block.GetBoxCount()) * goods.LOAD_LENGTH * goods.LOAD_WIDTH * goods.LOAD_HEIGHT;
    }
    return total;
}

double CLoadResult::GetRealVolume() const
{
    double total = 0;
    for (const CPlacedBlock& block : placedBlocks)
    {
        const CBoxData& goods = block.GetGoods();
        total += static_cast<double>(block.GetBoxCount()) * goods.REAL_LENGTH * goods.REAL_WIDTH * goods.REAL_HEIGHT;
    }
    return total;
}

double CLoadResult::GetNetLoadWeight() const
{
    double total = 0;
    for (const CPlacedBlock& block : placedBlocks)
        total += static_cast<double>(block.GetBoxCount()) * block.GetGoods().NET_WEIGHT;
    return total;
}

double CLoadResult::GetValue() const
{
    double total = 0;
    for (const CPlacedBlock& block : placedBlocks)
        total += static_cast<double>(block.GetBoxCount()) * block.GetGoods().PRICE;
    return total;
}

double CLoadResult::GetGrossWeight() const
{
    return GetNetLoadWeight() + container.NET_WEIGHT;
}

double CLoadResult::GetVolumeRatio() const
{
    const double ratio = GetRealVolume() / container.GetVolume();
    // A container without volume (not yet sized, or from a file) has no meaningful ratio.
    return std::isfinite(ratio) ? ratio : 0.0;
}

double CLoadResult::GetRemainingLength() const
{
    return container.REAL_L - FarthestReach(placedBlocks, &CPlacedBlock::GetLoadFarX);
}

double CLoadResult::GetRemainingWidth() const
{
    return container.REAL_W - FarthestReach(placedBlocks, &CPlacedBlock::GetLoadFarY);
}

double CLoadResult::GetRemainingHeight() const
{
    return container.REAL_H - FarthestReach(placedBlocks, &CPlacedBlock::GetLoadFarZ);
}

std::int32_t CLoadResult::CountCornerBoxes() const
{
    const double cornerL = container.CONNER_L;
    const double cornerW = container.CONNER_W;
    const double cornerH = container.CONNER_H;
    if (!(cornerL > 0 && cornerW > 0 && cornerH > 0))
        return 0;
    // Both zones stand at the back wall and at the top; they differ only across (y).
    const double zoneZ = container.REAL_H - cornerH;
    const double secondZoneY = container.REAL_W - cornerW;

    // A box counts when it overlaps along x and z (shared by both zones) and along y with
    // either zone; counting per axis keeps the work independent of the box counts.
    std::uint32_t total = 0;  // wraps as unsigned, as box counts do
    for (const CPlacedBlock& block : placedBlocks)
    {
        const IndexRange alongX = OverlapRange(block.position.x, block.GetLoadUnitX(), block.nx, 0.0, cornerL);
        const IndexRange alongZ = OverlapRange(block.position.z, block.GetLoadUnitZ(), block.nz, zoneZ, cornerH);
        const IndexRange firstY = OverlapRange(block.position.y, block.GetLoadUnitY(), block.ny, 0.0, cornerW);
        const IndexRange secondY = OverlapRange(block.position.y, block.GetLoadUnitY(), block.ny, secondZoneY, cornerW);
        const std::uint64_t acrossY = UnionLength(firstY, secondY);
        total += static_cast<std::uint32_t>(alongX.Length()) * static_cast<std::uint32_t>(alongZ.Length()) *
                 static_cast<std::uint32_t>(acrossY);
    }
    return static_cast<std::int32_t>(total);
}

void CLoadResult::Serialize(CArchive& ar)
{
    placedBlocks.Serialize(ar);
    container.Serialize(ar);
    freeSpaces.Serialize(ar);
}
