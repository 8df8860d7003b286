#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/FillSpace/ColumnPattern.h"
#include "Element/FillSpace/SliceCandidate.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "SingleGoodsRecords.h"
#include "support/PlanChecker.h"

namespace
{
using namespace singletest;

constexpr std::int32_t kNoLimit = 999999;

std::vector<std::uint32_t> Counts(const CColumnPattern& p)
{
    return {p.backLowerNx,  p.backLowerNz,  p.backUpperNx,  p.backUpperNz,
            p.frontUpperNx, p.frontUpperNz, p.frontLowerNx, p.frontLowerNz};
}

// Goods whose orientation A measures d along x and v along z and whose support fractions are 0.7,
// so that a box in A may overhang 0.3 d along x and a box in E (x and z exchanged) 0.3 v.
CBoxData SectionGoods(double d, double v)
{
    CBoxData goods = MakeGoods(d, 400, v, Bit(A) | Bit(E));
    goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = 0.7;
    return goods;
}

struct Span
{
    double x0, x1, z0, z1;
};

// The four blocks of a pattern, as the type-12 slice places them one box wide.
std::vector<Span> PlacedSpans(const CBoxData& goods, const CColumnPatternArray& patterns, const CPlacement& space)
{
    const CSliceCandidateArray made = MakeSliceCandidateType12(goods, A, 1, patterns);
    EXPECT_EQ(made.GetSize(), 1);
    CPlacedBlockArray blocks;
    CPlacementArray spaces;
    if (made.GetSize() == 1)
        made[0].Materialize(goods, space, blocks, spaces);
    EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces));
    std::vector<Span> spans;
    for (const CPlacedBlock& b : blocks)
        spans.push_back({b.position.x, b.GetLoadFarX(), b.position.z, b.GetLoadFarZ()});
    return spans;
}

void ExpectSpan(const Span& s, double x0, double x1, double z0, double z1)
{
    EXPECT_DOUBLE_EQ(s.x0, x0);
    EXPECT_DOUBLE_EQ(s.x1, x1);
    EXPECT_DOUBLE_EQ(s.z0, z0);
    EXPECT_DOUBLE_EQ(s.z1, z1);
}

TEST(ColumnPatternTest, FindsTheLastBestSectionWithItsSpans)
{
    // 5 x 2 + 3 x 1 + 1 x 1 + 1 x 2 = 16 boxes; 3 x 2, 2 x 1, 3 x 2, 2 x 1 and 5 x 2, 3 x 1, 1 x 2,
    // 1 x 1 hold 16 too but are found earlier.
    const CColumnPattern p = BestFourBlockSection(300, 500, 2000, 1300, kNoLimit, kNoLimit, kNoLimit, kNoLimit, 90, 150);
    EXPECT_EQ(Counts(p), (std::vector<std::uint32_t>{5, 2, 3, 1, 1, 1, 1, 2}));
    EXPECT_EQ(p.GetBoxCount(), 16u);

    const CBoxData goods = SectionGoods(300, 500);
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, 2000, 1300);
    ASSERT_EQ(patterns.GetSize(), 6);
    EXPECT_EQ(Counts(patterns[A]), Counts(p));

    // Back-lower, back-upper, front-lower, front-upper.
    const std::vector<Span> spans = PlacedSpans(goods, patterns, MakeSpace(2000, 400, 1300));
    ASSERT_EQ(spans.size(), 4u);
    ExpectSpan(spans[0], 0, 1500, 0, 1000);
    ExpectSpan(spans[1], 0, 1500, 1000, 1300);
    ExpectSpan(spans[2], 1500, 2000, 0, 600);
    ExpectSpan(spans[3], 1500, 1800, 600, 1100);
}

TEST(ColumnPatternTest, NoArrangementLeavesThePatternZero)
{
    // In front of every back-lower block there is less than one turned box, or no turned box fits
    // above it.
    const CColumnPattern p = BestFourBlockSection(300, 500, 1000, 1100, kNoLimit, kNoLimit, kNoLimit, kNoLimit, 90, 150);
    EXPECT_EQ(Counts(p), std::vector<std::uint32_t>(8, 0));
}

TEST(ColumnPatternTest, OrientationsNotAllowedKeepZeroPatterns)
{
    const CBoxData goods = SectionGoods(300, 500);  // A and E only
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, 2000, 1300);
    ASSERT_EQ(patterns.GetSize(), 6);
    for (std::uint8_t o : {B, C, D, F})
        EXPECT_EQ(patterns[o].GetBoxCount(), 0u) << "orientation " << int(o);
    EXPECT_GT(patterns[A].GetBoxCount(), 0u);
}

TEST(ColumnPatternTest, OverhangingBackUpperBlockPushesTheFrontUpperBlock)
{
    // The back-upper block (500 long) reaches 100 beyond the back-lower one (400): the front-upper
    // block starts at 500 and has 900 of room, not 1000, so it holds 4 boxes of 200, not 5.
    const CColumnPattern p = BestFourBlockSection(200, 500, 1400, 700, kNoLimit, kNoLimit, kNoLimit, kNoLimit, 60, 150);
    EXPECT_EQ(Counts(p), (std::vector<std::uint32_t>{2, 1, 1, 1, 4, 1, 2, 1}));

    const CBoxData goods = SectionGoods(200, 500);
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, 1400, 700);
    const std::vector<Span> spans = PlacedSpans(goods, patterns, MakeSpace(1400, 400, 700));
    ASSERT_EQ(spans.size(), 4u);
    ExpectSpan(spans[1], 0, 500, 500, 700);
    ExpectSpan(spans[3], 500, 1300, 200, 700);
}

TEST(ColumnPatternTest, RespectsTheCountLimitsOfBothOrientations)
{
    struct Limits
    {
        std::int32_t MD, MV, MDr, MVr;
    };
    const Limits table[] = {{2, kNoLimit, kNoLimit, kNoLimit},
                            {kNoLimit, 1, kNoLimit, kNoLimit},
                            {kNoLimit, kNoLimit, 1, kNoLimit},
                            {kNoLimit, kNoLimit, kNoLimit, 1},
                            {3, 1, 2, 1}};
    for (const Limits& lim : table)
    {
        const CColumnPattern p = BestFourBlockSection(300, 500, 2000, 1300, lim.MD, lim.MV, lim.MDr, lim.MVr, 90, 150);
        EXPECT_LE(p.backLowerNx, std::uint32_t(lim.MD));
        EXPECT_LE(p.frontUpperNx, std::uint32_t(lim.MD));
        EXPECT_LE(p.backLowerNz, std::uint32_t(lim.MV));
        EXPECT_LE(p.frontUpperNz, std::uint32_t(lim.MV));
        EXPECT_LE(p.backUpperNx, std::uint32_t(lim.MDr));
        EXPECT_LE(p.frontLowerNx, std::uint32_t(lim.MDr));
        EXPECT_LE(p.backUpperNz, std::uint32_t(lim.MVr));
        EXPECT_LE(p.frontLowerNz, std::uint32_t(lim.MVr));
    }
}

TEST(ColumnPatternTest, AnOrientationThatCannotCarryItselfGetsOneLayer)
{
    CBoxData goods = SectionGoods(300, 500);
    goods.GetOrient(A).SUPPORT_STACK_CLASS = 2;  // stack class 1: nothing of it on a face of A
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, 2000, 1300);
    const CColumnPattern& p = patterns[A];
    ASSERT_GT(p.GetBoxCount(), 0u);
    EXPECT_EQ(p.backLowerNz, 1u);
    EXPECT_EQ(p.frontUpperNz, 1u);
}

TEST(ColumnPatternTest, FoundSectionsAreSoundPackings)
{
    // Whatever the search finds, the four blocks stand inside the section, apart, and supported.
    struct Case
    {
        double d, v, L, H;
    };
    const Case cases[] = {{300, 500, 2000, 1300}, {200, 500, 1400, 700}, {250, 410, 2400, 1500},
                          {400, 300, 1900, 1000}, {350, 600, 3000, 2000}, {200, 700, 1300, 1200}};
    for (const Case& c : cases)
    {
        const CBoxData goods = SectionGoods(c.d, c.v);
        CColumnPatternArray patterns;
        BuildColumnPatterns(patterns, goods, c.L, c.H);
        const CColumnPattern& p = patterns[A];
        const std::vector<std::uint32_t> counts = Counts(p);
        const bool none = p.GetBoxCount() == 0;
        for (std::uint32_t n : counts)
            EXPECT_EQ(n == 0, none) << "d " << c.d << " v " << c.v;
        if (!none)
            PlacedSpans(goods, patterns, MakeSpace(c.L, 400, c.H));
    }
}

} // namespace
