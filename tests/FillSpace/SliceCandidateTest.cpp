/*
 * Tests CSliceCandidate, a slice layout of up to four sub-blocks of one goods, and the generators
 * that build such slices. Fixed candidates check how each layout type turns sub-block counts into
 * box counts and extents, and how a candidate is archived. Single makers and
 * GenerateSliceCandidates then run on chosen goods and spaces to check orientation groups, width
 * limits, support classes, and which generator types run for each block limit and compute level.
 * The last tests compare a generation against per-width BestSliceCandidate calls, and place every
 * candidate with Materialize to check it with PlanIsValidInSpace.
 */
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/ColumnPattern.h"
#include "Element/FillSpace/SliceCandidate.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "SingleGoodsRecords.h"
#include "platform/Archive.h"
#include "support/PlanChecker.h"

namespace
{
using namespace singletest;

// Builds one sub-block of nx by ny by nz boxes in one orientation.
CSliceBlock Sub(std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, std::uint8_t orient)
{
    CSliceBlock b;
    b.nx = nx;
    b.ny = ny;
    b.nz = nz;
    b.orient = orient;
    return b;
}

// Fills the first subs.size() sub-blocks and leaves the rest default; callers pass at most four.
CSliceCandidate Candidate(std::int32_t type, std::vector<CSliceBlock> subs)
{
    CSliceCandidate c;
    c.type = type;
    for (std::size_t k = 0; k < subs.size(); ++k)
        c.blocks[k] = subs[k];
    return c;
}

// 300 x 400 x 500 with support fractions 0.7: in A 300 x 400 x 500 (x, y, z), in E 500 x 400 x 300.
CBoxData Goods345(unsigned mask)
{
    CBoxData goods = MakeGoods(300, 400, 500, mask);
    goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = 0.7;
    return goods;
}

// Candidates in group order, then in their order within each group.
std::vector<CSliceCandidate> Flatten(const CSliceCandidateGroups& groups)
{
    std::vector<CSliceCandidate> all;
    for (const CSliceCandidateArray& group : groups)
        for (const CSliceCandidate& c : group)
            all.push_back(c);
    return all;
}

// Equal when the type and all four sub-blocks' counts and orientations match; unused slots must
// match too.
bool SameCandidate(const CSliceCandidate& a, const CSliceCandidate& b)
{
    if (a.type != b.type)
        return false;
    for (int k = 0; k < 4; ++k)
        if (a.blocks[k].nx != b.blocks[k].nx || a.blocks[k].ny != b.blocks[k].ny || a.blocks[k].nz != b.blocks[k].nz ||
            a.blocks[k].orient != b.blocks[k].orient)
            return false;
    return true;
}

TEST(SliceCandidateTest, MeasuresFollowTheLayout)
{
    const CBoxData goods = Goods345(kAll);
    // Extents: 1 = 600 x 400 x 500, 2 = 500 x 800 x 300, 3 = 900 x 400 x 1000, 4 = 500 x 400 x 900.
    const std::vector<CSliceBlock> subs = {Sub(2, 1, 1, A), Sub(1, 2, 1, E), Sub(3, 1, 2, A), Sub(1, 1, 3, E)};
    struct Row
    {
        std::int32_t type;
        std::int32_t blocks;
        double x, y, z;
    };
    // Extents combine by layout. Type 2 stacks sub-block 2 on sub-block 1, so x = max(600, 500)
    // and z = 500 + 300 = 800. Type 3 sets them side by side along x, 600 + 500 = 1100. Types 0,
    // 10 and 11 give no blocks and zero extents.
    const Row table[] = {
        {1, 1, 600, 400, 500},     {2, 2, 600, 800, 800},     {3, 2, 1100, 800, 500},
        {4, 3, 1400, 800, 1500},   {5, 3, 900, 1200, 1500},   {6, 3, 900, 800, 1800},
        {7, 3, 2000, 800, 1000},   {8, 3, 1500, 1200, 1000},  {9, 3, 1500, 800, 1300},
        {12, 4, 1500, 800, 1900},  {0, 0, 0, 0, 0},           {10, 0, 0, 0, 0},
        {11, 0, 0, 0, 0},
    };
    for (const Row& row : table)
    {
        const CSliceCandidate c = Candidate(row.type, subs);
        EXPECT_EQ(c.GetBlockCount(), row.blocks) << "type " << row.type;
        // The box count sums all four sub-blocks whatever the type, 2 + 2 + 6 + 3 = 13, even for
        // types with no blocks.
        EXPECT_EQ(c.GetBoxCount(), 13u) << "type " << row.type;
        EXPECT_DOUBLE_EQ(c.GetExtentX(goods), row.x) << "type " << row.type;
        EXPECT_DOUBLE_EQ(c.GetExtentY(goods), row.y) << "type " << row.type;
        EXPECT_DOUBLE_EQ(c.GetExtentZ(goods), row.z) << "type " << row.type;
    }
    EXPECT_EQ(CSliceCandidate().GetBoxCount(), 0u);
    EXPECT_EQ(CSliceCandidate().type, 0);
}

TEST(SliceCandidateTest, ArchiveFormTakes56BytesAndReadsBack)
{
    const CSliceCandidate c = Candidate(12, {Sub(5, 2, 2, A), Sub(3, 2, 1, E), Sub(1, 2, 1, A), Sub(1, 2, 2, E)});
    CArchive out;
    CSliceCandidate copy = c;
    copy.Serialize(out);
    ASSERT_EQ(out.GetBuffer().size(), 56u);
    EXPECT_EQ(out.GetBuffer()[0], 12);  // type first
    CArchive in(out.GetBuffer());
    CSliceCandidate back;
    back.Serialize(in);
    EXPECT_TRUE(SameCandidate(back, c));

    CSliceCandidateArray list;
    list.Add(c);
    list.Add(CSliceCandidate());
    CArchive listOut;
    list.Serialize(listOut);
    // The list form adds 4 bytes before its 56-byte elements, and the default candidate takes the
    // full 56 too.
    EXPECT_EQ(listOut.GetBuffer().size(), 4u + 2 * 56u);
}

TEST(SliceCandidateTest, SingleOrientationGivesOneBlockPerWidth)
{
    // 3 boxes along x, 2 up; widths 1 and 2 fit across 1000.
    const CBoxData goods = MakeGoods(300, 400, 500, Bit(A));
    CSliceCandidateGroups groups;
    // Settings(1, 5) allows one block. A is 300 x 400 x 500, so 3 boxes fit along x and 2 up.
    // Widths 1 (400) and 2 (800) fit, while 3 (1200) does not.
    GenerateSliceCandidates(groups, goods, MakeSpace(1000, 1000, 1000), Settings(1, 5));
    ASSERT_EQ(groups.GetSize(), 1);
    ASSERT_EQ(groups[0].GetSize(), 2);
    EXPECT_TRUE(SameCandidate(groups[0][0], Candidate(1, {Sub(3, 1, 2, A)})));
    EXPECT_TRUE(SameCandidate(groups[0][1], Candidate(1, {Sub(3, 2, 2, A)})));

    // With no limit on sub-blocks the other layouts still find nothing: they need a second
    // orientation, and type 12 needs the x-z exchanged one.
    GenerateSliceCandidates(groups, goods, MakeSpace(1000, 1000, 1000), Settings(-1, 5));
    for (const CSliceCandidate& c : Flatten(groups))
        EXPECT_EQ(c.type, 1);
    const CPlacement space = MakeSpace(1000, 1000, 1000);
    // Each maker is called for A at width 1 with no extra argument; whatever it returns must hold
    // no boxes.
    for (auto make : {MakeSliceCandidateType2, MakeSliceCandidateType3, MakeSliceCandidateType4, MakeSliceCandidateType5,
                      MakeSliceCandidateType6, MakeSliceCandidateType7, MakeSliceCandidateType8, MakeSliceCandidateType9})
    {
        const CSliceCandidateArray made = make(goods, A, 1, space, nullptr);
        for (const CSliceCandidate& c : made)
            EXPECT_EQ(c.GetBoxCount(), 0u);
    }
    CColumnPatternArray patterns;
    // The patterns span the space's length and height, 1000 by 1000.
    BuildColumnPatterns(patterns, goods, 1000, 1000);
    EXPECT_EQ(MakeSliceCandidateType12(goods, A, 1, patterns).GetSize(), 0);
}

TEST(SliceCandidateTest, TwoOrientationsInANarrowSpace)
{
    const CBoxData goods = Goods345(Bit(A) | Bit(E));
    const CPlacement space = MakeSpace(1000, 400, 1100);

    // Type 1: 3 x 1 x 2 in A is 900 x 400 x 1000, 6 boxes.
    const CSliceCandidateArray one = MakeSliceCandidateType1(goods, A, 1, space);
    ASSERT_EQ(one.GetSize(), 1);
    EXPECT_TRUE(SameCandidate(one[0], Candidate(1, {Sub(3, 1, 2, A)})));

    // 3 x 1 x 1 in A and on it 2 x 1 x 2 in E: 1000 long = 900 plus at most 150 of overhang.
    const CSliceCandidateArray two = MakeSliceCandidateType2(goods, A, 1, space);
    ASSERT_EQ(two.GetSize(), 1);
    EXPECT_TRUE(SameCandidate(two[0], Candidate(2, {Sub(3, 1, 1, A), Sub(2, 1, 2, E)})));

    // Type 3: two A boxes stacked (300 x 400 x 1000) beside three E boxes stacked (500 x 400 x
    // 900), 800 long, 5 boxes.
    const CSliceCandidateArray three = MakeSliceCandidateType3(goods, A, 1, space);
    ASSERT_EQ(three.GetSize(), 1);
    EXPECT_TRUE(SameCandidate(three[0], Candidate(3, {Sub(1, 1, 2, A), Sub(1, 1, 3, E)})));

    CSliceCandidateGroups groups;
    GenerateSliceCandidates(groups, goods, space, Settings(-1, 5));
    // Groups follow orientation order, so group 0 holds A. Its only candidate is the 7-box type 2,
    // which beats type 1's 6 and type 3's 5.
    ASSERT_EQ(groups.GetSize(), 2);  // A and E
    ASSERT_EQ(groups[0].GetSize(), 1);
    EXPECT_EQ(groups[0][0].type, 2);
    EXPECT_EQ(groups[0][0].GetBoxCount(), 7u);

    // With one block allowed, only type 1 remains.
    GenerateSliceCandidates(groups, goods, space, Settings(1, 5));
    ASSERT_EQ(groups[0].GetSize(), 1);
    EXPECT_TRUE(SameCandidate(groups[0][0], one[0]));
}

TEST(SliceCandidateTest, GroupsFollowTheAllowedOrientations)
{
    // 300 x 400 x 500 across 350: only B and D (300 along y) fit one box wide.
    const CBoxData goods = MakeGoods(300, 400, 500, kAll);
    CSliceCandidateGroups groups;
    GenerateSliceCandidates(groups, goods, MakeSpace(2000, 350, 2000), Settings(-1, 5));
    // Six groups, one per allowed orientation, but only B and D hold a candidate. Only width 1
    // fits, since two boxes take 600.
    ASSERT_EQ(groups.GetSize(), 6);
    const int expected[] = {0, 1, 0, 1, 0, 0};
    for (int o = 0; o < 6; ++o)
        EXPECT_EQ(groups[o].GetSize(), expected[o]) << "orientation " << o;
    EXPECT_EQ(groups[B][0].blocks[0].orient, B);
    EXPECT_EQ(groups[D][0].blocks[0].orient, D);

    // Not allowed: no group at all. The output is emptied first.
    const CBoxData some = MakeGoods(300, 400, 500, Bit(C) | Bit(F));
    GenerateSliceCandidates(groups, some, MakeSpace(2000, 2000, 2000), Settings(-1, 5));
    // The groups come in orientation order, C before F.
    ASSERT_EQ(groups.GetSize(), 2);
    EXPECT_EQ(groups[0][0].blocks[0].orient, C);
    EXPECT_EQ(groups[1][0].blocks[0].orient, F);
}

TEST(SliceCandidateTest, WidthsBeyondTheWidthLimitRepeatTheLimit)
{
    CBoxData goods = Goods345(Bit(A) | Bit(E));
    goods.GetOrient(A).MAX_PLACE_HORZ = 2;
    // A's limit of 2 across is below the 5 that fit.
    const CPlacement space = MakeSpace(2000, 2000, 1300);  // 5 boxes of A across
    // Type 12 takes column patterns instead of a space, so it is checked separately.
    auto makers = {MakeSliceCandidateType1, MakeSliceCandidateType2, MakeSliceCandidateType3,
                   MakeSliceCandidateType4, MakeSliceCandidateType5, MakeSliceCandidateType6,
                   MakeSliceCandidateType7, MakeSliceCandidateType8, MakeSliceCandidateType9};
    int type = 1;
    for (auto make : makers)
    {
        const CSliceCandidateArray atLimit = make(goods, A, 2, space, nullptr);
        for (std::uint32_t b = 3; b <= 5; ++b)
        {
            const CSliceCandidateArray wider = make(goods, A, b, space, nullptr);
            // Asking for 3 to 5 across gives the same result as asking for 2.
            ASSERT_EQ(wider.GetSize(), atLimit.GetSize()) << "type " << type << " width " << b;
            if (wider.GetSize() == 1)
            {
                EXPECT_TRUE(SameCandidate(wider[0], atLimit[0])) << "type " << type << " width " << b;
            }
        }
        ++type;
    }
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, space.L, space.H);
    EXPECT_EQ(MakeSliceCandidateType12(goods, A, 2, patterns).GetSize(), 1);
    // Type 12, by contrast, returns nothing beyond the limit.
    for (std::uint32_t b = 3; b <= 5; ++b)
        EXPECT_EQ(MakeSliceCandidateType12(goods, A, b, patterns).GetSize(), 0) << "width " << b;
}

TEST(SliceCandidateTest, ColumnSlicesKeepTheTurnedOrientationsWidthLimit)
{
    CBoxData goods = Goods345(Bit(A) | Bit(E));
    goods.GetOrient(E).MAX_PLACE_HORZ = 1;  // sub-blocks 2 and 4 stand in E
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, 2000, 1300);
    // Width 1 keeps E one across and yields 16 boxes; width 2 would set E two across and yields
    // nothing.
    const CSliceCandidateArray narrow = MakeSliceCandidateType12(goods, A, 1, patterns);
    ASSERT_EQ(narrow.GetSize(), 1);
    EXPECT_EQ(narrow[0].GetBoxCount(), 16u);
    EXPECT_EQ(MakeSliceCandidateType12(goods, A, 2, patterns).GetSize(), 0);

    // Every type-12 candidate of a whole generation respects it.
    CSliceCandidateGroups groups;
    GenerateSliceCandidates(groups, goods, MakeSpace(2000, 2000, 1300), Settings(-1, 5));
    for (const CSliceCandidate& c : Flatten(groups))
    {
        if (c.type == 12)
        {
            // Sub-block 2 stands in E, so its count across must stay at the limit of 1.
            EXPECT_EQ(c.blocks[1].ny, 1u);
        }
    }
}

TEST(SliceCandidateTest, ColumnSlicesNeedBothOrientationsToCarryTheGoods)
{
    CBoxData goods = Goods345(Bit(A) | Bit(E));
    CColumnPatternArray patterns;
    BuildColumnPatterns(patterns, goods, 2000, 1300);
    ASSERT_EQ(MakeSliceCandidateType12(goods, A, 1, patterns).GetSize(), 1);
    // Either allowed orientation may lead the column.
    EXPECT_EQ(MakeSliceCandidateType12(goods, E, 1, patterns).GetSize(), 1);

    CBoxData weakTop = goods;
    // E now needs support class 2, above the goods' stack class 1, so it carries nothing and no
    // column forms. Without E allowed, none forms either.
    weakTop.GetOrient(E).SUPPORT_STACK_CLASS = 2;
    EXPECT_EQ(MakeSliceCandidateType12(weakTop, A, 1, patterns).GetSize(), 0);
    CBoxData noTurn = Goods345(Bit(A));
    EXPECT_EQ(MakeSliceCandidateType12(noTurn, A, 1, patterns).GetSize(), 0);
}

TEST(SliceCandidateTest, AnOrientationThatCannotCarryItselfStandsOneHigh)
{
    CBoxData goods = Goods345(Bit(A) | Bit(E));
    goods.GetOrient(A).SUPPORT_STACK_CLASS = 2;  // the goods has stack class 1
    const CPlacement space = MakeSpace(1000, 400, 2000);

    const CSliceCandidateArray one = MakeSliceCandidateType1(goods, A, 1, space);
    ASSERT_EQ(one.GetSize(), 1);
    EXPECT_EQ(one[0].blocks[0].nz, 1u);
    // Layouts that stack on A return nothing; the others keep A one high.
    EXPECT_EQ(MakeSliceCandidateType2(goods, A, 1, space).GetSize(), 0);
    const CSliceCandidateArray three = MakeSliceCandidateType3(goods, A, 1, space);
    ASSERT_EQ(three.GetSize(), 1);
    EXPECT_EQ(three[0].blocks[0].nz, 1u);
    EXPECT_GT(three[0].blocks[1].nz, 1u);  // E carries itself

    CSliceCandidateGroups groups;
    GenerateSliceCandidates(groups, goods, space, Settings(-1, 5));
    for (const CSliceCandidate& c : Flatten(groups))
        for (const CSliceBlock& b : c.blocks)
        {
            // nx 0 marks an unused sub-block slot.
            if (b.nx != 0 && b.orient == A)
            {
                EXPECT_EQ(b.nz, 1u) << "type " << c.type;
            }
        }
}

TEST(SliceCandidateTest, GeneratorsRunByBlockLimitAndLevel)
{
    const std::int32_t all[] = {1, 2, 3, 8, 9, 4, 5, 6, 7, 12};
    struct Row
    {
        std::int32_t maxBlock;
        std::int32_t level;
        std::set<std::int32_t> runs;
    };
    // From the table: -2 runs nothing, 0 or 1 runs only type 1, and 2 runs types 1 to 3 at any
    // level. With 3 or more, levels 0 and 1 run only 1 to 3, level 2 adds 4, 5, 8 and 9, and level
    // 3 adds 6 and 7. Type 12 also needs at least 4. -1 runs all ten, even at level 1.
    const Row table[] = {
        {-1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
        {-1, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
        {-2, 5, {}},
        {0, 5, {1}},
        {1, 5, {1}},
        {2, 1, {1, 2, 3}},
        {2, 5, {1, 2, 3}},
        {3, 1, {1, 2, 3}},
        {3, 2, {1, 2, 3, 4, 5, 8, 9}},
        {3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, 2, {1, 2, 3, 4, 5, 8, 9}},
        {4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
        {4, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
        {4, 0, {1, 2, 3}},
        {4, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
    };
    for (const Row& row : table)
        for (std::int32_t type : all)
            EXPECT_EQ(SliceGeneratorRuns(type, Settings(row.maxBlock, row.level)), row.runs.count(type) == 1)
                << "M " << row.maxBlock << " level " << row.level << " type " << type;

    // And the generation keeps to it.
    const CBoxData goods = Goods345(kAll);
    const CPlacement space = MakeSpace(2300, 1200, 1700);
    for (const Row& row : table)
    {
        CSliceCandidateGroups groups;
        // The same rows drive a whole generation, which may emit only the types that row allows.
        GenerateSliceCandidates(groups, goods, space, Settings(row.maxBlock, row.level));
        for (const CSliceCandidate& c : Flatten(groups))
            EXPECT_EQ(row.runs.count(c.type), 1u) << "M " << row.maxBlock << " level " << row.level;
        // -2 must give no candidate at all.
        if (row.runs.empty())
        {
            EXPECT_TRUE(Flatten(groups).empty());
        }
    }
}

TEST(SliceCandidateTest, EqualCountsKeepTheEarlierLayout)
{
    // Cubes that tile the space: nothing beats the single block, so every width keeps type 1.
    const CBoxData cube = MakeGoods(100, 100, 100, kAll);
    CSliceCandidateGroups groups;
    // 100-unit cubes in 1200 x 500 x 800 fit 12 along x and 8 up, with widths 1 to 5, so width b
    // holds 12 x b x 8 boxes. Every layout ties, and the first, type 1, stays.
    GenerateSliceCandidates(groups, cube, MakeSpace(1200, 500, 800), Settings(-1, 5));
    ASSERT_EQ(groups.GetSize(), 6);
    for (const CSliceCandidateArray& group : groups)
    {
        ASSERT_EQ(group.GetSize(), 5);
        for (int b = 0; b < 5; ++b)
        {
            EXPECT_EQ(group[b].type, 1);
            EXPECT_EQ(group[b].GetBoxCount(), 12u * (b + 1) * 8u);
        }
    }
}

TEST(SliceCandidateTest, GenerationKeepsTheBestOfEveryWidth)
{
    // A generation must append, width by width, exactly what the generators give one call at a
    // time: shortcuts taken for speed may not lose a better or an earlier candidate. Cubes and
    // sizes from inches tile their spaces, where such shortcuts bite.
    struct Case
    {
        double l, w, h;
        unsigned mask;
        double L, W, H;
    };
    const Case cases[] = {
        {100, 100, 100, kAll, 1250, 720, 930},
        {25.4 * 4, 25.4 * 4, 25.4 * 4, kAll, 25.4 * 48, 25.4 * 30, 25.4 * 36},
        {25.4 * 12, 25.4 * 8, 25.4 * 6, kAll, 25.4 * 96, 25.4 * 48, 25.4 * 60},
        {300, 400, 500, Bit(A) | Bit(E), 2000, 1300, 1300},
        {200, 200, 400, kAll, 2200, 1000, 1300},
        {455, 330, 260, kAll, 2950, 1200, 2393},
    };
    for (const Case& c : cases)
    {
        CBoxData goods = MakeGoods(c.l, c.w, c.h, c.mask);
        goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = 0.7;
        const CPlacement space = MakeSpace(c.L, c.W, c.H);
        const CAlgoSettings settings = Settings(-1, 5);
        CSliceCandidateGroups groups;
        GenerateSliceCandidates(groups, goods, space, settings);

        CColumnPatternArray patterns;
        BuildColumnPatterns(patterns, goods, space.L, space.H);
        int group = 0;
        // Groups exist only for allowed orientations, in orientation order, so the group index
        // counts only those.
        for (std::uint8_t o = 0; o < 6; ++o)
        {
            if (goods.GetAllow(o) == 0)
                continue;
            CSliceCandidateArray expected;
            // Widths run while b boxes across fit the space width; the calls fill expected width
            // by width.
            for (std::uint32_t b = 1; b * goods.GetLoadHorz(o) <= space.W; ++b)
                BestSliceCandidate(expected, goods, o, b, space, settings, patterns);
            ASSERT_LT(group, groups.GetSize());
            const CSliceCandidateArray& got = groups[group++];
            ASSERT_EQ(got.GetSize(), expected.GetSize()) << "goods " << c.l << " orientation " << int(o);
            for (int k = 0; k < got.GetSize(); ++k)
                EXPECT_TRUE(SameCandidate(got[k], expected[k]))
                    << "goods " << c.l << " orientation " << int(o) << " width " << k + 1;
        }
        // Every group must have been matched, with none left over.
        EXPECT_EQ(group, groups.GetSize());
    }
}

TEST(SliceCandidateTest, EveryCandidateIsASoundPacking)
{
    // Each candidate alone, placed at the corner of its space, stays inside, keeps its blocks
    // apart, rests on what is below within the overhang allowed, and keeps the place limits.
    struct Case
    {
        double l, w, h;
        unsigned mask;
        double support;
        double L, W, H;
        std::int32_t limitDeep, limitHorz, limitVert;
    };
    const Case cases[] = {
        {300, 400, 500, kAll, 0.7, 2300, 1200, 1700, 0, 0, 0},
        {600, 400, 300, kAll, 1.0, 5898, 1200, 2393, 0, 0, 0},
        {455, 330, 260, kAll, 0.7, 3000, 990, 2393, 4, 0, 3},
        {530, 370, 290, Bit(A) | Bit(B), 1.0, 2400, 1110, 2000, 0, 2, 0},
        {1200, 800, 1000, Bit(A) | Bit(B) | Bit(E), 0.6, 5898, 2352, 2393, 0, 0, 2},
        {250, 410, 170, Bit(A) | Bit(C) | Bit(E), 0.0, 1900, 900, 1300, 0, 0, 0},
    };
    std::set<std::int32_t> types;
    for (const Case& c : cases)
    {
        CBoxData goods = MakeGoods(c.l, c.w, c.h, c.mask);
        goods.SUPPORT_PCT_LENGTH = goods.SUPPORT_PCT_WIDTH = goods.SUPPORT_PCT_HEIGHT = c.support;
        // The place limits are set the same on all six orientations, allowed or not.
        for (std::uint8_t o = 0; o < 6; ++o)
        {
            goods.GetOrient(o).MAX_PLACE_DEEP = c.limitDeep;
            goods.GetOrient(o).MAX_PLACE_HORZ = c.limitHorz;
            goods.GetOrient(o).MAX_PLACE_VERT = c.limitVert;
        }
        const CPlacement space = MakeSpace(c.L, c.W, c.H);
        CSliceCandidateGroups groups;
        GenerateSliceCandidates(groups, goods, space, Settings(-1, 5));
        std::vector<CSliceCandidate> all = Flatten(groups);
        EXPECT_FALSE(all.empty());
        // Every generator's own best too, not only the winners, for a few widths.
        CColumnPatternArray patterns;
        BuildColumnPatterns(patterns, goods, space.L, space.H);
        for (std::uint8_t o = 0; o < 6; ++o)
        {
            if (goods.GetAllow(o) == 0)
                continue;
            // Each maker's own best for widths 1 to 3 joins the winners, skipping empty candidates
            // and any wider than the space.
            for (std::uint32_t b : {1u, 2u, 3u})
            {
                for (auto make : {MakeSliceCandidateType1, MakeSliceCandidateType2, MakeSliceCandidateType3,
                                  MakeSliceCandidateType4, MakeSliceCandidateType5, MakeSliceCandidateType6,
                                  MakeSliceCandidateType7, MakeSliceCandidateType8, MakeSliceCandidateType9})
                    for (const CSliceCandidate& made : make(goods, o, b, space, nullptr))
                        if (made.GetBoxCount() > 0 && made.GetExtentY(goods) <= space.W)
                            all.push_back(made);
                for (const CSliceCandidate& made : MakeSliceCandidateType12(goods, o, b, patterns, nullptr))
                    if (made.GetBoxCount() > 0 && made.GetExtentY(goods) <= space.W)
                        all.push_back(made);
            }
        }
        for (const CSliceCandidate& candidate : all)
        {
            types.insert(candidate.type);
            CPlacedBlockArray blocks;
            CPlacementArray spaces;
            // Places the candidate at the space's origin corner, filling blocks and leftover
            // spaces.
            candidate.Materialize(goods, space, blocks, spaces);
            // Materialize must place exactly the boxes the candidate counts.
            EXPECT_EQ(static_cast<std::uint32_t>(blocks.GetBoxCount()), candidate.GetBoxCount());
            // A 1e-6 margin absorbs floating-point rounding in summed extents.
            EXPECT_LE(candidate.GetExtentX(goods), space.L + 1e-6);
            EXPECT_LE(candidate.GetExtentY(goods), space.W + 1e-6);
            EXPECT_LE(candidate.GetExtentZ(goods), space.H + 1e-6);
            EXPECT_TRUE(PlanIsValidInSpace(space, blocks, spaces))
                << "goods " << c.l << "x" << c.w << "x" << c.h << " type " << candidate.type;
        }
    }
    // The table reaches most layouts.
    std::string seen;
    for (std::int32_t t : types)
        seen += " " + std::to_string(t);
    // Ten equals every type in the generator table above, 1 to 9 and 12.
    EXPECT_EQ(types.size(), 10u) << "layouts seen:" << seen;
}

} // namespace
