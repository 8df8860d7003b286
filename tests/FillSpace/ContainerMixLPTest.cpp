/*
 * Tests two integer programs that pick the cheapest set of containers. SolveContainerMixByVolumeLP
 * covers the goods volume divided by the fill ratio with container inner volumes, and appends, in
 * type order, one copy of each used type whose countLimit is set to the number to use.
 * SolveContainerMixByCapacityLP covers a box quantity with the box counts of given full loads, and
 * appends one copy of a load per container used. In both, a limit of -1 means unlimited and any
 * other negative limit means none. A need of zero adds nothing, and a failure or bad input empties
 * the output, earlier entries included.
 */
#include "Element/FillSpace/ContainerMixLP.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "MixedTestRecords.h"

namespace
{

using mixedtest::MakeContainer;
using mixedtest::MakeGoods;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Container sizes are in millimetres, so one cubic metre is 1000 × 1000 × 1000 cubic millimetres.
constexpr double kCubicMetre = 1e9;  // in cubic millimetres

// A container of the given cubic metres: 2000 mm high, 3000 mm wide, and as long as needed.
CContainerLimit VolumeType(double cubicMetres, double cost, std::int32_t limit)
{
    CContainerLimit type;
    // The length is the volume over the 3000 × 2000 mm cross-section: 60 m³ gives 60e9 / 6e6 =
    // 10000 mm.
    type.container = MakeContainer(cubicMetres * kCubicMetre / 6e6, 3000, 2000, cost);
    // -1 leaves the type unlimited, 0 and other negative values forbid it, and a positive value
    // caps its count.
    type.countLimit = limit;
    return type;
}

CContainerLimitArray Types(const std::vector<CContainerLimit>& list)
{
    CContainerLimitArray types;
    for (const CContainerLimit& type : list)
        types.Add(type);
    return types;
}

// A full load of a container at the given cost: one block of `boxes` cartons in a row.
CLoadResult FullLoad(std::uint32_t boxes, double cost)
{
    CLoadResult load;
    // Every load uses the same container size, so besides the box count only the cost tells loads
    // apart.
    load.container = MakeContainer(12000, 2350, 2380, cost);
    // With no boxes no block is added, giving a load that holds no cartons.
    if (boxes > 0)
        load.placedBlocks.Add(CPlacedBlock(MakeGoods(10, 10, 10), 0, boxes, 1, 1, CPoint3D()));
    return load;
}

// The (box count, cost) of every load in the mix, in order.
std::vector<std::pair<std::int32_t, double>> Describe(const CResultArray& mix)
{
    std::vector<std::pair<std::int32_t, double>> out;
    for (const CLoadResult& load : mix)
        out.emplace_back(load.GetBoxCount(), load.container.COST);
    return out;
}

using Mix = std::vector<std::pair<std::int32_t, double>>;

TEST(ContainerMixByVolume, ChoosesTheCheapestCoverAndHonoursALimitOfZero)
{
    const CContainerLimitArray types = Types({VolumeType(60, 100, -1), VolumeType(30, 60, -1)});
    CContainerLimitArray mix;
    // 50 m³ at fill ratio 1: one 60 m³ container at 100 beats two 30 m³ containers at 120.
    SolveContainerMixByVolumeLP(50 * kCubicMetre, 1.0, types, mix);
    ASSERT_EQ(mix.GetSize(), 1);
    // The output entry is a copy of the chosen type, with countLimit overwritten by how many to
    // use.
    EXPECT_EQ(mix[0].container, types[0].container);
    EXPECT_EQ(mix[0].countLimit, 1);

    const CContainerLimitArray limited = Types({VolumeType(60, 100, 0), VolumeType(30, 60, -1)});
    mix.RemoveAll();
    // Limit 0 forbids the cheaper cover, so two 30 m³ containers at 120 are the only way to reach
    // 50 m³.
    SolveContainerMixByVolumeLP(50 * kCubicMetre, 1.0, limited, mix);
    ASSERT_EQ(mix.GetSize(), 1);
    EXPECT_EQ(mix[0].container, limited[1].container);
    EXPECT_EQ(mix[0].countLimit, 2);
}

TEST(ContainerMixByVolume, FillRatioRaisesTheVolumeToCover)
{
    // 25 m3 at 0.5 needs 50 m3: one of A (100) beats two of B (120); at 1.0 one B (60) is enough.
    const CContainerLimitArray types = Types({VolumeType(60, 100, -1), VolumeType(30, 60, -1)});
    CContainerLimitArray mix;
    SolveContainerMixByVolumeLP(25 * kCubicMetre, 0.5, types, mix);
    ASSERT_EQ(mix.GetSize(), 1);
    EXPECT_EQ(mix[0].container, types[0].container);

    mix.RemoveAll();
    SolveContainerMixByVolumeLP(25 * kCubicMetre, 1.0, types, mix);
    ASSERT_EQ(mix.GetSize(), 1);
    EXPECT_EQ(mix[0].container, types[1].container);
    EXPECT_EQ(mix[0].countLimit, 1);
}

TEST(ContainerMixByVolume, ListsEveryUsedTypeInTypeOrder)
{
    // 130 m3: the limits leave A + 2 x B (120 m3) short, and the small C (cost 25) beats more of
    // the others; A + 2 x B + C costs 245, every other cover more.
    const CContainerLimitArray types =
        Types({VolumeType(30, 60, 2), VolumeType(60, 100, 1), VolumeType(10, 25, -1)});
    CContainerLimitArray mix;
    SolveContainerMixByVolumeLP(130 * kCubicMetre, 1.0, types, mix);
    ASSERT_EQ(mix.GetSize(), 3);
    EXPECT_EQ(mix[0].container, types[0].container);
    EXPECT_EQ(mix[0].countLimit, 2);
    EXPECT_EQ(mix[1].container, types[1].container);
    EXPECT_EQ(mix[1].countLimit, 1);
    EXPECT_EQ(mix[2].container, types[2].container);
    EXPECT_EQ(mix[2].countLimit, 1);
}

TEST(ContainerMixByVolume, NoLimitAllowsUpToOneHundredThousand)
{
    const CContainerLimitArray types = Types({VolumeType(1, 1, -1)});
    CContainerLimitArray mix;
    // 100000 containers of 1 m³ exactly meet the need, so -1 allows that count; one more cubic
    // metre cannot be covered, and the output, which still holds the first result, is emptied.
    SolveContainerMixByVolumeLP(100000 * kCubicMetre, 1.0, types, mix);
    ASSERT_EQ(mix.GetSize(), 1);
    EXPECT_EQ(mix[0].countLimit, 100000);

    SolveContainerMixByVolumeLP(100001 * kCubicMetre, 1.0, types, mix);
    EXPECT_EQ(mix.GetSize(), 0);
}

TEST(ContainerMixByVolume, SuccessAppendsAndFailureEmpties)
{
    const CContainerLimitArray types = Types({VolumeType(60, 100, -1)});
    // The output starts with an unrelated entry to show that results are appended after it.
    CContainerLimitArray mix = Types({VolumeType(5, 5, 7)});
    SolveContainerMixByVolumeLP(50 * kCubicMetre, 1.0, types, mix);
    ASSERT_EQ(mix.GetSize(), 2);
    EXPECT_EQ(mix[0].countLimit, 7);
    EXPECT_EQ(mix[1].countLimit, 1);

    // No goods: nothing is needed, nothing is added.
    SolveContainerMixByVolumeLP(0, 1.0, types, mix);
    EXPECT_EQ(mix.GetSize(), 2);

    // Limits that cannot reach the volume.
    SolveContainerMixByVolumeLP(50 * kCubicMetre, 1.0, Types({VolumeType(60, 100, 0), VolumeType(30, 60, 1)}), mix);
    // 60 m³ is forbidden and a single 30 m³ falls short of 50, so the call fails and also removes
    // the two earlier entries.
    EXPECT_EQ(mix.GetSize(), 0);
}

TEST(ContainerMixByVolume, BadNumbersGiveAnEmptyOutput)
{
    struct Case
    {
        const char* what;
        double goodsVolume;
        double fillRatio;
        std::vector<CContainerLimit> types;
    };
    // Each case starts from a non-empty output, so an empty result shows the call cleared it
    // rather than merely adding nothing. The negative-cost case also holds a valid second type, so
    // one bad type rejects the whole call; reading -2 as unsigned would have given a limit near
    // 4.29e9.
    const std::vector<Case> cases = {
        {"fill ratio 0", 50 * kCubicMetre, 0.0, {VolumeType(60, 100, -1)}},
        {"negative fill ratio", 50 * kCubicMetre, -0.5, {VolumeType(60, 100, -1)}},
        {"NaN fill ratio", 50 * kCubicMetre, kNaN, {VolumeType(60, 100, -1)}},
        {"negative goods volume", -50 * kCubicMetre, 1.0, {VolumeType(60, 100, -1)}},
        {"infinite goods volume", kInf, 1.0, {VolumeType(60, 100, -1)}},
        {"negative cost", 50 * kCubicMetre, 1.0, {VolumeType(60, -1, -1), VolumeType(30, 60, -1)}},
        {"NaN cost", 50 * kCubicMetre, 1.0, {VolumeType(60, kNaN, -1)}},
        {"infinite cost", 50 * kCubicMetre, 1.0, {VolumeType(60, kInf, -1)}},
        {"limit -2 is 0, not 4.29e9", 50 * kCubicMetre, 1.0, {VolumeType(60, 100, -2)}},
        {"limit -5 is 0", 50 * kCubicMetre, 1.0, {VolumeType(30, 60, -5)}},
        {"no types", 50 * kCubicMetre, 1.0, {}},
        {"type without inner volume", 50 * kCubicMetre, 0.5, {VolumeType(0, 0, -1)}},
    };
    for (const Case& c : cases)
    {
        CContainerLimitArray mix = Types({VolumeType(5, 5, 7)});
        SolveContainerMixByVolumeLP(c.goodsVolume, c.fillRatio, Types(c.types), mix);
        EXPECT_EQ(mix.GetSize(), 0) << c.what;
    }
}

TEST(ContainerMixByVolume, ATypeWithoutVolumeIsNeverUsed)
{
    CContainerLimit flat = VolumeType(60, 0, -1);  // free, but no height
    flat.container.REAL_H = -2000;                 // a negative size times another gives no volume
    flat.container.REAL_W = -3000;
    const CContainerLimitArray types = Types({flat, VolumeType(30, 60, -1)});
    CContainerLimitArray mix;
    // At cost 0 this type would beat everything if it counted, so choosing two of the second type
    // shows it is left out.
    SolveContainerMixByVolumeLP(50 * kCubicMetre, 1.0, types, mix);
    ASSERT_EQ(mix.GetSize(), 1);
    EXPECT_EQ(mix[0].container, types[1].container);
    EXPECT_EQ(mix[0].countLimit, 2);
}

TEST(ContainerMixByCapacity, CheapestCoverInTypeOrder)
{
    CResultArray loads;
    loads.Add(FullLoad(400, 100));
    loads.Add(FullLoad(250, 70));
    CIntegerArray limits;
    limits.Add(-1);
    limits.Add(-1);
    CResultArray mix;
    SolveContainerMixByCapacityLP(900, loads, limits, mix);
    // 900 boxes: 400 + 2 × 250 at 240 beats 3 × 400 at 300, 4 × 250 at 280 and 2 × 400 + 250 at
    // 270. Each container used is its own entry, grouped by load in load order.
    EXPECT_EQ(Describe(mix), (Mix{{400, 100}, {250, 70}, {250, 70}}));
    // Each entry is a full copy of its load.
    ASSERT_EQ(mix.GetSize(), 3);
    EXPECT_EQ(mix[1].container, loads[1].container);
    ASSERT_EQ(mix[1].placedBlocks.GetSize(), 1);
    EXPECT_EQ(mix[1].placedBlocks[0], loads[1].placedBlocks[0]);
}

TEST(ContainerMixByCapacity, LimitsSteerOrEmptyTheMix)
{
    struct Case
    {
        const char* what;
        std::int32_t quantity;
        std::vector<std::int32_t> limits;
        Mix expected;
    };
    // Without the 250 load three 400 loads are needed (1200 boxes); without the 400 load four 250
    // loads (1000); with one of each only 650 of 900 is reachable; a limits array shorter than the
    // loads is refused.
    const std::vector<Case> cases = {
        {"250 limited to 0", 900, {-1, 0}, {{400, 100}, {400, 100}, {400, 100}}},
        {"400 limited to 0", 900, {0, -1}, {{250, 70}, {250, 70}, {250, 70}, {250, 70}}},
        {"limit -2 reads as 0", 900, {-2, -1}, {{250, 70}, {250, 70}, {250, 70}, {250, 70}}},
        {"cannot reach", 900, {1, 1}, {}},
        {"quantity 0 needs nothing", 0, {-1, -1}, {}},
        {"negative quantity", -5, {-1, -1}, {}},
        {"one limit for two loads", 900, {-1}, {}},
    };
    for (const Case& c : cases)
    {
        CResultArray loads;
        loads.Add(FullLoad(400, 100));
        loads.Add(FullLoad(250, 70));
        CIntegerArray limits;
        for (const std::int32_t limit : c.limits)
            limits.Add(limit);
        CResultArray mix;
        SolveContainerMixByCapacityLP(c.quantity, loads, limits, mix);
        EXPECT_EQ(Describe(mix), c.expected) << c.what;
    }
}

TEST(ContainerMixByCapacity, SuccessAppendsAndFailureEmpties)
{
    CResultArray loads;
    loads.Add(FullLoad(400, 100));
    CIntegerArray limits;
    limits.Add(-1);
    CResultArray mix;
    mix.Add(FullLoad(7, 1));
    // 500 boxes take two 400 loads at 200, appended after the entry already there.
    SolveContainerMixByCapacityLP(500, loads, limits, mix);
    EXPECT_EQ(Describe(mix), (Mix{{7, 1}, {400, 100}, {400, 100}}));

    limits[0] = 1;
    // With one 400 load allowed only 400 of 500 boxes can be reached, so the call fails and the
    // earlier entries are removed as well.
    SolveContainerMixByCapacityLP(500, loads, limits, mix);
    EXPECT_EQ(mix.GetSize(), 0);
}

TEST(ContainerMixByCapacity, BadCostsAndEmptyLoads)
{
    CIntegerArray limits;
    limits.Add(-1);
    limits.Add(-1);
    // A single bad cost fails the whole call even though the other load is valid, and the output
    // is cleared.
    for (const double badCost : {-1.0, kNaN, kInf})
    {
        CResultArray loads;
        loads.Add(FullLoad(400, badCost));
        loads.Add(FullLoad(250, 70));
        CResultArray mix;
        mix.Add(FullLoad(7, 1));
        SolveContainerMixByCapacityLP(900, loads, limits, mix);
        EXPECT_EQ(mix.GetSize(), 0) << badCost;
    }

    // A free load without boxes covers nothing and is never taken.
    CResultArray loads;
    loads.Add(FullLoad(0, 0));
    loads.Add(FullLoad(250, 70));
    CResultArray mix;
    // 300 boxes: one 250 load falls short, so two are taken; the free empty load adds no boxes.
    SolveContainerMixByCapacityLP(300, loads, limits, mix);
    EXPECT_EQ(Describe(mix), (Mix{{250, 70}, {250, 70}}));
}

} // namespace
