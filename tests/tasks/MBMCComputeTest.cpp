/*
 * Tests ComputeMBMC and its helpers against CScriptedPackingEngine, which records each call by
 * name ("mixed", "single", "volumeMix", "capacityMix") along with its arguments, so tests can
 * count and inspect them. Where the tests leave a handler unset, the engine is meant to find
 * nothing. With several goods, the computation lowers a fill target step by step according to
 * ComputeLevel, asks the volume program for a mix of container types at each target, and packs
 * pass by pass. With one goods, it builds one single-goods plan per type, asks the capacity
 * program how many of each to use, and packs the remainder. As the tests read it, the return value
 * is 1 when every box was placed and 0 otherwise.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ComputeFixtures.h"
#include "ScriptedPackingEngine.h"
#include "Element/TaskGoods.h"
#include "tasks/MBMCCompute.h"

namespace
{
// A function-local static, so every call returns the same object, whose ID the tests compare
// against.
const CBoxData& GoodsA()
{
    static const CBoxData goods = Carton("甲", 100, 100, 100);
    return goods;
}
const CBoxData& GoodsB()
{
    static const CBoxData goods = Carton("乙", 200, 100, 100);
    return goods;
}

// A 1 m³ container, so n cartons of GoodsA fill n / 1000 of it.
CContainerData Cube(const std::string& name, double cost = 100)
{
    // The cost matters only where the tests rank types by cost per box.
    return Box(name, 1000, 1000, 1000, cost);
}

// Two distinct goods, so ComputeMBMC takes the several-goods path rather than the one-goods
// capacity path.
CGoodsQtyArray TwoGoods(std::uint32_t a, std::uint32_t b)
{
    CGoodsQtyArray goods;
    goods.Add(CGoodsQty(GoodsA(), a, 0));
    goods.Add(CGoodsQty(GoodsB(), b, 0));
    return goods;
}

// Loads up to perGoods boxes of every goods entry, as a perfect packer with room for that many.
auto LoadUpTo(std::uint32_t perGoods)
{
    // Each entry is capped on its own, so with two goods a container takes perGoods of each, 2 ×
    // perGoods boxes in all.
    return [perGoods](const CContainerData&, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks) {
        for (const CGoodsQty& entry : goods)
            blocks.Add(Row(entry.goods, std::min(entry.count, perGoods)));
    };
}

// The volume program's answer: every type it was offered, once each.
void EveryTypeOnce(double, double, const CContainerLimitArray& types, CContainerLimitArray& out)
{
    // Each copy gets a count of 1, so the mix names every offered type once and each pass tries
    // all of them.
    for (CContainerLimit type : types)
    {
        type.countLimit = 1;
        out.Add(type);
    }
}
}  // namespace

TEST(MBMCCompute, FillTargetAndStepByLevel)
{
    struct Case
    {
        int level;
        double target;
        double step;
    };
    // Levels 1 to 5 raise the target and shrink the step; any level outside 1 to 5 gives 0 for
    // both.
    const Case cases[] = {{1, 0.95, 0.05}, {2, 0.95, 0.03}, {3, 0.96, 0.02}, {4, 0.98, 0.01},
                          {5, 1.0, 0.005}, {0, 0, 0},       {6, 0, 0},       {-1, 0, 0}};
    for (const Case& c : cases)
    {
        CAlgoSettings settings;
        settings.ComputeLevel = c.level;
        // Exact equality, so the functions must return these exact constants.
        EXPECT_EQ(GetFillTarget(settings), c.target) << "level " << c.level;
        EXPECT_EQ(GetFillStep(settings), c.step) << "level " << c.level;
    }
}

TEST(MBMCCompute, RetriesLowerTheTargetUntilAFinalAttemptOverAllTypes)
{
    struct Case
    {
        int level;
        int attempts;
    };
    // The attempts are every target counted down from the start by the step while it stays above
    // zero, plus one final attempt. Level 1 has targets 0.95, 0.90 … 0.05, which is 19, so 20
    // attempts. Level 2 goes from 0.95 down to 0.02, 32 targets, so 33 attempts.
    for (const Case c : {Case{1, 20}, Case{2, 33}, Case{3, 49}, Case{4, 99}, Case{5, 201}})
    {
        CScriptedPackingEngine engine;  // the goods fit nowhere
        engine.volumeMix = EveryTypeOnce;
        CContainerLimitArray types;
        types.Add(Type(Cube("一"), 1));
        types.Add(Type(Cube("二"), -1));
        CIniFile config = AlgorithmIni(c.level);
        CResultArray results;

        EXPECT_EQ(ComputeMBMC(TwoGoods(5, 5), types, results, config, engine), 0);

        const std::vector<CEngineCall> mixes = engine.Calls("volumeMix");
        // The final attempt does not call the program, so there is one program call fewer than
        // attempts.
        ASSERT_EQ(static_cast<int>(mixes.size()), c.attempts - 1) << "level " << c.level;
        // One pass per attempt, each trying both types.
        EXPECT_EQ(engine.Count("mixed"), 2 * c.attempts) << "level " << c.level;
        // The last target the program sees is still above zero.
        EXPECT_GT(mixes.back().factor, 0.0);
        EXPECT_EQ(results.GetSize(), 0);
        if (c.level == 1)
        {
            EXPECT_DOUBLE_EQ(mixes[0].factor, 0.95);
            EXPECT_DOUBLE_EQ(mixes[1].factor, 0.90);
            EXPECT_DOUBLE_EQ(mixes[2].factor, 0.85);
            EXPECT_NEAR(mixes[18].factor, 0.05, 1e-12);
            // The program receives the total load volume of all the goods.
            EXPECT_DOUBLE_EQ(mixes[0].volume, 5 * GoodsA().GetLoadVolume() + 5 * GoodsB().GetLoadVolume());
        }
    }
}

TEST(MBMCCompute, LevelOutsideOneToFiveMakesOneAttemptWithoutTheProgram)
{
    for (const int level : {0, 6, -1})
    {
        CScriptedPackingEngine engine;
        engine.volumeMix = EveryTypeOnce;
        CContainerLimitArray types;
        types.Add(Type(Cube("一"), 1));
        types.Add(Type(Cube("二"), 1));
        CIniFile config = AlgorithmIni(level);
        CResultArray results;

        // Without a valid level there is no stepping: a single pass over both types, with no
        // program call.
        EXPECT_EQ(ComputeMBMC(TwoGoods(5, 5), types, results, config, engine), 0);
        EXPECT_EQ(engine.Count("volumeMix"), 0) << "level " << level;
        EXPECT_EQ(engine.Count("mixed"), 2) << "level " << level;
        // The raw level still reaches the engine unchanged.
        EXPECT_EQ(engine.calls[0].settings.ComputeLevel, level);
    }
}

TEST(MBMCCompute, SettingsComeFromTheConfiguration)
{
    CScriptedPackingEngine engine;
    engine.mixed = LoadUpTo(100);
    CContainerLimitArray types;
    types.Add(Type(Cube("一"), -1));
    // AlgorithmIni's two arguments are expected back as ComputeLevel and MaxBlockSingleBox.
    CIniFile config = AlgorithmIni(3, 8);
    CResultArray results;

    ComputeMBMC(TwoGoods(5, 5), types, results, config, engine);

    ASSERT_GE(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].settings.ComputeLevel, 3);
    EXPECT_EQ(engine.calls[0].settings.MaxBlockSingleBox, 8);
}

TEST(MBMCCompute, APassKeepsTheFirstStrictlyBestType)
{
    struct Case
    {
        std::uint32_t firstLoads;
        std::uint32_t secondLoads;
        const char* chosen;
    };
    // A later type replaces the kept one only if it loads strictly more: a 3–3 tie keeps 一, 3–4
    // picks 二, 4–3 keeps 一.
    for (const Case c : {Case{3, 3, "一"}, Case{3, 4, "二"}, Case{4, 3, "一"}})
    {
        CScriptedPackingEngine engine;
        engine.volumeMix = EveryTypeOnce;
        engine.mixed = [&](const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks) {
            const std::uint32_t room = container.NAME == "一" ? c.firstLoads : c.secondLoads;
            for (const CGoodsQty& entry : goods)
                blocks.Add(Row(entry.goods, std::min(entry.count, room)));
        };
        CContainerLimitArray types;
        types.Add(Type(Cube("一"), 1));
        types.Add(Type(Cube("二"), 1));
        CIniFile config = AlgorithmIni(1);
        CResultArray results;

        ComputeMBMC(TwoGoods(10, 10), types, results, config, engine);

        ASSERT_GE(results.GetSize(), 1);
        EXPECT_EQ(results[0].container.NAME, c.chosen);
    }
}

TEST(MBMCCompute, ATypeLimitedToOneLeavesTheMixAfterOneUse)
{
    CScriptedPackingEngine engine;
    // The mix the program chose: one of the better type, unlimited of the other.
    engine.volumeMix = [](double, double, const CContainerLimitArray& types, CContainerLimitArray& out) {
        out.Add(Type(types[0].container, 1));
        out.Add(Type(types[1].container, 5));
    };
    engine.mixed = [](const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks) {
        const std::uint32_t room = container.NAME == "大" ? 10 : 4;
        for (const CGoodsQty& entry : goods)
            blocks.Add(Row(entry.goods, std::min(entry.count, room)));
    };
    CContainerLimitArray types;
    types.Add(Type(Cube("大"), 1));
    types.Add(Type(Cube("小"), -1));
    CIniFile config = AlgorithmIni(1);
    CResultArray results;

    // 大 takes 10 of each goods and 小 takes 4. The first pass tries both and keeps 大; its limit of
    // 1 is then used up, so the second pass packs the last 4 of each into 小 and everything is
    // loaded.
    EXPECT_EQ(ComputeMBMC(TwoGoods(14, 14), types, results, config, engine), 1);

    ASSERT_EQ(results.GetSize(), 2);
    EXPECT_EQ(results[0].container.NAME, "大");
    EXPECT_EQ(results[1].container.NAME, "小");
    // The second pass no longer tries the type that was used up.
    const std::vector<CEngineCall> packs = engine.Calls("mixed");
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[2].container.NAME, "小");
}

TEST(MBMCCompute, AnIdenticalPlanRepeatsWhileTheGoodsCoverItUpToTheCount)
{
    struct Case
    {
        std::int32_t limit;
        std::uint32_t boxes;
        int containers;
        int packs;
        int complete;
    };
    // Each container takes 10 boxes of each goods.
    const Case cases[] = {
        {3, 25, 3, 2, 1},   // two identical plans, then the last 5 of each packed anew
        {2, 25, 2, 1, 0},   // the count runs out with 5 of each left
        {-1, 35, 4, 2, 1},  // no limit: three identical plans and the rest
        {-7, 35, 4, 2, 1},  // any negative limit means no limit
    };
    for (const Case& c : cases)
    {
        CScriptedPackingEngine engine;
        engine.mixed = LoadUpTo(10);
        CContainerLimitArray types;
        types.Add(Type(Cube("一"), c.limit));
        CIniFile config = AlgorithmIni(1);
        CResultArray results;

        // For example, with limit 3 and 25 boxes: the first pack places 10 of each, its plan
        // repeats once to reach 20, and the last 5 are packed anew. That makes 3 containers from 2
        // packer calls, and the run is complete.
        EXPECT_EQ(ComputeMBMC(TwoGoods(c.boxes, c.boxes), types, results, config, engine), c.complete)
            << "limit " << c.limit;
        EXPECT_EQ(results.GetSize(), c.containers) << "limit " << c.limit;
        // Repeated plans reuse the earlier packing without calling the packer, so there are fewer
        // packs than containers.
        EXPECT_EQ(engine.Count("mixed"), c.packs) << "limit " << c.limit;
        // One type: no program, no retry.
        EXPECT_EQ(engine.Count("volumeMix"), 0);
        std::int64_t loaded = 0;
        for (const CLoadResult& result : results)
            loaded += BoxesOf(result.placedBlocks, GoodsA());
        // Repeats never take more boxes than remain.
        EXPECT_LE(loaded, c.boxes);
    }
}

TEST(MBMCCompute, ATypeLimitedToZeroIsNeverUsed)
{
    CScriptedPackingEngine engine;
    engine.volumeMix = EveryTypeOnce;
    engine.mixed = LoadUpTo(100);
    CContainerLimitArray types;
    types.Add(Type(Cube("零", 1), 0));
    types.Add(Type(Cube("二"), 1));
    CIniFile config = AlgorithmIni(1);
    CResultArray results;

    // 零 would be cheaper, but with a limit of 0 it must never reach any engine call.
    EXPECT_EQ(ComputeMBMC(TwoGoods(5, 5), types, results, config, engine), 1);
    for (const CEngineCall& call : engine.calls)
        EXPECT_NE(call.container.NAME, "零") << call.name;
    ASSERT_EQ(results.GetSize(), 1);
    EXPECT_EQ(results[0].container.NAME, "二");
}

TEST(MBMCCompute, OneGoodsOnTwoLinesIsLoadedOnce)
{
    // A plan that takes the boxes of both entries of GoodsA in one block.
    CScriptedPackingEngine engine;
    engine.mixed = [](const CContainerData&, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks) {
        std::uint32_t a = 0;
        for (const CGoodsQty& entry : goods)
        {
            if (entry.goods.ID == GoodsA().ID)
                a += entry.count;
            else
                blocks.Add(Row(entry.goods, entry.count));
        }
        if (a > 0)
            blocks.Add(Row(GoodsA(), a));
    };
    CGoodsQtyArray goods;
    goods.Add(CGoodsQty(GoodsA(), 6, 1));
    goods.Add(CGoodsQty(GoodsB(), 3, 0));
    goods.Add(CGoodsQty(GoodsA(), 6, 0));
    CContainerLimitArray types;
    types.Add(Type(Cube("一"), -1));
    CIniFile config = AlgorithmIni(1);
    CResultArray results;

    // The packer places both 6-box entries of GoodsA as one block of 12; that block must count as
    // loading both entries, so the run is complete.
    EXPECT_EQ(ComputeMBMC(goods, types, results, config, engine), 1);
    ASSERT_EQ(results.GetSize(), 1);
    EXPECT_EQ(BoxesOf(results[0].placedBlocks, GoodsA()), 12);
}

TEST(MBMCCompute, EntriesWithoutBoxesAreDropped)
{
    CScriptedPackingEngine engine;
    engine.single = [](const CBoxData& goods, const CContainerData&, CPlacedBlockArray& blocks) {
        blocks.Add(Row(goods, 50));
    };
    engine.capacityMix = [](std::int32_t, const CResultArray& plans, std::vector<std::int32_t>& counts) {
        counts.assign(static_cast<std::size_t>(plans.GetSize()), 1);
        return true;
    };
    engine.mixed = LoadUpTo(1000);
    CGoodsQtyArray goods;
    goods.Add(CGoodsQty(GoodsA(), 0, 0));
    goods.Add(CGoodsQty(GoodsB(), 7, 0));
    // The unsigned image of -3 is expected to be dropped, like the zero entry.
    goods.Add(CGoodsQty(GoodsA(), static_cast<std::uint32_t>(-3), 0));  // a negative count
    CContainerLimitArray types;
    types.Add(Type(Cube("一"), -1));
    CIniFile config = AlgorithmIni(1);
    CResultArray results;

    // Only one goods asks for boxes: the one-goods path.
    EXPECT_EQ(ComputeMBMC(goods, types, results, config, engine), 1);
    ASSERT_EQ(engine.Count("single"), 1);
    EXPECT_EQ(engine.calls[0].goods.ID, GoodsB().ID);
    ASSERT_EQ(results.GetSize(), 1);
    EXPECT_EQ(BoxesOf(results[0].placedBlocks, GoodsB()), 7);

    CGoodsQtyArray nothing;
    nothing.Add(CGoodsQty(GoodsA(), 0, 0));
    CResultArray empty;
    empty.Add(CLoadResult());
    // An input with no boxes still returns 1 and removes the result that was already there.
    EXPECT_EQ(ComputeMBMC(nothing, types, empty, config, engine), 1);
    EXPECT_EQ(empty.GetSize(), 0);
}

TEST(MBMCCompute, OneGoodsFillsFullPlansAndPacksTheRest)
{
    CScriptedPackingEngine engine;
    engine.single = [](const CBoxData& goods, const CContainerData&, CPlacedBlockArray& blocks) {
        blocks.Add(Row(goods, 600));
    };
    engine.capacityMix = [](std::int32_t quantity, const CResultArray& plans, std::vector<std::int32_t>& counts) {
        EXPECT_EQ(quantity, 1000);
        EXPECT_EQ(plans.GetSize(), 2);
        counts = {1, 1};
        return true;
    };
    engine.mixed = LoadUpTo(100000);
    CContainerLimitArray types;
    types.Add(Type(Cube("一"), 3));
    types.Add(Type(Cube("二"), -4));
    CIniFile config = AlgorithmIni(2, 10);
    CResultArray results;

    CGoodsQtyArray goods;
    goods.Add(CGoodsQty(GoodsA(), 1000, 0));
    // Each plan holds 600 boxes and the program takes one container of each type: 一 is filled with
    // a full 600-box plan, and the remaining 400 go to 二 through a single mixed pack.
    EXPECT_EQ(ComputeMBMC(goods, types, results, config, engine), 1);

    ASSERT_EQ(results.GetSize(), 2);
    EXPECT_EQ(results[0].container.NAME, "一");
    EXPECT_EQ(results[0].GetBoxCount(), 600);
    EXPECT_EQ(results[1].container.NAME, "二");
    EXPECT_EQ(results[1].GetBoxCount(), 400);
    const std::vector<CEngineCall> packs = engine.Calls("mixed");
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].container.NAME, "二");
    ASSERT_EQ(packs[0].goodsList.GetSize(), 1);
    EXPECT_EQ(packs[0].goodsList[0].count, 400u);
    // Limits reach the program with every negative limit as "no limit".
    const std::vector<CEngineCall> mixes = engine.Calls("capacityMix");
    ASSERT_EQ(mixes.size(), 1u);
    EXPECT_EQ(mixes[0].limits[0], 3);
    // The limit -4 reaches the program as -1.
    EXPECT_EQ(mixes[0].limits[1], -1);
    EXPECT_EQ(engine.Calls("single")[0].settings.MaxBlockSingleBox, 10);
    EXPECT_EQ(engine.Count("volumeMix"), 0);
}

TEST(MBMCCompute, OneGoodsLineOrOneMemberSetTakesTheCapacityPath)
{
    CGoodsSet set;
    set.AddBox(GoodsA(), 2);
    CTaskGoods setLine;
    setLine.kind = CTaskGoods::kSetLine;
    setLine.set = set;
    setLine.quantity = 10;
    CTaskGoods goodsLine;
    goodsLine.kind = CTaskGoods::kGoodsLine;
    goodsLine.goods = GoodsB();
    goodsLine.quantity = 10;

    for (const CTaskGoods& line : {setLine, goodsLine})
    {
        CScriptedPackingEngine engine;
        engine.volumeMix = EveryTypeOnce;
        CTaskGoodsArray lines;
        lines.Add(line);
        CGoodsQtyArray goods;
        // Expand turns either line into a single goods entry (the set's member GoodsA, or GoodsB),
        // which is why both take the one-goods path.
        lines.Expand(goods);
        CContainerLimitArray types;
        types.Add(Type(Cube("一"), 1));
        types.Add(Type(Cube("二"), 1));
        CIniFile config = AlgorithmIni(1);
        CResultArray results;

        EXPECT_EQ(ComputeMBMC(goods, types, results, config, engine), 1);
        EXPECT_EQ(engine.Count("single"), 2);
        EXPECT_EQ(engine.Count("capacityMix"), 1);
        EXPECT_EQ(engine.Count("volumeMix"), 0);
    }
}

TEST(MBMCCompute, AHugeMixBuildsOnlyThePlansTaken)
{
    // Free containers without a limit: the program may name any number of them.
    CScriptedPackingEngine engine;
    engine.single = [](const CBoxData& goods, const CContainerData&, CPlacedBlockArray& blocks) {
        blocks.Add(Row(goods, 600));
    };
    engine.capacityMix = [](std::int32_t, const CResultArray&, std::vector<std::int32_t>& counts) {
        counts = {100000};
        return true;
    };
    engine.mixed = LoadUpTo(100000);
    CContainerLimitArray types;
    types.Add(Type(Cube("一", 0), -1));
    CIniFile config = AlgorithmIni(1);
    CResultArray results;

    CGoodsQty goods(GoodsA(), 1000, 0);
    // The program asks for 100000 copies of one plan, but only two containers are built: one full
    // plan of 600 and one container for the remaining 400.
    ComputeMBMCSingle(goods, 1000, types, results, CAlgoSettings{}, engine);
    ASSERT_EQ(results.GetSize(), 2);
    EXPECT_EQ(results[1].GetBoxCount(), 400);

    // Full plans that make the quantity exactly leave no empty container behind.
    results.RemoveAll();
    // The quantity argument of 1200, not the entry's count of 1000, is what must be placed. Two
    // 600-box plans cover it exactly, so no remainder pack runs, and the mixed count stays at the
    // one call from the first run.
    ComputeMBMCSingle(goods, 1200, types, results, CAlgoSettings{}, engine);
    EXPECT_EQ(results.GetSize(), 2);
    EXPECT_EQ(engine.Count("mixed"), 1);
}

TEST(MBMCCompute, WithoutACapacityMixTheLimitsAreFilledCheapestBoxFirst)
{
    struct Case
    {
        std::uint32_t quantity;
        std::vector<const char*> containers;
        std::vector<std::int32_t> boxes;
    };
    // Type 一 costs 100 for 10 boxes, type 二 50 for 10 boxes: 二 first, up to its limit of 1.
    const Case cases[] = {
        {35, {"二", "一", "一"}, {10, 10, 10}},  // not everything fits within the limits
        {25, {"二", "一", "一"}, {10, 10, 5}},
        {8, {"二"}, {8}},
    };
    for (const Case& c : cases)
    {
        CScriptedPackingEngine engine;  // the program finds no mix
        engine.single = [](const CBoxData& goods, const CContainerData&, CPlacedBlockArray& blocks) {
            blocks.Add(Row(goods, 10));
        };
        engine.mixed = LoadUpTo(1000);
        CContainerLimitArray types;
        types.Add(Type(Cube("一", 100), 2));
        types.Add(Type(Cube("零", 1), 0));
        types.Add(Type(Cube("二", 50), 1));
        CResultArray results;

        // Cost per box is 10 for 一 and 5 for 二, so 二 is used first, up to its limit. 零 would be
        // cheapest but has a limit of 0. The last container takes only what remains, for example 5
        // when the quantity is 25.
        ComputeMBMCSingle(CGoodsQty(GoodsA(), c.quantity, 0), c.quantity, types, results, CAlgoSettings{}, engine);

        ASSERT_EQ(results.GetSize(), static_cast<int>(c.containers.size())) << "quantity " << c.quantity;
        for (int i = 0; i < results.GetSize(); ++i)
        {
            EXPECT_EQ(results[i].container.NAME, c.containers[static_cast<std::size_t>(i)]);
            EXPECT_EQ(results[i].GetBoxCount(), c.boxes[static_cast<std::size_t>(i)]);
        }
    }
}

TEST(MBMCCompute, VolumeRatioOfAContainerWithoutVolumeIsZero)
{
    CLoadResult result;
    result.container = Box("空", 0, 1000, 1000);
    result.placedBlocks.Add(Row(GoodsA(), 3));
    // A container with zero volume gives a ratio of 0 instead of dividing by zero.
    EXPECT_EQ(GetResultVolumeRatio(result), 0.0);
    result.container = Cube("一");
    // 3 cartons of 0.001 m³ in 1 m³ give 0.003.
    EXPECT_DOUBLE_EQ(GetResultVolumeRatio(result), 0.003);
}
