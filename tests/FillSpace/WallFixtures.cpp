/*
 * Builds the goods records, goods lists, spaces and containers that the wall tests share. It also
 * provides the gtest assertions that compare block and space lists, check that placed boxes stay
 * within each line's count, and describe a pattern for failure messages. Each goods record gets an
 * ID equal to its place in the list plus one, which is how the checks match blocks to lines.
 */
#include "WallFixtures.h"

#include <map>
#include <sstream>

namespace wallfx
{
// Load and real sizes are set equal, and one support fraction serves all three axes; a test that
// needs a different fraction on one axis changes the record afterwards.
CBoxData MakeGoods(const Carton& c, std::uint32_t id)
{
    CBoxData g;
    g.ID.Data1 = id;
    g.NAME = "goods " + std::to_string(id);
    g.LOAD_LENGTH = g.REAL_LENGTH = c.L;
    g.LOAD_WIDTH = g.REAL_WIDTH = c.W;
    g.LOAD_HEIGHT = g.REAL_HEIGHT = c.H;
    g.SUPPORT_PCT_LENGTH = g.SUPPORT_PCT_WIDTH = g.SUPPORT_PCT_HEIGHT = c.support;
    g.STACK_CLASS = c.stackClass;
    // Each orientation takes its ALLOW bit from bit o of the mask, so kUpright (0x03) allows codes
    // 0 and 1 only. The classes and placement limits are the same in every orientation.
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        CBoxOrient& rule = g.GetOrient(o);
        rule.ALLOW = (c.allowed >> o) & 1u;
        rule.SUPPORT_STACK_CLASS = c.supportClass;
        rule.MAX_PLACE_DEEP = c.maxDeep;
        rule.MAX_PLACE_HORZ = c.maxHorz;
        rule.MAX_PLACE_VERT = c.maxVert;
    }
    return g;
}

CGoodsQtyArray MakeLines(std::initializer_list<GoodsLine> lines)
{
    CGoodsQtyArray goods;
    // IDs start at 1 and follow list order, so line k has ID k + 1.
    std::uint32_t id = 1;
    for (const GoodsLine& line : lines)
        goods.Add(CGoodsQty(MakeGoods(line.carton, id++), line.count, 0));
    return goods;
}

CPlacement MakeSpace(double L, double W, double H, double x, double y, double z, std::uint8_t floorClass)
{
    return CPlacement(L, W, H, x, y, z, floorClass);
}

CContainerData MakeContainer(double L, double W, double H)
{
    CContainerData c;
    c.REAL_L = L;
    c.REAL_W = W;
    c.REAL_H = H;
    return c;
}

::testing::AssertionResult SameBlocks(const CPlacedBlockArray& a, const CPlacedBlockArray& b)
{
    // Blocks are compared position by position, so the same blocks in a different order count as
    // different.
    if (a.GetSize() != b.GetSize())
        return ::testing::AssertionFailure() << a.GetSize() << " blocks against " << b.GetSize();
    for (int i = 0; i < a.GetSize(); ++i)
    {
        const CPlacedBlock& p = a[i];
        const CPlacedBlock& q = b[i];
        if (!(p.GetGoods().ID == q.GetGoods().ID) || p.orient != q.orient || p.nx != q.nx || p.ny != q.ny ||
            p.nz != q.nz || !(p.position == q.position))
            return ::testing::AssertionFailure() << "block " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameSpaces(const CPlacementArray& a, const CPlacementArray& b)
{
    if (a.GetSize() != b.GetSize())
        return ::testing::AssertionFailure() << a.GetSize() << " spaces against " << b.GetSize();
    for (int i = 0; i < a.GetSize(); ++i)
        if (!(a[i] == b[i]))
            return ::testing::AssertionFailure() << "space " << i << " differs";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WithinCounts(const CPlacedBlockArray& blocks, const CGoodsQtyArray& goods)
{
    std::map<std::uint32_t, std::uint64_t> placed;
    for (const CPlacedBlock& b : blocks)
        placed[b.GetGoods().ID.Data1] += static_cast<std::uint64_t>(b.nx) * b.ny * b.nz;
    for (const auto& [id, boxes] : placed)
    {
        bool known = false;
        for (const CGoodsQty& line : goods)
            if (line.goods.ID.Data1 == id)
            {
                known = true;
                // Every line carrying this ID is checked, so with duplicate IDs each of those
                // lines must allow the whole total.
                if (boxes > line.count)
                    return ::testing::AssertionFailure()
                           << boxes << " boxes of goods " << id << " placed, " << line.count << " wanted";
            }
        if (!known)
            return ::testing::AssertionFailure() << "goods " << id << " is not in the list";
    }
    return ::testing::AssertionSuccess();
}

std::string Describe(const CWallPattern& p)
{
    std::ostringstream out;
    out << "type " << p.type;
    // Each block is listed as [line: nx x ny x nz oorientation], for example "type 2 [0: 1x1x1 o0]
    // [2: 1x1x1 o0]".
    for (const CWallBlock& b : p.blocks)
        out << " [" << b.goodsIndex << ": " << b.nx << "x" << b.ny << "x" << b.nz << " o" << int(b.orient) << "]";
    return out.str();
}
}  // namespace wallfx
