#include "Element/FillSpace/OpenQuantityLP.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "MixedTestRecords.h"

namespace
{

using mixedtest::MakeGoods;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kCubicMetre = 1e9;  // in cubic millimetres

// A goods line whose carton has the given cubic metres (1000 x 1000 x the rest).
CTaskGoods GoodsLine(double cubicMetres, std::int32_t quantity, const std::string& name)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kGoodsLine;
    line.goods = MakeGoods(1000, 1000, cubicMetres * 1000, name);
    line.quantity = quantity;
    line.spaceOrder = 4;
    return line;
}

// A set line of two members of half a cubic metre each, one piece of each per set: 1 m3 a set.
CTaskGoods SetLine(std::int32_t quantity, const std::string& name)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kSetLine;
    line.set.SET_NAME = name;
    line.set.AddBox(MakeGoods(1000, 1000, 500, name + " a"), 1);
    line.set.AddBox(MakeGoods(1000, 500, 1000, name + " b"), 1);
    line.quantity = quantity;
    return line;
}

CTaskGoodsArray Lines(const std::vector<CTaskGoods>& list)
{
    CTaskGoodsArray lines;
    for (const CTaskGoods& line : list)
        lines.Add(line);
    return lines;
}

// (name, quantity) of every output line.
std::vector<std::pair<std::string, std::int32_t>> Describe(const CTaskGoodsArray& lines)
{
    std::vector<std::pair<std::string, std::int32_t>> out;
    for (const CTaskGoods& line : lines)
        out.emplace_back(line.GetName(), line.quantity);
    return out;
}

using Chosen = std::vector<std::pair<std::string, std::int32_t>>;

TEST(OpenQuantity, FillsTheVolumeBestWithinEachLinesQuantity)
{
    // 10 m3 from cartons of 4 and 3 m3: only 4 + 3 + 3 fills it exactly.
    const CTaskGoodsArray lines = Lines({GoodsLine(4, 5, "four"), GoodsLine(3, 5, "three")});
    CTaskGoodsArray out;
    SolveOpenQuantityLP(10 * kCubicMetre, 1.0, lines, out);
    EXPECT_EQ(Describe(out), (Chosen{{"four", 1}, {"three", 2}}));
    // Everything but the quantity is the line's own.
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[1].goods, lines[1].goods);
    EXPECT_EQ(out[1].kind, CTaskGoods::kGoodsLine);
    EXPECT_EQ(out[1].spaceOrder, 4u);
}

TEST(OpenQuantity, QuantitiesCapTheChoiceAndZeroLinesAreAbsent)
{
    const CTaskGoodsArray lines =
        Lines({GoodsLine(1, 3, "capped"), GoodsLine(2, 0, "none"), SetLine(4, "set"), GoodsLine(0.5, 10, "fill")});
    CTaskGoodsArray out;
    SolveOpenQuantityLP(20 * kCubicMetre, 1.0, lines, out);
    // Everything together is 12 m3 of the 20: only the full quantities reach it.
    EXPECT_EQ(Describe(out), (Chosen{{"capped", 3}, {"set", 4}, {"fill", 10}}));
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_EQ(out[1].set.SET_ID, lines[2].set.SET_ID);
    EXPECT_EQ(out[1].set.GetBoxCount(), 2);
}

TEST(OpenQuantity, FactorScalesTheVolume)
{
    const CTaskGoodsArray lines = Lines({GoodsLine(1, 100, "one")});
    CTaskGoodsArray out;
    SolveOpenQuantityLP(10 * kCubicMetre, 0.5, lines, out);
    EXPECT_EQ(Describe(out), (Chosen{{"one", 5}}));
}

TEST(OpenQuantity, NegativeQuantities)
{
    // -1 means no limit; -2 is a bound of 0, not of 4.29e9.
    CTaskGoodsArray out;
    SolveOpenQuantityLP(10 * kCubicMetre, 1.0, Lines({GoodsLine(2, -2, "minus two"), GoodsLine(1, -1, "open")}), out);
    EXPECT_EQ(Describe(out), (Chosen{{"open", 10}}));
}

TEST(OpenQuantity, FailureLeavesTheOutputAsPassed)
{
    for (const double volume : {-10 * kCubicMetre, kNaN})
    {
        CTaskGoodsArray out = Lines({GoodsLine(7, 7, "earlier")});
        SolveOpenQuantityLP(volume, 1.0, Lines({GoodsLine(1, 5, "one")}), out);
        EXPECT_EQ(Describe(out), (Chosen{{"earlier", 7}})) << volume;
    }
    CTaskGoodsArray out = Lines({GoodsLine(7, 7, "earlier")});
    SolveOpenQuantityLP(10 * kCubicMetre, 1.0, CTaskGoodsArray(), out);
    EXPECT_EQ(Describe(out), (Chosen{{"earlier", 7}}));
    // Success appends after what was there.
    SolveOpenQuantityLP(10 * kCubicMetre, 1.0, Lines({GoodsLine(5, 1, "five")}), out);
    EXPECT_EQ(Describe(out), (Chosen{{"earlier", 7}, {"five", 1}}));
}

TEST(OpenQuantity, LinesThatCouldNeverLoadGetNothing)
{
    CTaskGoods otherKind = GoodsLine(1, 5, "kind 0");
    otherKind.kind = 0;
    otherKind.set = SetLine(5, "hidden set").set;  // has volume, but a kind-0 line expands to nothing
    CTaskGoods nanSize = GoodsLine(1, 5, "NaN");
    nanSize.goods.LOAD_WIDTH = kNaN;
    CTaskGoods twoNegatives = GoodsLine(1, 5, "negatives");
    twoNegatives.goods.LOAD_LENGTH = -1000;
    twoNegatives.goods.LOAD_WIDTH = -1000;  // the product is positive all the same
    CTaskGoods zeroSize = GoodsLine(1, 5, "zero");
    zeroSize.goods.LOAD_HEIGHT = 0;
    CTaskGoods emptySet = SetLine(5, "empty set");
    emptySet.set = CGoodsSet();
    CTaskGoods badMember = SetLine(5, "bad member");
    badMember.set.GetBoxAt(1).LOAD_HEIGHT = -1;
    badMember.set.GetBoxAt(1).LOAD_WIDTH = -1;

    CTaskGoodsArray out;
    SolveOpenQuantityLP(100 * kCubicMetre, 1.0,
                        Lines({otherKind, nanSize, twoNegatives, zeroSize, emptySet, badMember, GoodsLine(1, 2, "good")}),
                        out);
    EXPECT_EQ(Describe(out), (Chosen{{"good", 2}}));
}

} // namespace
