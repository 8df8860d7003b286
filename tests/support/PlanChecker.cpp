/*
 * Checks a packing plan of placed blocks and free spaces inside a bound box and returns one
 * readable sentence per violation. Check runs its passes in order: each block's counts,
 * orientation, sizes and containment; block pairs for overlap; stack classes and the support of
 * each raised block's bottom layer; each space's sizes, containment and overlap with blocks and
 * other spaces; then whether each space's floor is carried and with which class. CheckPlan and
 * CheckPlanInSpace differ only in the bound and floor class they pass, and the PlanIsValid pair
 * turns the list into a gtest assertion.
 */
#include "support/PlanChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <utility>

// Deliberately written from the records' raw fields only: no accessor of the engine's geometry,
// no cut routine, no overlap test of the engine is used here.

namespace
{
// Overlaps must exceed this to count, while containment and touching may be off by up to it.
constexpr double kTol = 1e-3;  // mm

// Axis-aligned box: lo and hi along x, y and z.
struct Box3
{
    double lo[3];
    double hi[3];
};

// A footprint in the x-y plane, x0..x1 by y0..y1.
struct Rect
{
    double x0, x1, y0, y1;
};

// Which carton dimension (0 length, 1 width, 2 height) lies along x, y, z in each orientation.
constexpr int kDims[6][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}};

// dim is a carton dimension taken from kDims, not an axis.
double LoadSize(const CBoxData& g, int dim)
{
    return dim == 0 ? g.LOAD_LENGTH : dim == 1 ? g.LOAD_WIDTH : g.LOAD_HEIGHT;
}

double SupportPct(const CBoxData& g, int dim)
{
    return dim == 0 ? g.SUPPORT_PCT_LENGTH : dim == 1 ? g.SUPPORT_PCT_WIDTH : g.SUPPORT_PCT_HEIGHT;
}

// Default stream precision gives six significant digits, so messages may show rounded values.
std::string Fmt(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Where(const Box3& b)
{
    return "[" + Fmt(b.lo[0]) + ".." + Fmt(b.hi[0]) + "] x [" + Fmt(b.lo[1]) + ".." + Fmt(b.hi[1]) + "] x [" +
           Fmt(b.lo[2]) + ".." + Fmt(b.hi[2]) + "]";
}

// Length of the common part of two intervals: negative when apart, 0 when they only touch.
double Overlap(double a0, double a1, double b0, double b1)
{
    return std::min(a1, b1) - std::max(a0, b0);
}

// Boxes overlap only when every axis overlaps by more than kTol, so faces that touch do not; the
// negated test also treats a NaN overlap as none.
bool Overlaps3(const Box3& a, const Box3& b)
{
    for (int k = 0; k < 3; ++k)
        if (!(Overlap(a.lo[k], a.hi[k], b.lo[k], b.hi[k]) > kTol))
            return false;
    return true;
}

// Overlap in x and y only, whatever the heights.
bool FootprintsOverlap(const Box3& a, const Box3& b)
{
    return Overlap(a.lo[0], a.hi[0], b.lo[0], b.hi[0]) > kTol && Overlap(a.lo[1], a.hi[1], b.lo[1], b.hi[1]) > kTol;
}

// The bound is widened by kTol on each side; the negated comparisons make a NaN coordinate count
// as outside.
bool Inside(const Box3& b, const Box3& bound)
{
    for (int k = 0; k < 3; ++k)
        if (!(b.lo[k] >= bound.lo[k] - kTol) || !(b.hi[k] <= bound.hi[k] + kTol))
            return false;
    return true;
}

bool Finite(const Box3& b)
{
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(b.lo[k]) || !std::isfinite(b.hi[k]))
            return false;
    return true;
}

// The rectangles clipped to the area, cut into a grid of cells: cell (i, j) is covered when some
// rectangle holds its centre.
struct CoverGrid
{
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<char> covered;  // (xs.size() - 1) x (ys.size() - 1), row by x

    // Cut lines are the area's edges plus every rectangle edge strictly inside it, sorted and
    // deduplicated: area 0..10 with a rectangle at 2..5 gives xs {0, 2, 5, 10}, three columns.
    // Each cell is then covered when its centre lies strictly inside some rectangle, and edges
    // outside the area add no lines.
    CoverGrid(const Rect& area, const std::vector<Rect>& rects)
    {
        xs = {area.x0, area.x1};
        ys = {area.y0, area.y1};
        for (const Rect& r : rects)
        {
            if (r.x0 > area.x0 && r.x0 < area.x1) xs.push_back(r.x0);
            if (r.x1 > area.x0 && r.x1 < area.x1) xs.push_back(r.x1);
            if (r.y0 > area.y0 && r.y0 < area.y1) ys.push_back(r.y0);
            if (r.y1 > area.y0 && r.y1 < area.y1) ys.push_back(r.y1);
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        const std::size_t nx = xs.size() - 1;
        const std::size_t ny = ys.size() - 1;
        covered.assign(nx * ny, 0);
        for (std::size_t i = 0; i < nx; ++i)
            for (std::size_t j = 0; j < ny; ++j)
            {
                const double cx = (xs[i] + xs[i + 1]) / 2;
                const double cy = (ys[j] + ys[j + 1]) / 2;
                // Slivers narrower than the tolerance count as covered.
                bool in = xs[i + 1] - xs[i] <= kTol || ys[j + 1] - ys[j] <= kTol;
                for (std::size_t r = 0; r < rects.size() && !in; ++r)
                    in = cx > rects[r].x0 && cx < rects[r].x1 && cy > rects[r].y0 && cy < rects[r].y1;
                covered[i * ny + j] = in ? 1 : 0;
            }
    }

    // Cells are stored row by x: cell (i, j) sits at i * ny + j.
    bool Cell(std::size_t i, std::size_t j) const { return covered[i * (ys.size() - 1) + j] != 0; }

    bool All() const
    {
        return std::all_of(covered.begin(), covered.end(), [](char c) { return c != 0; });
    }

    // Whether some rectangle of whole cells, at least needX by needY, is covered throughout.
    bool HasCoveredRect(double needX, double needY) const
    {
        const std::size_t nx = xs.size() - 1;
        const std::size_t ny = ys.size() - 1;
        for (std::size_t a = 0; a < nx; ++a)
            for (std::size_t b = a + 1; b <= nx; ++b)
            {
                if (xs[b] - xs[a] < needX - kTol)
                    continue;
                for (std::size_t c = 0; c < ny; ++c)
                    for (std::size_t d = c + 1; d <= ny; ++d)
                    {
                        if (ys[d] - ys[c] < needY - kTol)
                            continue;
                        bool all = true;
                        for (std::size_t i = a; i < b && all; ++i)
                            for (std::size_t j = c; j < d && all; ++j)
                                all = Cell(i, j);
                        if (all)
                            return true;
                    }
            }
        return false;
    }
};

// The geometry of one block, from its raw fields, in axis order x, y, z.
struct BlockInfo
{
    bool usable = false;  // geometry known (valid orientation, positive finite sizes)
    Box3 box{};
    double unit[3] = {};      // one carton along x, y, z
    double overhang[3] = {};  // allowance along x and y (z unused)
    std::uint8_t supportClass = 0;
};

// Messages name blocks and spaces by their index in their array.
std::string Name(const char* kind, int i)
{
    return std::string(kind) + " " + std::to_string(i);
}

// Appends a message for each axis with no carton, for an orientation code above 5 (then stops,
// since ORIENT cannot be indexed with it), for an orientation whose ALLOW is 0, and for each count
// above a non-zero limit.
void CheckCounts(const CPlacedBlock& b, int i, std::vector<std::string>& out)
{
    const CBoxData& g = b.GetGoods();
    const std::uint32_t counts[3] = {b.nx, b.ny, b.nz};
    const char* axes[3] = {"x", "y", "z"};
    for (int k = 0; k < 3; ++k)
        if (counts[k] < 1)
            out.push_back(Name("block", i) + ": no carton along " + axes[k]);
    if (b.orient > 5)
    {
        out.push_back(Name("block", i) + ": orientation code " + std::to_string(b.orient) + " is not 0 to 5");
        return;
    }
    const CBoxOrient& rule = g.ORIENT[b.orient];
    if (rule.ALLOW == 0)
        out.push_back(Name("block", i) + ": orientation " + std::to_string(b.orient) + " is not allowed");
    const std::int32_t limits[3] = {rule.MAX_PLACE_DEEP, rule.MAX_PLACE_HORZ, rule.MAX_PLACE_VERT};
    const char* names[3] = {"MAX_PLACE_DEEP", "MAX_PLACE_HORZ", "MAX_PLACE_VERT"};
    for (int k = 0; k < 3; ++k)
    {
        if (limits[k] == 0)
            continue;  // stored 0: no limit
        // Compared as 64-bit signed, so a negative limit is exceeded by any count instead of
        // turning into a huge unsigned value.
        if (static_cast<std::int64_t>(counts[k]) > static_cast<std::int64_t>(limits[k]))
            out.push_back(Name("block", i) + ": " + std::to_string(counts[k]) + " cartons along " + axes[k] +
                          " exceed " + names[k] + " " + std::to_string(limits[k]));
    }
}

// For each axis, kDims picks the carton dimension lying along it; the block spans position plus
// unit times count.
BlockInfo Measure(const CPlacedBlock& b)
{
    BlockInfo info;
    // An orientation code above 5 leaves usable false and the box empty.
    if (b.orient > 5)
        return info;
    const CBoxData& g = b.GetGoods();
    const std::uint32_t counts[3] = {b.nx, b.ny, b.nz};
    const double pos[3] = {b.position.x, b.position.y, b.position.z};
    info.usable = true;
    for (int k = 0; k < 3; ++k)
    {
        const int dim = kDims[b.orient][k];
        info.unit[k] = LoadSize(g, dim);
        const double pct = SupportPct(g, dim);
        // Overhang is the part of a carton allowed past its support: unit 400 with SUPPORT_PCT
        // 0.75 gives 100; a percentage of 0 allows any overhang.
        info.overhang[k] = pct == 0.0 ? std::numeric_limits<double>::infinity() : info.unit[k] * (1.0 - pct);
        info.box.lo[k] = pos[k];
        info.box.hi[k] = pos[k] + info.unit[k] * counts[k];
        // A position that is not finite still leaves usable true; Check reports it separately
        // through Finite.
        if (!(info.unit[k] > 0) || !std::isfinite(info.unit[k]))
            info.usable = false;
    }
    info.supportClass = g.ORIENT[b.orient].SUPPORT_STACK_CLASS;
    return info;
}

// The longest run within [lo, hi] that the rectangles cover along one axis (x or y).
double LongestCoveredRun(const std::vector<Rect>& rects, bool alongX, double lo, double hi)
{
    // Clips each rectangle to lo..hi along the axis, sorts the spans and joins those starting
    // within kTol of the current run's end: spans 0..3, 3.0005..5 and 6..8 give runs 0..5 and
    // 6..8, so 5.
    std::vector<std::pair<double, double>> spans;
    for (const Rect& r : rects)
    {
        const double a = std::max(alongX ? r.x0 : r.y0, lo);
        const double b = std::min(alongX ? r.x1 : r.y1, hi);
        if (b > a)
            spans.emplace_back(a, b);
    }
    std::sort(spans.begin(), spans.end());
    double best = 0;
    double runStart = 0;
    // Minus infinity makes the first span always start a run.
    double runEnd = -std::numeric_limits<double>::infinity();
    for (const auto& span : spans)
    {
        if (span.first > runEnd + kTol)
            runStart = span.first;
        runEnd = std::max(runEnd, span.second);
        best = std::max(best, runEnd - runStart);
    }
    return best;
}

// Every carton of the block's bottom layer needs one supported rectangle inside its footprint,
// at least its size less its overhang allowance along x and along y. This is stricter than
// adding supported lengths up, and it is what a carton straddling a gap needs.
bool BottomLayerSupported(const CPlacedBlock& b, const BlockInfo& info, const std::vector<Rect>& under,
                          std::string& why)
{
    // Quick case: a single rectangle below covering the whole footprint, within kTol, carries
    // every carton.
    const Rect whole{info.box.lo[0], info.box.hi[0], info.box.lo[1], info.box.hi[1]};
    for (const Rect& r : under)
        if (r.x0 <= whole.x0 + kTol && r.x1 >= whole.x1 - kTol && r.y0 <= whole.y0 + kTol && r.y1 >= whole.y1 - kTol)
            return true;  // one block carries the whole bottom
    // The needed support is unit less overhang, that is unit times SUPPORT_PCT: 400 at 0.75 needs
    // 300; an infinite overhang makes the need minus infinity.
    const double needX = info.unit[0] - info.overhang[0];
    const double needY = info.unit[1] - info.overhang[1];
    // Each carton of the bottom layer is checked on its own, with its footprint computed from the
    // block's corner and its grid position.
    for (std::uint32_t i = 0; i < b.nx; ++i)
        for (std::uint32_t j = 0; j < b.ny; ++j)
        {
            const Rect carton{info.box.lo[0] + info.unit[0] * i, info.box.lo[0] + info.unit[0] * (i + 1),
                              info.box.lo[1] + info.unit[1] * j, info.box.lo[1] + info.unit[1] * (j + 1)};
            std::vector<Rect> clipped;
            bool single = false;
            for (const Rect& r : under)
            {
                // Each rectangle below is clipped to the carton; pieces no wider than kTol in
                // either axis are dropped, and one piece large enough in both axes settles the
                // carton.
                const Rect c{std::max(r.x0, carton.x0), std::min(r.x1, carton.x1), std::max(r.y0, carton.y0),
                             std::min(r.y1, carton.y1)};
                if (!(c.x1 - c.x0 > kTol && c.y1 - c.y0 > kTol))
                    continue;
                clipped.push_back(c);
                if (c.x1 - c.x0 >= needX - kTol && c.y1 - c.y0 >= needY - kTol)
                    single = true;
            }
            if (single)
                continue;
            // An unlimited allowance along one axis lets a carton reach past all support along it
            // (the packers then extend a block to the end of the room): only the other axis counts,
            // against the support anywhere under the block.
            if (needX <= kTol && needY <= kTol)
                continue;
            if (needX <= kTol && LongestCoveredRun(under, false, carton.y0, carton.y1) >= needY - kTol)
                continue;
            if (needY <= kTol && LongestCoveredRun(under, true, carton.x0, carton.x1) >= needX - kTol)
                continue;
            // Failing that, the pieces together must hold a covered rectangle of the needed size:
            // for a carton 0..400 needing 300 along x, blocks under 0..200 and 200..400 give two
            // covered cells and the span 0..400 passes, though neither piece reaches 300 alone.
            if (!clipped.empty() && CoverGrid(carton, clipped).HasCoveredRect(needX, needY))
                continue;
            why = "carton " + std::to_string(i) + "," + std::to_string(j) + " of the bottom layer at x " +
                  Fmt(carton.x0) + ", y " + Fmt(carton.y0) + " overhangs its support beyond the allowance (" +
                  Fmt(info.overhang[0]) + " along x, " + Fmt(info.overhang[1]) + " along y)";
            return false;
        }
    return true;
}

std::vector<std::string> Check(const Box3& bound, std::uint8_t floorClass, const CPlacedBlockArray& blocks,
                               const CPlacementArray& spaces)
{
    // Messages come out in the order of the passes, blocks before spaces.
    std::vector<std::string> out;
    const int nb = blocks.GetSize();
    std::vector<BlockInfo> infos(static_cast<std::size_t>(nb));

    for (int i = 0; i < nb; ++i)
    {
        const CPlacedBlock& b = blocks[i];
        CheckCounts(b, i, out);
        infos[i] = Measure(b);
        // Unusable blocks are left out of every later pass; a bad orientation code already has its
        // message from CheckCounts, so only the size trouble is reported here.
        if (!infos[i].usable)
        {
            if (b.orient <= 5)
                out.push_back(Name("block", i) + ": carton sizes are not positive and finite");
            continue;
        }
        // Finite is tested first so a NaN position gets its own message instead of a containment
        // one.
        if (!Finite(infos[i].box))
            out.push_back(Name("block", i) + ": position or extent is not finite");
        else if (!Inside(infos[i].box, bound))
            out.push_back(Name("block", i) + " " + Where(infos[i].box) + " reaches outside " + Where(bound));
    }

    // Each pair is tested once, j after i, so n blocks take n(n-1)/2 tests.
    for (int i = 0; i < nb; ++i)
        for (int j = i + 1; j < nb; ++j)
            if (infos[i].usable && infos[j].usable && Overlaps3(infos[i].box, infos[j].box))
                out.push_back(Name("block", i) + " " + Where(infos[i].box) + " overlaps " + Name("block", j) + " " +
                              Where(infos[j].box));

    // Stacking. Unspecified for whole blocks beyond single cartons, so the rule is the cautious
    // one: every block below must carry this goods by stack class, every bottom carton must be
    // supported as a single carton would be, and a block must be able to carry itself.
    for (int i = 0; i < nb; ++i)
    {
        const BlockInfo& info = infos[i];
        if (!info.usable || !Finite(info.box))
            continue;
        const CPlacedBlock& b = blocks[i];
        const std::uint8_t upper = b.GetGoods().STACK_CLASS;
        // With more than one layer the block's cartons stand on each other, so its stack class
        // must reach the support class of its own orientation.
        if (b.nz > 1 && upper < info.supportClass)
            out.push_back(Name("block", i) + ": stacks its own cartons, but stack class " + std::to_string(upper) +
                          " may not stand on support class " + std::to_string(info.supportClass));
        // A block whose bottom is at the bound's floor answers only to the floor class and needs
        // no support check.
        if (std::fabs(info.box.lo[2] - bound.lo[2]) <= kTol)
        {
            if (upper < floorClass)
                out.push_back(Name("block", i) + ": stack class " + std::to_string(upper) +
                              " may not stand on a floor of class " + std::to_string(floorClass));
            continue;
        }
        std::vector<Rect> under;
        for (int j = 0; j < nb; ++j)
        {
            const BlockInfo& s = infos[j];
            // A block counts as below when its top is within kTol of this bottom and their
            // footprints overlap; blocks merely side by side do not.
            if (j == i || !s.usable || std::fabs(s.box.hi[2] - info.box.lo[2]) > kTol ||
                !FootprintsOverlap(s.box, info.box))
                continue;
            under.push_back(Rect{s.box.lo[0], s.box.hi[0], s.box.lo[1], s.box.hi[1]});
            // Every block below is checked, not only the most demanding one, so one block may give
            // several messages.
            if (upper < s.supportClass)
                out.push_back(Name("block", i) + ": stack class " + std::to_string(upper) + " stands on " +
                              Name("block", j) + " of support class " + std::to_string(s.supportClass));
        }
        std::string why;
        if (under.empty())
            out.push_back(Name("block", i) + " " + Where(info.box) + " floats: no block top at its bottom");
        else if (!BottomLayerSupported(b, info, under, why))
            out.push_back(Name("block", i) + ": " + why);
    }

    const int ns = spaces.GetSize();
    // good marks spaces with valid sizes; the others get one message and are skipped by every
    // later space check.
    std::vector<Box3> sb(static_cast<std::size_t>(ns));
    std::vector<bool> good(static_cast<std::size_t>(ns), false);
    for (int k = 0; k < ns; ++k)
    {
        const CPlacement& s = spaces[k];
        sb[k] = Box3{{s.origin.x, s.origin.y, s.origin.z},
                     {s.origin.x + s.L, s.origin.y + s.W, s.origin.z + s.H}};
        // The negated test also catches NaN sizes.
        if (!(s.L > 0 && s.W > 0 && s.H > 0) || !Finite(sb[k]))
        {
            out.push_back(Name("space", k) + ": sizes " + Fmt(s.L) + " x " + Fmt(s.W) + " x " + Fmt(s.H) +
                          " are not positive and finite");
            continue;
        }
        good[k] = true;
        if (!Inside(sb[k], bound))
            out.push_back(Name("space", k) + " " + Where(sb[k]) + " reaches outside " + Where(bound));
        for (int i = 0; i < nb; ++i)
            if (infos[i].usable && Overlaps3(sb[k], infos[i].box))
                out.push_back(Name("space", k) + " " + Where(sb[k]) + " overlaps " + Name("block", i) + " " +
                              Where(infos[i].box));
    }
    // Spaces are compared pairwise with each other, once per pair, only when both are good.
    for (int k = 0; k < ns; ++k)
        for (int m = k + 1; m < ns; ++m)
            if (good[k] && good[m] && Overlaps3(sb[k], sb[m]))
                out.push_back(Name("space", k) + " " + Where(sb[k]) + " overlaps " + Name("space", m) + " " +
                              Where(sb[m]));

    // A space promises that a carton put anywhere on its floor stands: on the bound's floor, or
    // on block tops that cover its whole floor, the most demanding of them setting its class.
    for (int k = 0; k < ns; ++k)
    {
        if (!good[k])
            continue;
        const std::uint8_t cls = spaces[k].floorClass;
        // A space on the floor must carry exactly the floor's class, neither lower nor higher.
        if (std::fabs(sb[k].lo[2] - bound.lo[2]) <= kTol)
        {
            if (cls != floorClass)
                out.push_back(Name("space", k) + " " + Where(sb[k]) + " on the floor carries class " +
                              std::to_string(cls) + ", the floor has " + std::to_string(floorClass));
            continue;
        }
        std::vector<Rect> under;
        // Starts at -1 so the first block below always sets it; the class is compared for
        // equality.
        int highest = -1;
        for (int i = 0; i < nb; ++i)
        {
            const BlockInfo& s = infos[i];
            if (!s.usable || std::fabs(s.box.hi[2] - sb[k].lo[2]) > kTol || !FootprintsOverlap(s.box, sb[k]))
                continue;
            under.push_back(Rect{s.box.lo[0], s.box.hi[0], s.box.lo[1], s.box.hi[1]});
            highest = std::max<int>(highest, s.supportClass);
        }
        const Rect floor{sb[k].lo[0], sb[k].hi[0], sb[k].lo[1], sb[k].hi[1]};
        // Unlike a block, a space needs its whole floor covered by block tops, not just a large
        // enough rectangle under each carton.
        if (under.empty() || !CoverGrid(floor, under).All())
            out.push_back(Name("space", k) + " " + Where(sb[k]) + " is not fully carried by block tops at z " +
                          Fmt(sb[k].lo[2]));
        else if (cls != highest)
            out.push_back(Name("space", k) + " " + Where(sb[k]) + " carries class " + std::to_string(cls) +
                          ", the blocks below need " + std::to_string(highest));
    }
    return out;
}

::testing::AssertionResult ToAssertion(const std::vector<std::string>& violations)
{
    // An empty list passes; otherwise the failure gives the count and then each violation on its
    // own indented line.
    if (violations.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << violations.size() << " violation(s):";
    for (const std::string& v : violations)
        failure << "\n  " << v;
    return failure;
}
}  // namespace

std::vector<std::string> CheckPlan(const CContainerData& container, const CPlacedBlockArray& blocks,
                                   const CPlacementArray& spaces)
{
    // A container's bound starts at the origin and its floor has class 0.
    const Box3 bound{{0, 0, 0}, {container.REAL_L, container.REAL_W, container.REAL_H}};
    return Check(bound, 0, blocks, spaces);
}

std::vector<std::string> CheckPlanInSpace(const CPlacement& bound, const CPlacedBlockArray& blocks,
                                          const CPlacementArray& spaces)
{
    // A space as bound spans origin plus L, W, H and passes its own floorClass, so blocks and
    // spaces on its floor are held to that class.
    const Box3 box{{bound.origin.x, bound.origin.y, bound.origin.z},
                   {bound.origin.x + bound.L, bound.origin.y + bound.W, bound.origin.z + bound.H}};
    return Check(box, bound.floorClass, blocks, spaces);
}

::testing::AssertionResult PlanIsValid(const CContainerData& container, const CPlacedBlockArray& blocks,
                                       const CPlacementArray& spaces)
{
    // Fails with every violation listed, which reads well in an EXPECT_TRUE or ASSERT_TRUE.
    return ToAssertion(CheckPlan(container, blocks, spaces));
}

::testing::AssertionResult PlanIsValidInSpace(const CPlacement& bound, const CPlacedBlockArray& blocks,
                                              const CPlacementArray& spaces)
{
    // The same within a space's bound.
    return ToAssertion(CheckPlanInSpace(bound, blocks, spaces));
}
