/*
 * Tests the wall evaluators, which score wall patterns and keep the best few. It covers the rule
 * for which offers are kept, the fill powers that weight a pattern's loaded volume by how much of
 * the cross-section it covers, the adaptive exponent that falls along the container, and archiving
 * of the kept list. It also checks which evaluator sets and keep counts each computation level
 * creates. CountScore makes a pattern's score a plain number, so Offer can feed a list of numbers
 * and read back what survives, best first. Cubes of 10 mm let volume and depth follow straight
 * from a pattern's counts.
 */
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallEvaluator.h"
#include "WallFixtures.h"
#include "support/ArchiveBytes.h"

using namespace wallfx;

namespace
{
// An evaluator whose score is the pattern's slot-1 depth count: offers are scored as written.
class CountScore : public CWallEvaluator
{
public:
    using CWallEvaluator::CWallEvaluator;
    // Returning slot 1's nx makes the score the number passed to Scored; the goods, space and
    // container are ignored, so the tests can pass empty ones.
    double Score(const CWallPattern& p, const CGoodsQtyArray&, const CPlacement&, const CContainerData&) const override
    {
        return p.blocks[0].nx;
    }
};

// Pattern with score s; the tag in ny tells equal scores apart.
CWallPattern Scored(std::uint32_t s, std::uint32_t tag = 0)
{
    // The score goes in nx and the tag in ny of a one-slot pattern, so the tag records the order
    // of offers without changing the score.
    return CWallPattern(CWallBlock{0, s, tag, 1, 0}, 1);
}

// Offers the scores in order to a fresh evaluator that keeps up to keep patterns, tagging them 0,
// 1, 2 and so on. It returns the kept scores in list order, best first, and also collects the kept
// tags in that order when tags is given.
std::vector<std::uint32_t> Offer(int keep, std::initializer_list<std::uint32_t> scores, std::vector<std::uint32_t>* tags = nullptr)
{
    CountScore e(keep);
    const CGoodsQtyArray goods;
    std::uint32_t tag = 0;
    for (std::uint32_t s : scores)
        e.Consider(Scored(s, tag++), goods, CPlacement(), CContainerData());
    std::vector<std::uint32_t> kept;
    for (const CWallPattern& p : e)
    {
        kept.push_back(p.blocks[0].nx);
        if (tags != nullptr)
            tags->push_back(p.blocks[0].ny);
    }
    return kept;
}

using Kept = std::vector<std::uint32_t>;

// A 12000 x 2350 x 2380 container and a line of 10 mm cubes: a type-1 pattern of nx x ny x nz
// cubes loads nx * ny * nz * 1000 mm3 and is nx * 10 deep.
const CContainerData kContainer = MakeContainer(12000, 2350, 2380);
const CGoodsQtyArray& Cubes()
{
    static const CGoodsQtyArray cubes = MakeLines({{Carton{10, 10, 10}, 100000000}});
    return cubes;
}
}  // namespace

TEST(WallEvaluator, KeepRule)
{
    std::vector<std::uint32_t> tags;
    // The expected lists follow one rule. An offer is taken when the list is empty or when it
    // scores at least the lowest kept entry; it goes ahead of every entry with the same or a lower
    // score, and the list is then cut to keep. For example, {3, 5, 4} with keep 2 gives [3], then
    // [5, 3], then [5, 4, 3] cut to [5, 4]. But {9, 4, 6} with keep 3 stays [9], since 4 and 6 are
    // both below 9.
    EXPECT_EQ(Offer(1, {2, 7, 7, 1}, &tags), Kept({7}));
    EXPECT_EQ(tags, Kept({2}));  // the second 7 offered
    EXPECT_EQ(Offer(3, {5}), Kept({5}));
    EXPECT_EQ(Offer(3, {9, 4, 6}), Kept({9}));
    EXPECT_EQ(Offer(3, {4, 6, 9}), Kept({9, 6, 4}));
    EXPECT_EQ(Offer(2, {5, 3, 4}), Kept({5}));
    EXPECT_EQ(Offer(2, {3, 5, 4}), Kept({5, 4}));
    EXPECT_EQ(Offer(4, {1, 2, 3, 4, 5, 6}), Kept({6, 5, 4, 3}));
    tags.clear();
    EXPECT_EQ(Offer(3, {4, 4, 4}, &tags), Kept({4, 4, 4}));
    EXPECT_EQ(tags, Kept({2, 1, 0}));  // newer before older at equal score
}

TEST(WallEvaluator, SetKeepDropsFromTheEnd)
{
    CountScore e(4);
    for (std::uint32_t s : {1u, 2u, 3u, 4u})
        e.Consider(Scored(s), CGoodsQtyArray(), CPlacement(), CContainerData());
    // The list is best first, [4, 3, 2, 1], so cutting it to 2 drops 2 and 1 from the end.
    e.SetKeep(2);
    ASSERT_EQ(e.GetSize(), 2);
    EXPECT_EQ(e[0].blocks[0].nx, 4u);
    EXPECT_EQ(e[1].blocks[0].nx, 3u);
}

TEST(WallEvaluator, FillMeasuresTheContainersCrossSection)
{
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    // 100 x 235 x 238 cubes: 1000 deep, filling the cross-section: fill 1.
    const CWallPattern full(CWallBlock{0, 100, 235, 238, 0}, 1);
    const double v = full.GetLoadedVolume(Cubes());
    // 100 * 235 * 238 cubes of 1000 mm3 give 5,593,000,000 mm3, and 235 x 238 cubes span the whole
    // 2350 x 2380 cross-section.
    ASSERT_EQ(v, 5593000000.0);
    // Half of that at the same depth: fill 0.5.
    const CWallPattern half(CWallBlock{0, 100, 235, 119, 0}, 1);
    const double h = half.GetLoadedVolume(Cubes());
    ASSERT_EQ(h, v / 2);

    const CVolumeEvaluator volume(1);
    const CFillPow05Evaluator p05(1);
    const CFillPow3Evaluator p3(1);
    const CFillPow5Evaluator p5(1);
    const CFillPow8Evaluator p8(1);
    const CAdaptiveEvaluator adaptive(1);
    // At a fill of 1 every power leaves the volume as it is, so all six evaluators must score the
    // full pattern at exactly v.
    for (const CWallEvaluator* e : std::initializer_list<const CWallEvaluator*>{&volume, &p05, &p3, &p5, &p8, &adaptive})
        EXPECT_EQ(e->Score(full, Cubes(), space, kContainer), v) << typeid(*e).name();
    // At fill 0.5 the powers give h / 8, h / 32, h / 256 and h * sqrt(0.5). Only 0.125 is exact in
    // binary, so only that case is compared exactly.
    EXPECT_EQ(p3.Score(half, Cubes(), space, kContainer), h * 0.125);
    EXPECT_DOUBLE_EQ(p5.Score(half, Cubes(), space, kContainer), h / 32);
    EXPECT_DOUBLE_EQ(p8.Score(half, Cubes(), space, kContainer), h / 256);
    EXPECT_DOUBLE_EQ(p05.Score(half, Cubes(), space, kContainer), h * std::sqrt(0.5));
    EXPECT_EQ(volume.Score(half, Cubes(), space, kContainer), h);
}

TEST(WallEvaluator, AdaptiveExponentFallsWithTheSpacesDepth)
{
    struct Case
    {
        double x;
        double k;
    };
    // The three cases lie on one line: the exponent falls by 2.9375 for every 6000 mm the space
    // starts further along the 12000 mm container, from 17.625 at x 0 to 11.75 at 12000.
    for (const Case& c : {Case{0, 17.625}, Case{6000, 14.6875}, Case{12000, 11.75}})
    {
        const CPlacement space = MakeSpace(1000, 2350, 2380, c.x);
        EXPECT_DOUBLE_EQ(CAdaptiveEvaluator::Exponent(space, kContainer), c.k);
        const CWallPattern half(CWallBlock{0, 100, 235, 119, 0}, 1);
        const double h = half.GetLoadedVolume(Cubes());
        // The adaptive score is expected to be volume times fill raised to that exponent, the same
        // form the fixed powers use with their own.
        EXPECT_DOUBLE_EQ(CAdaptiveEvaluator(1).Score(half, Cubes(), space, kContainer), h * std::pow(0.5, c.k));
    }
}

TEST(WallEvaluator, FillPowersPreferTheShallowerOfEqualVolumes)
{
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    const CWallPattern deep(CWallBlock{0, 20, 10, 10, 0}, 1);     // 200 deep
    const CWallPattern shallow(CWallBlock{0, 10, 20, 10, 0}, 1);  // 100 deep, same volume
    // Offered deeper first: a lower score offered after a higher one would not be kept at all.
    CFillPow3Evaluator p3(2);
    p3.Consider(deep, Cubes(), space, kContainer);
    p3.Consider(shallow, Cubes(), space, kContainer);
    ASSERT_EQ(p3.GetSize(), 2);
    EXPECT_EQ(p3[0], shallow);
    // By volume alone the two patterns tie, so only the order of offers decides their places.
    CVolumeEvaluator volume(2);
    volume.Consider(shallow, Cubes(), space, kContainer);
    volume.Consider(deep, Cubes(), space, kContainer);
    ASSERT_EQ(volume.GetSize(), 2);
    EXPECT_EQ(volume[0], deep);  // equal scores: the later offer first
}

TEST(WallEvaluator, ArchiveIsTheKeptList)
{
    CVolumeEvaluator e(3);
    const CPlacement space = MakeSpace(12000, 2350, 2380);
    e.Consider(CWallPattern(CWallBlock{0, 2, 1, 1, 0}, 1), Cubes(), space, kContainer);
    e.Consider(CWallPattern(CWallBlock{0, 3, 1, 1, 0}, 1), Cubes(), space, kContainer);
    const std::vector<std::uint8_t> bytes = StoredBytes(e);
    // The expected size is four bytes ahead of two 72-byte patterns, and the first byte holds the
    // count 2.
    ASSERT_EQ(bytes.size(), 4u + 2 * 72u);
    EXPECT_EQ(bytes[0], 2);
    CVolumeEvaluator back(1);
    // The target keeps 1, yet both patterns come back: loading does not cut the list to the keep
    // count.
    LoadBytes(bytes, back);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], e[0]);
    EXPECT_EQ(back[1], e[1]);
    EXPECT_EQ(back.GetKeep(), 1);  // not stored
}

TEST(WallEvaluator, SetsAndKeepCountsByLevel)
{
    struct Expected
    {
        const char* name;
        int keep;
    };
    const auto describe = [](const CWallEvaluatorList& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetSize(); ++i)
        {
            const CWallEvaluator& e = list[i];
            // The first cast that succeeds names the evaluator; an evaluator of none of these
            // classes shows as "?".
            std::string name = dynamic_cast<const CAdaptiveEvaluator*>(&e)    ? "adaptive"
                               : dynamic_cast<const CFillPow05Evaluator*>(&e) ? "fill^0.5"
                               : dynamic_cast<const CFillPow3Evaluator*>(&e)  ? "fill^3"
                               : dynamic_cast<const CFillPow5Evaluator*>(&e)  ? "fill^5"
                               : dynamic_cast<const CFillPow8Evaluator*>(&e)  ? "fill^8"
                               : dynamic_cast<const CVolumeEvaluator*>(&e)    ? "volume"
                                                                              : "?";
            out.push_back(name + " " + std::to_string(e.GetKeep()));
        }
        return out;
    };
    using Names = std::vector<std::string>;
    // Indexed by level. Levels 0 and 6 create no evaluators at all, and the sub-space set stays
    // empty below level 4.
    const Names main[] = {
        {},
        {"fill^3 1"},
        {"fill^3 1", "fill^5 2"},
        {"fill^0.5 1", "fill^3 2", "fill^5 2"},
        {"fill^0.5 1", "fill^3 3", "fill^5 3", "fill^8 1"},
        {"volume 1", "fill^0.5 1", "fill^3 3", "fill^5 4", "fill^8 2", "adaptive 1"},
        {},
    };
    const Names sub[] = {{}, {}, {}, {}, {"volume 2", "fill^3 1", "fill^5 1"}, {"volume 3", "fill^3 2", "fill^5 1"}, {}};
    for (int level = 0; level <= 6; ++level)
    {
        CAlgoSettings settings;
        settings.ComputeLevel = level;
        CWallEvaluatorList list;
        CreateEvaluators(list, settings);
        EXPECT_EQ(describe(list), main[level]) << "level " << level;
        CWallEvaluatorList subList;
        CreateSubSpaceEvaluators(subList, settings);
        EXPECT_EQ(describe(subList), sub[level]) << "level " << level;
        list.DeleteAll();
        EXPECT_EQ(list.GetSize(), 0);
    }
}
