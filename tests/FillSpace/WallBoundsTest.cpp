#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Element/FillSpace/WallChooser.h"
#include "Element/FillSpace/WallPattern.h"
#include "WallFixtures.h"

// The generators skip branches whose room or boxes cannot reach the best volume. These tests run
// every generator with the skips and without them on assorted goods and demand the same wall,
// also when the best volume handed in is exactly what the best candidate loads (a tie must still
// be found, since the later candidate wins ties).
using namespace wallfx;

namespace
{
using Generator = CWallPattern (*)(const CPlacement&, const CGoodsQtyArray&, int, std::uint8_t, std::uint32_t,
                                   double, const CStackTable*);

struct NamedGenerator
{
    int type;
    Generator make;
};

const NamedGenerator kSkippingGenerators[] = {
    {4, MakeWallPatternType4},   {5, MakeWallPatternType5},   {6, MakeWallPatternType6},
    {7, MakeWallPatternType7},   {8, MakeWallPatternType8},   {9, MakeWallPatternType9},
    {10, MakeWallPatternType10}, {11, MakeWallPatternType11}, {12, MakeWallPatternType12},
};

// A fixed pseudo-random sequence, so that every run tests the same goods.
class Sequence
{
public:
    explicit Sequence(std::uint32_t seed) : m_state(seed) {}
    std::uint32_t Next(std::uint32_t below)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % below;
    }

private:
    std::uint32_t m_state;
};

// Lines of assorted sizes, orientations, overhangs (a support fraction of 0 allows any), stacking
// limits and counts.
CGoodsQtyArray AssortedLines(std::uint32_t seed, int count)
{
    Sequence s(seed);
    constexpr double kSupports[] = {1.0, 0.8, 0.6, 0.0};
    constexpr unsigned kMasks[] = {kAll, kUpright, kOnlyA};
    CGoodsQtyArray goods;
    for (int i = 0; i < count; ++i)
    {
        Carton c;
        c.L = 150 + 10.0 * s.Next(60);
        c.W = 150 + 10.0 * s.Next(50);
        c.H = 120 + 10.0 * s.Next(40);
        c.allowed = kMasks[s.Next(3)];
        c.support = kSupports[s.Next(4)];
        c.maxVert = s.Next(4) == 0 ? static_cast<std::int32_t>(1 + s.Next(3)) : 0;
        c.maxHorz = s.Next(6) == 0 ? static_cast<std::int32_t>(1 + s.Next(3)) : 0;
        goods.Add(CGoodsQty(MakeGoods(c, static_cast<std::uint32_t>(i + 1)), 1 + s.Next(60), 0));
    }
    return goods;
}

// Runs the generator with the skips on and off and reports any difference.
::testing::AssertionResult SkipsChangeNothing(const NamedGenerator& gen, const CPlacement& space,
                                              const CGoodsQtyArray& goods, int g, std::uint8_t o, std::uint32_t d,
                                              double bestVolume)
{
    SetWallLineSkip(false);
    const CWallPattern full = gen.make(space, goods, g, o, d, bestVolume, nullptr);
    SetWallLineSkip(true);
    const CWallPattern skipped = gen.make(space, goods, g, o, d, bestVolume, nullptr);
    if (full == skipped)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "type " << gen.type << ", line " << g << ", orientation " << int(o)
                                         << ", depth " << d << ", best volume " << bestVolume << ": "
                                         << Describe(full) << " without skips, " << Describe(skipped) << " with";
}

TEST(WallBounds, SkipsChangeNoWallOnAssortedGoods)
{
    const CPlacement spaces[] = {MakeSpace(2400, 2350, 2380), MakeSpace(1300, 1700, 900), MakeSpace(700, 2350, 2380)};
    int ties = 0;
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
    {
        const CGoodsQtyArray goods = AssortedLines(seed, 5);
        for (const CPlacement& space : spaces)
            for (const NamedGenerator& gen : kSkippingGenerators)
                for (int g = 0; g < goods.GetSize(); ++g)
                    for (std::uint8_t o = 0; o < 6; ++o)
                        for (std::uint32_t d : {1u, 3u})
                        {
                            SetWallLineSkip(false);
                            const CWallPattern open = gen.make(space, goods, g, o, d, 0.0, nullptr);
                            const double best = open.GetLoadedVolume(goods);
                            // No best yet, the best candidate's own volume (a tie), and a little less.
                            for (const double bestVolume : {0.0, best, best * 0.97})
                                ASSERT_TRUE(SkipsChangeNothing(gen, space, goods, g, o, d, bestVolume))
                                    << "seed " << seed;
                            if (open.type != 0 && gen.type != 8)
                            {
                                // Handed its own best, the generator must still find it (or an equal one).
                                SetWallLineSkip(true);
                                const CWallPattern tied = gen.make(space, goods, g, o, d, best, nullptr);
                                ASSERT_EQ(tied.GetLoadedVolume(goods), best) << "type " << gen.type;
                                ++ties;
                            }
                        }
    }
    SetWallLineSkip(true);
    EXPECT_GT(ties, 100);  // the assortment does reach the ties
}

// The whole chooser and the search over all levels: the same walls and plans either way.
TEST(WallBounds, SkipsChangeNoChoiceOfTheChooser)
{
    const CPlacement space = MakeSpace(3000, 2350, 2380);
    for (std::uint32_t seed = 11; seed <= 13; ++seed)
    {
        const CGoodsQtyArray goods = AssortedLines(seed, 6);
        for (int level = 1; level <= 5; ++level)
        {
            CAlgoSettings settings;
            settings.ComputeLevel = level;
            for (int g = 0; g < goods.GetSize(); ++g)
                for (std::uint8_t o = 0; o < 6; ++o)
                    for (std::uint32_t d : {1u, 2u, 5u})
                    {
                        SetWallLineSkip(false);
                        const CWallPattern full = BestWallPattern(space, goods, g, o, d, settings);
                        SetWallLineSkip(true);
                        const CWallPattern skipped = BestWallPattern(space, goods, g, o, d, settings);
                        ASSERT_EQ(full, skipped) << "seed " << seed << ", level " << level << ": "
                                                 << Describe(full) << " / " << Describe(skipped);
                    }
        }
    }
    SetWallLineSkip(true);
}

// The chooser shares work between its generators (the columns of types 10 to 12) and lets those
// that keep their best from 0 (types 2, 3 and 8) skip what it would not take. It must still choose
// what its generators give when each runs on its own, in the chooser's order.
CWallPattern ChooseOneByOne(const CPlacement& space, const CGoodsQtyArray& goods, int g, std::uint8_t o,
                            std::uint32_t d, int level)
{
    const Generator order[] = {MakeWallPatternType2, MakeWallPatternType3, MakeWallPatternType8,
                               MakeWallPatternType4, MakeWallPatternType6, MakeWallPatternType5,
                               MakeWallPatternType7, MakeWallPatternType9, MakeWallPatternType10,
                               MakeWallPatternType11, MakeWallPatternType12};
    const int runs = level <= 1 ? 2 : level <= 3 ? 8 : 11;
    CWallPattern best = MakeWallPatternType1(space, goods, g, o, d, 0.0, nullptr);
    if (best.type == 0)
        return best;
    double bestV = best.GetLoadedVolume(goods);
    for (int i = 0; i < runs; ++i)
    {
        const CWallPattern p = order[i](space, goods, g, o, d, bestV, nullptr);
        if (p.type != 0 && p.GetLoadedVolume(goods) > bestV)
        {
            best = p;
            bestV = p.GetLoadedVolume(goods);
        }
    }
    return best;
}

TEST(WallBounds, ChooserPicksWhatItsGeneratorsGiveOneByOne)
{
    struct Case
    {
        std::uint32_t seed;
        int space;
        int level;
        std::uint32_t d;
        int g;
        std::uint8_t o;
    };
    const CPlacement spaces[] = {MakeSpace(3000, 2350, 2380), MakeSpace(900, 1700, 1300)};
    std::vector<CGoodsQtyArray> goodsOfSeed;
    std::vector<Case> cases;
    for (std::uint32_t seed = 21; seed <= 23; ++seed)
    {
        goodsOfSeed.push_back(AssortedLines(seed, 6));
        for (int space = 0; space < 2; ++space)
            for (const int level : {1, 3, 5})
                for (std::uint32_t d : {1u, 2u, 4u})
                    for (int g = 0; g < 6; ++g)
                        for (std::uint8_t o = 0; o < 6; ++o)
                            cases.push_back({seed, space, level, d, g, o});
    }
    // The generators one by one run on a thread of their own and in the reverse order, so that
    // nothing one call works out can reach the chooser's call of the same case.
    std::vector<CWallPattern> expected(cases.size());
    std::thread oneByOne([&] {
        for (std::size_t i = cases.size(); i-- > 0;)
        {
            const Case& c = cases[i];
            expected[i] = ChooseOneByOne(spaces[c.space], goodsOfSeed[c.seed - 21], c.g, c.o, c.d, c.level);
        }
    });
    oneByOne.join();
    int walls = 0;
    int fourBlock = 0;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const CGoodsQtyArray& goods = goodsOfSeed[c.seed - 21];
        CAlgoSettings settings;
        settings.ComputeLevel = c.level;
        const CWallPattern chosen = BestWallPattern(spaces[c.space], goods, c.g, c.o, c.d, settings);
        ASSERT_EQ(chosen, expected[i]) << "seed " << c.seed << ", level " << c.level << ", line " << c.g
                                       << ", orientation " << int(c.o) << ", depth " << c.d << ": "
                                       << Describe(chosen) << " / " << Describe(expected[i]);
        walls += chosen.type > 3 ? 1 : 0;
        fourBlock += chosen.type >= 10 ? 1 : 0;
    }
    EXPECT_GT(walls, 100);     // the later types do win some of them
    EXPECT_GT(fourBlock, 10);  // ... the four-block ones too
}
}  // namespace
