#include "presentation/FirstBoxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Element/Orientation.h"

namespace
{
// Beyond this box count a plan with irregular blocks is not listed box by box.
constexpr std::uint64_t kListLimit = 1u << 14;
// Coordinates of regular blocks stay within this many millimetres, where sums of a box unit of
// a millimetre or more always change a coordinate.
constexpr double kCoordinateLimit = 1e7;

// The boxes of a block along one axis: box i sits at start + i * unit, the sum the box-by-box
// listing makes.
struct Row
{
    double start;
    double unit;
    std::uint32_t count;

    double At(std::uint32_t i) const { return start + i * unit; }
};

Row AxisX(const CPlacedBlock& b) { return {b.position.x, b.GetLoadUnitX(), b.nx}; }
Row AxisY(const CPlacedBlock& b) { return {b.position.y, b.GetLoadUnitY(), b.ny}; }
Row AxisZ(const CPlacedBlock& b) { return {b.position.z, b.GetLoadUnitZ(), b.nz}; }

// The whole-millimetre key the loading order compares.
std::int64_t Key(double coordinate)
{
    return static_cast<std::int64_t>(std::floor(coordinate));
}

// The first box whose key is at least key (count when none): keys rise along a regular row.
std::uint32_t FirstAtLeast(const Row& row, std::int64_t key)
{
    std::uint32_t lo = 0;
    std::uint32_t hi = row.count;
    while (lo < hi)
    {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (Key(row.At(mid)) >= key)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

bool IsRegularAxis(const Row& row)
{
    const double last = row.At(row.count);
    return row.unit >= 1 && row.unit <= kCoordinateLimit && std::abs(row.start) <= kCoordinateLimit &&
           std::abs(last) <= kCoordinateLimit;
}

bool IsDrawable(const CPlacedBlock& b)
{
    return IsValidOrientation(b.orient) && b.GetBoxCount() != 0 && b.nx != 0 && b.ny != 0 && b.nz != 0;
}

bool IsRegular(const CPlacedBlock& b)
{
    return IsRegularAxis(AxisX(b)) && IsRegularAxis(AxisY(b)) && IsRegularAxis(AxisZ(b));
}

std::uint64_t BoxesOf(const CPlacedBlock& b)
{
    return std::uint64_t(b.nx) * b.ny * b.nz;
}

// One row of sequences merged by key: each sequence a row of one block with a weight (boxes per
// element). Finds the smallest key whose elements, with all those of smaller keys, reach need.
struct Sequence
{
    Row row;
    std::uint64_t weight;
};

std::uint64_t BoxesBelow(const std::vector<Sequence>& sequences, std::int64_t key)
{
    std::uint64_t boxes = 0;
    for (const Sequence& s : sequences)
        boxes += s.weight * FirstAtLeast(s.row, key);
    return boxes;
}

std::int64_t CutKey(const std::vector<Sequence>& sequences, std::uint64_t need)
{
    std::int64_t lo = Key(sequences.front().row.At(0));
    std::int64_t hi = lo;
    for (const Sequence& s : sequences)
    {
        lo = std::min(lo, Key(s.row.At(0)));
        hi = std::max(hi, Key(s.row.At(s.row.count - 1)));
    }
    while (lo < hi)
    {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (BoxesBelow(sequences, mid + 1) >= need)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// A box range of one block.
struct Part
{
    const CPlacedBlock* block;
    std::uint32_t i0, i1, j0, j1, k0, k1;
};

// Collects the parts and hands them over in one piece, so that many parts never grow the
// array step by step.
class CPartCollector
{
public:
    void Add(const Part& r)
    {
        if (r.i1 <= r.i0 || r.j1 <= r.j0 || r.k1 <= r.k0)
            return;
        CPlacedBlock part = *r.block;
        part.nx = r.i1 - r.i0;
        part.ny = r.j1 - r.j0;
        part.nz = r.k1 - r.k0;
        part.position = CPoint3D(AxisX(*r.block).At(r.i0), AxisY(*r.block).At(r.j0), AxisZ(*r.block).At(r.k0));
        m_parts.push_back(part);
    }

    void MoveTo(CPlacedBlockArray& parts)
    {
        parts.SetSize(static_cast<int>(m_parts.size()));
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            parts[static_cast<int>(i)] = m_parts[i];
    }

private:
    std::vector<CPlacedBlock> m_parts;
};

// A layer of boxes across x (one i of a block), and a row along y (one i and k).
struct Layer
{
    const CPlacedBlock* block;
    std::uint32_t i;
};
struct RowOfBoxes
{
    const CPlacedBlock* block;
    std::uint32_t i;
    std::uint32_t k;
};

// Rows at exactly one x and z: their boxes in order of y.
void TakeFromRows(const std::vector<RowOfBoxes>& rows, std::uint64_t need, CPartCollector& out)
{
    std::vector<Sequence> sequences;
    for (const RowOfBoxes& r : rows)
        sequences.push_back({AxisY(*r.block), 1});
    const std::int64_t key = CutKey(sequences, need);
    std::vector<std::uint32_t> taken(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        taken[r] = FirstAtLeast(sequences[r].row, key);
        need -= taken[r];
    }
    // The boxes of the cut key come row by row, the order in which they were listed.
    for (std::size_t r = 0; r < rows.size() && need > 0; ++r)
    {
        const std::uint32_t more = FirstAtLeast(sequences[r].row, key + 1) - taken[r];
        const std::uint32_t used = static_cast<std::uint32_t>(std::min<std::uint64_t>(more, need));
        taken[r] += used;
        need -= used;
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        out.Add({rows[r].block, rows[r].i, rows[r].i + 1, 0, taken[r], rows[r].k, rows[r].k + 1});
}

// Layers at exactly one x: their boxes by z, then rows at the same z by y.
void TakeFromLayers(const std::vector<Layer>& layers, std::uint64_t need, CPartCollector& out)
{
    std::vector<Sequence> sequences;
    for (const Layer& l : layers)
        sequences.push_back({AxisZ(*l.block), l.block->ny});
    const std::int64_t key = CutKey(sequences, need);
    std::vector<RowOfBoxes> cutRows;
    for (std::size_t s = 0; s < layers.size(); ++s)
    {
        const Layer& l = layers[s];
        const std::uint32_t below = FirstAtLeast(sequences[s].row, key);
        out.Add({l.block, l.i, l.i + 1, 0, l.block->ny, 0, below});
        need -= sequences[s].weight * below;
        for (std::uint32_t k = below; k < FirstAtLeast(sequences[s].row, key + 1); ++k)
            cutRows.push_back({l.block, l.i, k});
    }
    // Rows of the cut key at exactly equal z are ordered together.
    for (std::size_t r = 0; r < cutRows.size() && need > 0;)
    {
        const double z = AxisZ(*cutRows[r].block).At(cutRows[r].k);
        std::size_t end = r + 1;
        std::uint64_t boxes = cutRows[r].block->ny;
        while (end < cutRows.size() && AxisZ(*cutRows[end].block).At(cutRows[end].k) == z)
            boxes += cutRows[end++].block->ny;
        if (boxes <= need)
        {
            for (std::size_t t = r; t < end; ++t)
                out.Add({cutRows[t].block, cutRows[t].i, cutRows[t].i + 1, 0, cutRows[t].block->ny, cutRows[t].k,
                         cutRows[t].k + 1});
            need -= boxes;
        }
        else
        {
            TakeFromRows(std::vector<RowOfBoxes>(cutRows.begin() + r, cutRows.begin() + end), need, out);
            need = 0;
        }
        r = end;
    }
}

// Regular blocks only: whole layers by x, the layers at the cut key by exact x.
void TakeRegular(const std::vector<const CPlacedBlock*>& blocks, std::uint64_t need, CPartCollector& out)
{
    if (need == 0 || blocks.empty())
        return;
    std::vector<Sequence> sequences;
    for (const CPlacedBlock* b : blocks)
        sequences.push_back({AxisX(*b), std::uint64_t(b->ny) * b->nz});
    const std::int64_t key = CutKey(sequences, need);
    std::vector<Layer> cutLayers;
    for (std::size_t s = 0; s < blocks.size(); ++s)
    {
        const CPlacedBlock* b = blocks[s];
        const std::uint32_t below = FirstAtLeast(sequences[s].row, key);
        out.Add({b, 0, below, 0, b->ny, 0, b->nz});
        need -= sequences[s].weight * below;
        for (std::uint32_t i = below; i < FirstAtLeast(sequences[s].row, key + 1); ++i)
            cutLayers.push_back({b, i});
    }
    for (std::size_t l = 0; l < cutLayers.size() && need > 0;)
    {
        const double x = AxisX(*cutLayers[l].block).At(cutLayers[l].i);
        std::size_t end = l + 1;
        std::uint64_t boxes = std::uint64_t(cutLayers[l].block->ny) * cutLayers[l].block->nz;
        while (end < cutLayers.size() && AxisX(*cutLayers[end].block).At(cutLayers[end].i) == x)
        {
            boxes += std::uint64_t(cutLayers[end].block->ny) * cutLayers[end].block->nz;
            ++end;
        }
        if (boxes <= need)
        {
            for (std::size_t t = l; t < end; ++t)
                out.Add({cutLayers[t].block, cutLayers[t].i, cutLayers[t].i + 1, 0, cutLayers[t].block->ny, 0,
                         cutLayers[t].block->nz});
            need -= boxes;
        }
        else
        {
            TakeFromLayers(std::vector<Layer>(cutLayers.begin() + l, cutLayers.begin() + end), need, out);
            need = 0;
        }
        l = end;
    }
}

// Every box listed and sorted: for the few plans with irregular blocks.
void TakeListed(const std::vector<const CPlacedBlock*>& blocks, std::uint64_t count, CPlacedBlockArray& parts)
{
    std::uint64_t total = 0;
    for (const CPlacedBlock* b : blocks)
        total += BoxesOf(*b);
    CPlacedBlockArray boxes;
    boxes.SetSize(static_cast<int>(total));
    int n = 0;
    for (const CPlacedBlock* b : blocks)
    {
        CPlacedBlock box = *b;
        box.nx = box.ny = box.nz = 1;
        for (std::uint32_t i = 0; i < b->nx; ++i)
            for (std::uint32_t j = 0; j < b->ny; ++j)
                for (std::uint32_t k = 0; k < b->nz; ++k)
                {
                    box.position = CPoint3D(AxisX(*b).At(i), AxisY(*b).At(j), AxisZ(*b).At(k));
                    boxes[n++] = box;
                }
    }
    boxes.SortByPosition();
    const int taken = static_cast<int>(std::min(count, total));
    parts.SetSize(taken);
    for (int i = 0; i < taken; ++i)
        parts[i] = boxes[i];
}
}  // namespace

std::uint64_t CountDrawableBoxes(const CPlacedBlockArray& blocks)
{
    std::uint64_t total = 0;
    for (const CPlacedBlock& b : blocks)
        if (IsDrawable(b))
            total += BoxesOf(b);
    return total;
}

void TakeFirstBoxes(const CPlacedBlockArray& blocks, std::uint64_t count, CPlacedBlockArray& parts)
{
    parts.SetSize(0);
    std::vector<const CPlacedBlock*> drawable;
    std::vector<const CPlacedBlock*> regular;
    std::uint64_t total = 0;
    for (const CPlacedBlock& b : blocks)
    {
        if (!IsDrawable(b))
            continue;
        drawable.push_back(&b);
        total += BoxesOf(b);
        if (IsRegular(b))
            regular.push_back(&b);
    }
    count = std::min(count, total);
    if (regular.size() != drawable.size() && total <= kListLimit)
    {
        TakeListed(drawable, count, parts);
        return;
    }
    std::uint64_t regularTotal = 0;
    for (const CPlacedBlock* b : regular)
        regularTotal += BoxesOf(*b);
    CPartCollector out;
    if (count >= regularTotal)
    {
        for (const CPlacedBlock* b : regular)
            out.Add({b, 0, b->nx, 0, b->ny, 0, b->nz});
    }
    else
        TakeRegular(regular, count, out);
    out.MoveTo(parts);
}
