#include "Element/FillSpace/SliceCandidate.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Element/BoxData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/ClampCount.h"
#include "Element/FillSpace/ColumnPattern.h"
#include "Element/Orientation.h"
#include "Element/Placement.h"

namespace
{

double Larger(double a, double b) { return a > b ? a : b; }
double Smaller(double a, double b) { return a < b ? a : b; }
std::uint32_t SmallerCount(std::uint32_t a, std::uint32_t b) { return a < b ? a : b; }

// What the generators read of one orientation, taken from the goods once per call.
struct OrientFacts
{
    bool allowed = false;
    bool carriesItself = false;  // the goods may stand on its own boxes in this orientation
    double d = 0;                // box size along x
    double h = 0;                // along y
    double v = 0;                // along z
    double ov = 0;               // overhang allowed along x
    std::uint32_t MD = 0;        // count limits along x, y, z
    std::uint32_t MH = 0;
    std::uint32_t MV = 0;  // one layer when the top face may not carry the goods itself
};

struct GoodsFacts
{
    explicit GoodsFacts(const CBoxData& goods, const CStackTable* stackTable = nullptr)
    {
        for (std::uint8_t p = 0; p < kOrientationCount; ++p)
        {
            OrientFacts& f = o[p];
            f.allowed = goods.GetAllow(p) != 0;
            f.carriesItself = goods.CanStackWith(p, goods, stackTable);
            f.d = goods.GetLoadDeep(p);
            f.h = goods.GetLoadHorz(p);
            f.v = goods.GetLoadVert(p);
            f.ov = goods.GetMaxOverhangX(p);
            f.MD = PlaceLimit(goods.GetMaxPlaceDeep(p));
            f.MH = PlaceLimit(goods.GetMaxPlaceHorz(p));
            const std::uint32_t vert = PlaceLimit(goods.GetMaxPlaceVert(p));
            f.MV = f.carriesItself ? vert : SmallerCount(1u, vert);
        }
    }
    OrientFacts o[kOrientationCount];
};

struct Room
{
    double L;
    double W;
    double H;
};

// The running best of one generator: a combination replaces it only with strictly more boxes.
class BestOf
{
public:
    explicit BestOf(std::int32_t type) { m_best.type = type; }

    void Offer(std::uint32_t total, const CSliceBlock& b1, const CSliceBlock& b2, const CSliceBlock& b3 = {})
    {
        if (total <= m_total)
            return;
        m_total = total;
        m_best.blocks[0] = b1;
        m_best.blocks[1] = b2;
        m_best.blocks[2] = b3;
    }
    const CSliceCandidate& Get() const { return m_best; }

private:
    CSliceCandidate m_best;
    std::uint32_t m_total = 0;
};

CSliceBlock Block(std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, std::uint8_t orient)
{
    CSliceBlock b;
    b.nx = nx;
    b.ny = ny;
    b.nz = nz;
    b.orient = orient;
    return b;
}

bool HasBoxes(std::uint32_t nx, std::uint32_t ny, std::uint32_t nz) { return nx != 0 && ny != 0 && nz != 0; }

// Sub-block 1 of types 2 to 9: b wide (within the limit), full counts along x and z.
struct FirstBlock
{
    FirstBlock(const OrientFacts& f, std::uint32_t b, const Room& r)
        : ny(SmallerCount(b, f.MH)), fullNx(CountBoxes(r.L, f.d, f.MD)), fullNz(CountBoxes(r.H, f.v, f.MV)),
          Y(ny * f.h)
    {
    }
    std::uint32_t ny;
    std::uint32_t fullNx;
    std::uint32_t fullNz;
    double Y;
};


// Type 1 is one block; the types of two and three sub-blocks are shapes read by one enumeration.
bool MakeType1(const GoodsFacts& g, std::uint8_t o, std::uint32_t b, const Room& r, CSliceCandidate& out)
{
    const OrientFacts& f = g.o[o];
    const FirstBlock first(f, b, r);
    if (!HasBoxes(first.fullNx, first.ny, first.fullNz))
        return false;
    out = CSliceCandidate();
    out.type = 1;
    out.blocks[0] = Block(first.fullNx, first.ny, first.fullNz, o);
    return true;
}


// Lengths along x, y and z: a block's extents, or the room that bounds a block's counts.
struct Extents
{
    double X;
    double Y;
    double Z;
};

enum class Varies
{
    none,
    x,
    y,
    z
};

// What a slice type of two or three sub-blocks states: which count of sub-block 1 and of sub-block 2
// runs from 1 while the others stay full, which stack tests it makes, and the rooms that bound the
// counts of sub-blocks 2 and 3 (from the extents of the blocks before them and the overhang of the
// block's own orientation). Everything else is the enumeration's.
struct SliceShape
{
    std::int32_t type;
    bool firstCarriesItself;   // the goods must stand on itself in o, else no candidate at all
    bool secondCarriesItself;  // ... in o2, else that o2 is skipped
    bool thirdAvoidsFirst;     // o3 differs from o as well as from o2
    Varies first;              // x or z
    Varies second;
    Extents (*secondRoom)(const Room& r, const Extents& e1, double ov2);
    Extents (*thirdRoom)(const Room& r, const Extents& e1, const Extents& e2, double ov3);  // none: 2 blocks
};

// 2 on 1: sub-block 2 may overhang sub-block 1 along x, never beyond the space.
Extents OnFirst(const Room& r, const Extents& e1, double ov2)
{
    return {Smaller(r.L, e1.X + ov2), Smaller(r.W, e1.Y), r.H - e1.Z};
}

// 2 in front of 1, as wide as sub-block 1.
Extents InFrontOfFirst(const Room& r, const Extents& e1, double /*ov2*/)
{
    return {r.L - e1.X, e1.Y, r.H};
}

// Type 4: 3 on 1 in front of 2, up to sub-block 1's far face plus its own overhang.
Extents OnFirstInFrontOfSecond(const Room& r, const Extents& e1, const Extents& e2, double ov3)
{
    return {Smaller(r.L - e2.X, e1.X - e2.X + ov3), Smaller(r.W, e1.Y), r.H - e1.Z};
}

// Type 5: 3 on 1 beside 2.
Extents OnFirstBesideSecond(const Room& r, const Extents& e1, const Extents& e2, double ov3)
{
    return {Smaller(r.L, e1.X + ov3), Smaller(r.W, e1.Y) - e2.Y, r.H - e1.Z};
}

// Type 6: 3 on 2, which stands on 1.
Extents OnSecondOverFirst(const Room& r, const Extents& e1, const Extents& e2, double ov3)
{
    return {Smaller(r.L, e2.X + ov3), Smaller(r.W, e2.Y), r.H - e1.Z - e2.Z};
}

// Type 7: 3 in front of 2, as wide as the wider of 1 and 2.
Extents InFrontOfSecond(const Room& r, const Extents& e1, const Extents& e2, double /*ov3*/)
{
    return {r.L - e1.X - e2.X, Smaller(r.W, Larger(e1.Y, e2.Y)), r.H};
}

// Type 8: 3 in front of 1 beside 2.
Extents InFrontOfFirstBesideSecond(const Room& r, const Extents& e1, const Extents& e2, double /*ov3*/)
{
    return {r.L - e1.X, e1.Y - e2.Y, r.H};
}

// Type 9: 3 on 2, which stands in front of 1.
Extents OnSecondInFrontOfFirst(const Room& r, const Extents& e1, const Extents& e2, double ov3)
{
    return {Smaller(r.L - e1.X, e2.X + ov3), Smaller(r.W, e2.Y), r.H - e2.Z};
}

constexpr SliceShape kShape2 = {2, true, false, false, Varies::z, Varies::none, OnFirst, nullptr};
constexpr SliceShape kShape3 = {3, false, false, false, Varies::x, Varies::none, InFrontOfFirst, nullptr};
constexpr SliceShape kShape4 = {4, true, false, false, Varies::z, Varies::x, OnFirst, OnFirstInFrontOfSecond};
constexpr SliceShape kShape5 = {5, true, false, false, Varies::z, Varies::y, OnFirst, OnFirstBesideSecond};
constexpr SliceShape kShape6 = {6, true, true, false, Varies::z, Varies::y, OnFirst, OnSecondOverFirst};
constexpr SliceShape kShape7 = {7, false, false, true, Varies::x, Varies::x, InFrontOfFirst, InFrontOfSecond};
constexpr SliceShape kShape8 = {8, false, false, false, Varies::x,
                                Varies::y, InFrontOfFirst, InFrontOfFirstBesideSecond};
constexpr SliceShape kShape9 = {9, false, true, false, Varies::x, Varies::z, InFrontOfFirst, OnSecondInFrontOfFirst};

// The full counts of a block in orientation f within a room.
CSliceBlock FullBlock(const OrientFacts& f, const Extents& room, std::uint8_t orient)
{
    return Block(CountBoxes(room.X, f.d, f.MD), CountBoxes(room.Y, f.h, f.MH), CountBoxes(room.Z, f.v, f.MV), orient);
}

std::uint32_t& CountAlong(CSliceBlock& block, Varies axis)
{
    return axis == Varies::x ? block.nx : axis == Varies::y ? block.ny : block.nz;
}

Extents ExtentsOf(const CSliceBlock& block, const OrientFacts& f)
{
    return {block.nx * f.d, block.ny * f.h, block.nz * f.v};
}

// The one enumeration of the types of two and three sub-blocks: the varying count of sub-block 1,
// then o2, the varying count of sub-block 2 (if any), then o3. A combination with an empty
// sub-block is skipped; the first of equal box totals is kept.
bool MakeShaped(const SliceShape& shape, const GoodsFacts& g, std::uint8_t o, std::uint32_t b, const Room& r,
                CSliceCandidate& out)
{
    const OrientFacts& f = g.o[o];
    if (shape.firstCarriesItself && !f.carriesItself)
        return false;
    const FirstBlock first(f, b, r);
    BestOf best(shape.type);
    CSliceBlock b1 = Block(first.fullNx, first.ny, first.fullNz, o);
    const std::uint32_t full1 = CountAlong(b1, shape.first);
    for (std::uint32_t n1 = 1; n1 <= full1; ++n1)
    {
        CountAlong(b1, shape.first) = n1;
        const std::uint32_t count1 = b1.GetBoxCount();
        if (count1 == 0)
            break;
        const Extents e1 = {b1.nx * f.d, first.Y, b1.nz * f.v};
        for (std::uint8_t o2 = 0; o2 < kOrientationCount; ++o2)
        {
            const OrientFacts& f2 = g.o[o2];
            if (!f2.allowed || o2 == o || (shape.secondCarriesItself && !f2.carriesItself))
                continue;
            CSliceBlock b2 = FullBlock(f2, shape.secondRoom(r, e1, f2.ov), o2);
            const std::uint32_t full2 = shape.second == Varies::none ? 1 : CountAlong(b2, shape.second);
            for (std::uint32_t n2 = 1; n2 <= full2; ++n2)
            {
                if (shape.second != Varies::none)
                    CountAlong(b2, shape.second) = n2;
                if (!HasBoxes(b2.nx, b2.ny, b2.nz))
                    continue;
                const std::uint32_t count12 = count1 + b2.GetBoxCount();
                if (shape.thirdRoom == nullptr)
                {
                    best.Offer(count12, b1, b2);
                    continue;
                }
                const Extents e2 = ExtentsOf(b2, f2);
                for (std::uint8_t o3 = 0; o3 < kOrientationCount; ++o3)
                {
                    const OrientFacts& f3 = g.o[o3];
                    if (!f3.allowed || o3 == o2 || (shape.thirdAvoidsFirst && o3 == o))
                        continue;
                    const CSliceBlock b3 = FullBlock(f3, shape.thirdRoom(r, e1, e2, f3.ov), o3);
                    if (!HasBoxes(b3.nx, b3.ny, b3.nz))
                        continue;
                    best.Offer(count12 + b3.GetBoxCount(), b1, b2, b3);
                }
            }
        }
    }
    out = best.Get();
    return true;
}

template <const SliceShape& Shape>
bool MakeOfShape(const GoodsFacts& g, std::uint8_t o, std::uint32_t b, const Room& r, CSliceCandidate& out)
{
    return MakeShaped(Shape, g, o, b, r, out);
}

// The column patterns the type-12 generator reads: a ready array, or computed per orientation on
// first use (at most once per generation), since most generations never get to type 12.
class PatternSource
{
public:
    explicit PatternSource(const CColumnPatternArray& ready) : m_ready(&ready) {}
    PatternSource(const CBoxData& goods, double L, double H) : m_goods(&goods), m_L(L), m_H(H) {}

    CColumnPattern Get(std::uint8_t o)
    {
        if (m_ready != nullptr)
            return o < m_ready->GetSize() ? (*m_ready)[o] : CColumnPattern();
        if (!m_built[o])
        {
            m_patterns[o] = BuildColumnPattern(*m_goods, o, m_L, m_H);
            m_built[o] = true;
        }
        return m_patterns[o];
    }

private:
    const CColumnPatternArray* m_ready = nullptr;
    const CBoxData* m_goods = nullptr;
    double m_L = 0;
    double m_H = 0;
    CColumnPattern m_patterns[kOrientationCount];
    bool m_built[kOrientationCount] = {};
};

// A column pattern repeated b boxes wide.
bool MakeType12(const GoodsFacts& g, std::uint8_t o, std::uint32_t b, PatternSource& patterns, CSliceCandidate& out)
{
    const std::uint8_t turned = RotateOrientXZ(o);
    const OrientFacts& f = g.o[o];
    const OrientFacts& ft = g.o[turned];
    if (!ft.allowed || b > f.MH || !f.carriesItself || !ft.carriesItself)
        return false;
    // Sub-blocks 2 and 4 stand in o' and must keep its width limit too.
    if (b > ft.MH)
        return false;
    const CColumnPattern p = patterns.Get(o);
    out = CSliceCandidate();
    out.type = 12;
    out.blocks[0] = Block(p.backLowerNx, b, p.backLowerNz, o);
    out.blocks[1] = Block(p.backUpperNx, b, p.backUpperNz, turned);
    out.blocks[2] = Block(p.frontUpperNx, b, p.frontUpperNz, o);
    out.blocks[3] = Block(p.frontLowerNx, b, p.frontLowerNz, turned);
    return true;
}

// The longest length up to room made of whole boxes of the given sizes (at most three distinct
// ones: the goods' own dimensions). Every packing along that axis can be pushed back until each
// box starts at such a sum, so no slice reaches further.
double ReachableLength(const double* sizes, int count, double room)
{
    constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();
    double best = 0;
    if (count == 0)
        return 0;
    const double first = sizes[0];
    const std::uint32_t maxFirst = CountBoxes(room, first, kNoLimit);
    for (std::uint64_t a = 0; a <= maxFirst; ++a)
    {
        const double afterFirst = room - a * first;
        if (count == 1)
        {
            best = Larger(best, a * first);
            continue;
        }
        const std::uint32_t maxSecond = CountBoxes(afterFirst, sizes[1], kNoLimit);
        for (std::uint64_t b = 0; b <= maxSecond; ++b)
        {
            double sum = a * first + b * sizes[1];
            if (count == 3)
                sum += CountBoxes(afterFirst - b * sizes[1], sizes[2], kNoLimit) * sizes[2];
            best = Larger(best, sum);
        }
        if (best >= room)
            break;
    }
    return best;
}

// An upper bound on the boxes of any slice of the goods in a room, by width: every sub-block lies
// within the room's reachable length and height and within sub-block 1's width, and boxes do not
// overlap. When a generator has reached it, no later one can do better. The counting tolerance
// lets a slice reach a hair beyond the room, so the bound measures a room widened by more than
// that.
class SliceBound
{
public:
    SliceBound(const GoodsFacts& g, const Room& r, double boxVolume) : m_boxVolume(boxVolume)
    {
        double deep[kOrientationCount];
        double vert[kOrientationCount];
        int deepCount = 0;
        int vertCount = 0;
        for (const OrientFacts& f : g.o)
        {
            if (!f.allowed)
                continue;
            AddDistinct(deep, deepCount, f.d);
            AddDistinct(vert, vertCount, f.v);
        }
        m_length = ReachableLength(deep, deepCount, r.L * kWiden);
        m_height = ReachableLength(vert, vertCount, r.H * kWiden);
    }

    // Most boxes of a slice whose sub-block 1 is width wide; NaN never stops a search.
    double MostBoxes(double width) const
    {
        return std::floor(m_length * (width * kWiden) * m_height / m_boxVolume * (1 + 1e-12));
    }

private:
    static void AddDistinct(double* sizes, int& count, double size)
    {
        for (int k = 0; k < count; ++k)
            if (sizes[k] == size)
                return;
        sizes[count++] = size;
    }

    static constexpr double kWiden = 1 + 1e-8;

    double m_boxVolume;
    double m_length = 0;
    double m_height = 0;
};

CSliceCandidateArray AsArray(bool made, const CSliceCandidate& candidate)
{
    CSliceCandidateArray result;
    if (made)
        result.Add(candidate);
    return result;
}

Room RoomOf(const CPlacement& space) { return Room{space.L, space.W, space.H}; }

using Generator = bool (*)(const GoodsFacts&, std::uint8_t, std::uint32_t, const Room&, CSliceCandidate&);

// Which generators run, in this order, for the most sub-blocks M a slice may hold and the level.
// M = -1 runs all; a generator of k sub-blocks needs M >= k and, for the larger layouts, a level.
struct GeneratorGate
{
    std::int32_t type;
    std::int32_t blocks;    // sub-blocks the layout needs
    std::int32_t minLevel;  // least ComputeLevel when M is not -1
};

constexpr GeneratorGate kGates[] = {
    {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, {8, 3, 2}, {9, 3, 2}, {4, 3, 2}, {5, 3, 2}, {6, 3, 3}, {7, 3, 3}, {12, 4, 3},
};

bool GateOpen(const GeneratorGate& gate, const CAlgoSettings& settings)
{
    const std::int32_t M = settings.MaxBlockSingleBox;
    if (M == -1)
        return true;
    return M >= gate.blocks && settings.ComputeLevel >= gate.minLevel;
}

// mostBoxes: no slice of this width holds more; once reached, the later generators cannot win.
void BestCandidate(CSliceCandidateArray& group, const GoodsFacts& facts, std::uint8_t o, std::uint32_t b,
                   const Room& room, const CAlgoSettings& settings, PatternSource& patterns, double mostBoxes)
{
    CSliceCandidate best;
    std::uint32_t bestCount = 0;
    for (const GeneratorGate& gate : kGates)
    {
        if (!GateOpen(gate, settings))
            continue;
        if (bestCount != 0 && bestCount >= mostBoxes)
            break;
        CSliceCandidate made;
        bool ok = false;
        switch (gate.type)
        {
        case 1: ok = MakeType1(facts, o, b, room, made); break;
        case 2: ok = MakeOfShape<kShape2>(facts, o, b, room, made); break;
        case 3: ok = MakeOfShape<kShape3>(facts, o, b, room, made); break;
        case 4: ok = MakeOfShape<kShape4>(facts, o, b, room, made); break;
        case 5: ok = MakeOfShape<kShape5>(facts, o, b, room, made); break;
        case 6: ok = MakeOfShape<kShape6>(facts, o, b, room, made); break;
        case 7: ok = MakeOfShape<kShape7>(facts, o, b, room, made); break;
        case 8: ok = MakeOfShape<kShape8>(facts, o, b, room, made); break;
        case 9: ok = MakeOfShape<kShape9>(facts, o, b, room, made); break;
        case 12: ok = MakeType12(facts, o, b, patterns, made); break;
        default: break;
        }
        if (!ok)
            continue;
        const std::uint32_t count = made.GetBoxCount();
        if (count > bestCount)
        {
            bestCount = count;
            best = made;
        }
    }
    if (best.type != 0)
        group.Add(best);
}

}  // namespace

std::uint32_t CSliceCandidate::GetBoxCount() const
{
    std::uint32_t total = 0;
    for (const CSliceBlock& b : blocks)
        total += b.GetBoxCount();
    return total;
}

std::int32_t CSliceCandidate::GetBlockCount() const
{
    switch (type)
    {
    case 1: return 1;
    case 2:
    case 3: return 2;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return 3;
    case 12: return 4;
    default: return 0;
    }
}

double CSliceCandidate::GetBlockExtentX(const CBoxData& goods, int k) const
{
    return blocks[k].nx * goods.GetLoadDeep(blocks[k].orient);
}

double CSliceCandidate::GetBlockExtentY(const CBoxData& goods, int k) const
{
    return blocks[k].ny * goods.GetLoadHorz(blocks[k].orient);
}

double CSliceCandidate::GetBlockExtentZ(const CBoxData& goods, int k) const
{
    return blocks[k].nz * goods.GetLoadVert(blocks[k].orient);
}

double CSliceCandidate::GetExtentX(const CBoxData& goods) const
{
    const double X1 = GetBlockExtentX(goods, 0);
    const double X2 = GetBlockExtentX(goods, 1);
    const double X3 = GetBlockExtentX(goods, 2);
    const double X4 = GetBlockExtentX(goods, 3);
    switch (type)
    {
    case 1: return X1;
    case 2: return Larger(X1, X2);
    case 3: return X1 + X2;
    case 4: return Larger(X1, X2 + X3);
    case 5:
    case 6: return Larger(Larger(X1, X2), X3);
    case 7: return X1 + X2 + X3;
    case 8:
    case 9: return X1 + Larger(X2, X3);
    case 12: return Larger(X1 + X4, Larger(X1, X2) + X3);
    default: return 0;
    }
}

double CSliceCandidate::GetExtentY(const CBoxData& goods) const
{
    const double Y1 = GetBlockExtentY(goods, 0);
    const double Y2 = GetBlockExtentY(goods, 1);
    const double Y3 = GetBlockExtentY(goods, 2);
    const double Y4 = GetBlockExtentY(goods, 3);
    switch (type)
    {
    case 1: return Y1;
    case 2:
    case 3: return Larger(Y1, Y2);
    case 4:
    case 6:
    case 7:
    case 9: return Larger(Larger(Y1, Y2), Y3);
    case 5:
    case 8: return Larger(Y1, Y2 + Y3);
    case 12: return Larger(Larger(Y1, Y2), Larger(Y3, Y4));
    default: return 0;
    }
}

double CSliceCandidate::GetExtentZ(const CBoxData& goods) const
{
    const double Z1 = GetBlockExtentZ(goods, 0);
    const double Z2 = GetBlockExtentZ(goods, 1);
    const double Z3 = GetBlockExtentZ(goods, 2);
    const double Z4 = GetBlockExtentZ(goods, 3);
    switch (type)
    {
    case 1: return Z1;
    case 2: return Z1 + Z2;
    case 3: return Larger(Z1, Z2);
    case 4:
    case 5: return Z1 + Larger(Z2, Z3);
    case 6: return Z1 + Z2 + Z3;
    case 7:
    case 8: return Larger(Larger(Z1, Z2), Z3);
    case 9: return Larger(Z1, Z2 + Z3);
    case 12: return Larger(Z1 + Z2, Z4 + Z3);
    default: return 0;
    }
}

void CSliceCandidate::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << type;
        for (const CSliceBlock& b : blocks)
            ar << b.nx << b.ny << b.nz << b.orient;
    }
    else
    {
        ar >> type;
        for (CSliceBlock& b : blocks)
            ar >> b.nx >> b.ny >> b.nz >> b.orient;
    }
}

bool SliceGeneratorRuns(std::int32_t type, const CAlgoSettings& settings)
{
    for (const GeneratorGate& gate : kGates)
        if (gate.type == type)
            return GateOpen(gate, settings);
    return false;
}

void GenerateSliceCandidates(CSliceCandidateGroups& groups, const CBoxData& goods, const CPlacement& space,
                             const CAlgoSettings& settings)
{
    groups.SetSize(0);
    PatternSource patterns(goods, space.L, space.H);
    const GoodsFacts facts(goods);
    const Room room = RoomOf(space);
    const SliceBound bound(facts, room, goods.GetLoadVolume());
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        const OrientFacts& f = facts.o[o];
        if (!f.allowed)
            continue;
        CSliceCandidateArray group;
        const std::uint32_t maxHorz = CountBoxes(space.W, f.h, std::numeric_limits<std::uint32_t>::max());
        for (std::uint64_t b = 1; b <= maxHorz; ++b)
        {
            const std::uint32_t width = static_cast<std::uint32_t>(b);
            const double mostBoxes = bound.MostBoxes(SmallerCount(width, f.MH) * f.h);
            BestCandidate(group, facts, o, width, room, settings, patterns, mostBoxes);
        }
        groups.Add(group);
    }
}

void BestSliceCandidate(CSliceCandidateArray& group, const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                        const CPlacement& space, const CAlgoSettings& settings, const CColumnPatternArray& patterns)
{
    PatternSource source(patterns);
    BestCandidate(group, GoodsFacts(goods), o, b, RoomOf(space), settings, source,
                  std::numeric_limits<double>::infinity());
}

namespace
{
CSliceCandidateArray Run(Generator make, const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                         const CPlacement& space, const CStackTable* stackTable)
{
    CSliceCandidate candidate;
    const bool made = make(GoodsFacts(goods, stackTable), o, b, RoomOf(space), candidate);
    return AsArray(made, candidate);
}
}  // namespace

CSliceCandidateArray MakeSliceCandidateType1(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeType1, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType2(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape2>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType3(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape3>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType4(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape4>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType5(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape5>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType6(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape6>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType7(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape7>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType8(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape8>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType9(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                             const CPlacement& space, const CStackTable* stackTable)
{
    return Run(MakeOfShape<kShape9>, goods, o, b, space, stackTable);
}

CSliceCandidateArray MakeSliceCandidateType12(const CBoxData& goods, std::uint8_t o, std::uint32_t b,
                                              const CColumnPatternArray& patterns, const CStackTable* stackTable)
{
    CSliceCandidate candidate;
    PatternSource source(patterns);
    const bool made = MakeType12(GoodsFacts(goods, stackTable), o, b, source, candidate);
    return AsArray(made, candidate);
}
