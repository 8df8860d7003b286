// Four-block walls: a column of block 4 on block 1 at the origin, and beside the column a second
// group in which block 3 stands on block 2 (type 10), behind it along x (11) or beside it (12).

#include <algorithm>
#include <vector>

#include "Element/FillSpace/SpaceGeometry.h"
#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallFirstParts.h"
#include "Element/FillSpace/WallSecondGroup.h"
#include "Element/FillSpace/WallStrips.h"
#include "Element/FillSpace/WallTypeSearch.h"
#include "Element/FillSpace/WallTypeSupport.h"

using namespace wall;

namespace
{
// Stage 1 for one width of block 1: block 4 on block 1, whose layers the search varies.
struct TopOnBlock1 : TwoBlocks<BaseOfWidth>
{
    using TwoBlocks::TwoBlocks;

    BlockCounts Second(const BoxInOrient& b4, std::uint32_t r4, const FirstPart& first, std::uint32_t) const
    {
        return BlockOnFirst(at, b4, r4, first, Deep(std::min(at.space.L, first.x + b4.OX), b4));
    }
};

// The column of block 1 with block 4 on it of the largest volume for one width of block 1 (the
// later among equals); false when none stands.
bool ChooseColumn(const WallStart& at, std::uint32_t ny1, FirstPart& column)
{
    TopOnBlock1 stage1(at, ny1);
    WallCandidate best;
    if (!SearchWallType(stage1, at, 0.0, best))
        return false;
    column = best.first;
    column.block4 = best.second;
    column.boxes4 = best.upper.n.Boxes();
    column.volume = best.volume;
    column.x = std::max(best.first.x, best.upper.x);
    column.y = std::max(best.first.y, best.upper.y);
    return true;
}

// The columns of one chooser call by width. Types 10, 11 and 12 choose the same columns (neither
// the type nor the best volume enters stage 1), so the first of them to run chooses them for all
// three; a table filled anew means another call.
class ColumnsOfCall
{
public:
    bool Column(const WallStart& at, std::uint32_t ny1, FirstPart& column)
    {
        // So many boxes across are rare and cheap (few boxes are left for them); they are not kept.
        constexpr std::uint32_t kMostKept = 1024;
        if (ny1 > kMostKept)
            return ChooseColumn(at, ny1, column);
        if (at.boxes.Filling() != m_filling || at.depth1 != m_depth1)
        {
            m_filling = at.boxes.Filling();
            m_depth1 = at.depth1;
            m_columns.clear();
        }
        if (m_columns.size() < ny1)
            m_columns.resize(ny1);
        Entry& entry = m_columns[ny1 - 1];
        if (entry.state == State::Unknown)
            entry.state = ChooseColumn(at, ny1, entry.column) ? State::Found : State::None;
        if (entry.state == State::None)
            return false;
        column = entry.column;
        return true;
    }

private:
    enum class State
    {
        Unknown,
        None,
        Found,
    };
    struct Entry
    {
        State state = State::Unknown;
        FirstPart column;
    };
    std::uint64_t m_filling = 0;
    std::uint32_t m_depth1 = 0;
    std::vector<Entry> m_columns;
};

// What stands first in the four-block walls: for each width of block 1, its column. Only that
// column is tried with blocks 2 and 3, which stand on the floor beside it, no deeper than it.
class BesideColumn : public FloorBesideFirst
{
public:
    using FloorBesideFirst::FloorBesideFirst;

    std::uint32_t FirstSteps() const { return Rows(at.space.W, at.b1); }
    bool First(std::uint32_t ny1, FirstPart& column) const
    {
        thread_local ColumnsOfCall columns;
        if (!columns.Column(at, ny1, column))
            return false;
        column.room = RoomBeside(column);
        return true;
    }
};

CWallPattern FourBlocks(const WallCandidate& c, int type)
{
    return CWallPattern(c.first.block1, c.second, c.third, c.first.block4, type);
}

// Type 10: block 3 on block 2, within the column's depth and the width left beside it.
struct StackedBesideColumn : StackedInStrip<BesideColumn, false>
{
    using StackedInStrip::StackedInStrip;

    CWallPattern Finish(const WallCandidate& c) const { return FourBlocks(c, 10); }
};

// Type 11: block 2 as high and wide as the boxes left and the strip allow, the search varying its
// depth; block 3 on the floor behind it, no wider than it, up to the column's depth.
struct InLineBesideColumn : BesideColumn
{
    static constexpr bool kThirdBlock = true;
    using BesideColumn::BesideColumn;
    // Block 2 at its deepest for the orientation whose steps were asked last.
    BlockCounts deepest2;

    std::uint32_t SecondSteps(const BoxInOrient& b2, std::uint32_t r2, const FirstPart& column)
    {
        deepest2 = FloorBlockBeside(at, b2, r2, column, Layers(at.space.H, b2));
        return deepest2.nx;
    }
    BlockCounts Second(const BoxInOrient&, std::uint32_t, const FirstPart&, std::uint32_t nx2) const
    {
        return {nx2, deepest2.ny, deepest2.nz};
    }
    double RoomForThird(const FirstPart& column, const UpperBlock& block2) const
    {
        return RoomVolume(column.x - block2.x, block2.y, at.space.H);
    }
    bool ThirdStands(int line3, const CGoodsQty&, std::uint8_t, const CGoodsQty&) const
    {
        return at.boxes.OnFloor(line3);
    }
    BlockCounts Third(const FirstPart& column, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                      std::uint32_t r3) const
    {
        const std::uint32_t ny3 = Rows(block2.y, b3);
        if (ny3 == 0)
            return {};
        const std::uint32_t nz3 = Min(r3 / ny3, Layers(at.space.H, b3));
        if (nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), Deep(column.x - block2.x, b3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const { return FourBlocks(c, 11); }
};

// Type 12: block 3 on the floor beside block 2, in the width left beside it, no deeper than it.
struct SideBySideBesideColumn : SideBySideInStrip<BesideColumn>
{
    using SideBySideInStrip::SideBySideInStrip;

    BlockCounts Third(const FirstPart& column, const UpperBlock& block2, const BoxInOrient& b3, int, std::uint8_t,
                      std::uint32_t r3) const
    {
        // As wide as the width left allows first, then as high as the boxes left allow.
        const std::uint32_t ny3 = Rows(at.space.W - column.y - block2.y, b3);
        if (ny3 == 0)
            return {};
        const std::uint32_t nz3 = Min(r3 / ny3, Layers(at.space.H, b3));
        if (nz3 == 0)
            return {};
        return {Min(Div(r3, ny3, nz3), Deep(block2.x, b3)), ny3, nz3};
    }
    CWallPattern Finish(const WallCandidate& c) const { return FourBlocks(c, 12); }
};

// Blocks in the order slot 1, slot 4, slot 2, slot 3; the pieces between blocks 1 and 4 first,
// then the column's front and top, then the pieces around blocks 2 and 3 in the column's side.
void MaterializeFourBlockWall(const CWallPattern& wall, SecondGroup shape, CPlacedBlockArray& out,
                              CPlacementArray& spaces, const CGoodsQtyArray& goods, const CPlacement& space)
{
    const CPoint3D& p = space.origin;
    const double w = std::max(wall.blocks[0].GetExtentY(goods), wall.blocks[3].GetExtentY(goods));
    const double z1 = wall.blocks[0].GetExtentZ(goods);
    const CPlacedBlock b1 = MakeBlock(wall.blocks[0], goods, p.x, p.y, p.z);
    const CPlacedBlock b4 = MakeBlock(wall.blocks[3], goods, p.x, p.y, p.z + z1);
    CPlacedBlock b2;
    CPlacedBlock b3;
    MakeSecondGroup(wall, shape, goods, CPoint3D(p.x, p.y + w, p.z), b2, b3);
    out.Add(b1);
    out.Add(b4);
    out.Add(b2);
    out.Add(b3);

    CPlacement front;
    CPlacement side;
    CPlacement top;
    SplitSpaceAroundTwoBlocks(space, b1, b4, front, side, top, spaces);
    spaces.AddNonEmpty(front);
    spaces.AddNonEmpty(top);
    AddSpacesAroundSecondGroup(shape, side, b2, b3, spaces);
}
}  // namespace

CWallPattern MakeWallPatternType10(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<StackedBesideColumn>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType11(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<InLineBesideColumn>(space, goods, g, o, d, bestVolume, table);
}

CWallPattern MakeWallPatternType12(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                                   std::uint32_t d, double bestVolume, const CStackTable* table)
{
    return GenerateWall<SideBySideBesideColumn>(space, goods, g, o, d, bestVolume, table);
}

void CWallPattern::MaterializeWallType10(CPlacedBlockArray& out, CPlacementArray& spaces,
                                         const CGoodsQtyArray& goods, const CPlacement& space) const
{
    MaterializeFourBlockWall(*this, SecondGroup::Stacked, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType11(CPlacedBlockArray& out, CPlacementArray& spaces,
                                         const CGoodsQtyArray& goods, const CPlacement& space) const
{
    MaterializeFourBlockWall(*this, SecondGroup::InLine, out, spaces, goods, space);
}

void CWallPattern::MaterializeWallType12(CPlacedBlockArray& out, CPlacementArray& spaces,
                                         const CGoodsQtyArray& goods, const CPlacement& space) const
{
    MaterializeFourBlockWall(*this, SecondGroup::SideBySide, out, spaces, goods, space);
}
