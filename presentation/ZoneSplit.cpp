#include "presentation/ZoneSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Boxes lo .. hi - 1 of a row.
struct IndexRange
{
    std::uint32_t lo = 0;
    std::uint32_t hi = 0;

    bool Holds(std::uint32_t i) const { return lo <= i && i < hi; }
};

// The first i below count for which the predicate holds, or count; the predicate must turn from
// false to true at most once.
template <typename Pred>
std::uint32_t FirstTrue(std::uint32_t count, Pred pred)
{
    std::uint32_t lo = 0;
    std::uint32_t hi = count;
    while (lo < hi)
    {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The boxes i < count of a row start + i * unit that overlap the zone's extent along the axis,
// with the very sums and comparisons a single box's Intersects makes, so every box is classed
// as it would be on its own.
IndexRange OverlapRange(double start, double unit, std::uint32_t count, double zoneStart, double zoneSize)
{
    auto boxAt = [&](std::uint32_t i) { return start + i * unit; };
    auto reachesZone = [&](std::uint32_t i) { return boxAt(i) + unit * 1u > zoneStart; };
    auto startsBeforeZoneEnd = [&](std::uint32_t i) { return zoneStart + zoneSize > boxAt(i); };
    if (!std::isfinite(unit))
    {
        // Box 0 sits at start + 0 x infinity, which is no number; every later box at the same place.
        const bool later = count > 1 && reachesZone(1) && startsBeforeZoneEnd(1);
        return later ? IndexRange{1, count} : IndexRange{};
    }
    // Box positions rise with i for a unit of 0 or more and fall for a negative one, so each
    // comparison changes its answer at most once along the row.
    IndexRange range;
    if (unit >= 0)
    {
        range.lo = FirstTrue(count, reachesZone);
        range.hi = FirstTrue(count, [&](std::uint32_t i) { return !startsBeforeZoneEnd(i); });
    }
    else
    {
        range.lo = FirstTrue(count, startsBeforeZoneEnd);
        range.hi = FirstTrue(count, [&](std::uint32_t i) { return !reachesZone(i); });
    }
    if (range.hi < range.lo)
        range.hi = range.lo;
    return range;
}

struct AxisRanges
{
    IndexRange first;
    IndexRange second;
};

// The cuts of an axis: 0, count and the ends of both ranges, in order, without repeats.
std::vector<std::uint32_t> Cuts(const AxisRanges& ranges, std::uint32_t count)
{
    std::vector<std::uint32_t> cuts = {0, count, ranges.first.lo, ranges.first.hi, ranges.second.lo,
                                       ranges.second.hi};
    for (std::uint32_t& cut : cuts)
        cut = std::min(cut, count);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}
}  // namespace

std::vector<CZonePart> SplitAtZones(const CPlacedBlock& block, const CPlacement& first, const CPlacement& second)
{
    const double ux = block.GetLoadUnitX();
    const double uy = block.GetLoadUnitY();
    const double uz = block.GetLoadUnitZ();
    const CPoint3D& p = block.position;
    const AxisRanges x{OverlapRange(p.x, ux, block.nx, first.origin.x, first.L),
                       OverlapRange(p.x, ux, block.nx, second.origin.x, second.L)};
    const AxisRanges y{OverlapRange(p.y, uy, block.ny, first.origin.y, first.W),
                       OverlapRange(p.y, uy, block.ny, second.origin.y, second.W)};
    const AxisRanges z{OverlapRange(p.z, uz, block.nz, first.origin.z, first.H),
                       OverlapRange(p.z, uz, block.nz, second.origin.z, second.H)};
    const std::vector<std::uint32_t> xs = Cuts(x, block.nx);
    const std::vector<std::uint32_t> ys = Cuts(y, block.ny);
    const std::vector<std::uint32_t> zs = Cuts(z, block.nz);

    // Every cell between cuts is wholly in or out; runs of cells along y with the same answer
    // are drawn as one part.
    std::vector<CZonePart> parts;
    auto add = [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t j0, std::uint32_t j1, std::uint32_t k0,
                   std::uint32_t k1, bool inZone) {
        CZonePart part{block, inZone, i0, j0, k0};
        part.block.nx = i1 - i0;
        part.block.ny = j1 - j0;
        part.block.nz = k1 - k0;
        part.block.position = CPoint3D(p.x + i0 * ux, p.y + j0 * uy, p.z + k0 * uz);
        parts.push_back(part);
    };
    for (std::size_t a = 0; a + 1 < xs.size(); ++a)
    {
        for (std::size_t c = 0; c + 1 < zs.size(); ++c)
        {
            const std::uint32_t i = xs[a];
            const std::uint32_t k = zs[c];
            auto inZone = [&](std::uint32_t j) {
                return (x.first.Holds(i) && y.first.Holds(j) && z.first.Holds(k)) ||
                       (x.second.Holds(i) && y.second.Holds(j) && z.second.Holds(k));
            };
            std::size_t runStart = 0;
            for (std::size_t b = 1; b < ys.size(); ++b)
            {
                // Close the run at the last cut or where the next cell answers otherwise.
                if (b + 1 == ys.size() || inZone(ys[b]) != inZone(ys[runStart]))
                {
                    add(xs[a], xs[a + 1], ys[runStart], ys[b], zs[c], zs[c + 1], inZone(ys[runStart]));
                    runStart = b;
                }
            }
        }
    }
    return parts;
}
