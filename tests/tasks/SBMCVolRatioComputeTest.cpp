/*
 * Tests two drivers against a scripted packing engine. One is the single-goods driver that packs
 * one item or one goods set into each of several containers. The other is the volume-ratio driver
 * that shares each container's volume among goods by ratio. Each test fills a
 * CScriptedPackingEngine with scripts, calls the driver, and checks the results. It also checks
 * the recorded engine calls: which packer was chosen and which AlgorithmIni values reached its
 * settings. BuildVolRatioGoods is tested on its own for how goods and set lines become parallel
 * goods and ratio arrays.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ComputeFixtures.h"
#include "ScriptedPackingEngine.h"
#include "Element/TaskGoods.h"
#include "tasks/SBMCCompute.h"
#include "tasks/VolRatioCompute.h"

namespace
{
// The 10-sided container cannot take even one of the 100-sided cartons used below, so it puts an
// empty result between two filled ones.
CContainerArray ThreeContainers()
{
    CContainerArray containers;
    containers.Add(Box("一", 1000, 1000, 1000));
    containers.Add(Box("小", 10, 10, 10));
    containers.Add(Box("三", 2000, 1000, 1000));
    return containers;
}

// Fills what a container holds by LOAD volume, as a perfect packer would.
void FillByVolume(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks)
{
    // Truncating division. A 100×100×100 carton gives 1000 in the 1000-sided box, 1000 / 1000000 =
    // 0 in the 10-sided box, and 2000 in the 2000×1000×1000 box.
    const auto n = static_cast<std::uint32_t>(container.GetVolume() / goods.GetLoadVolume());
    if (n > 0)
        blocks.Add(Row(goods, n));
}

// The counts the volume-ratio driver handed to the packer, by goods index.
std::vector<std::uint32_t> CountsPacked(const CEngineCall& call)
{
    std::vector<std::uint32_t> counts;
    for (const CGoodsQty& entry : call.goodsList)
        counts.push_back(entry.count);
    return counts;
}
}  // namespace

// The return value is 1 and there are three results even though "小" holds nothing, so the driver
// keeps empty containers in place. AlgorithmIni(2, 6) reaches every packer call as ComputeLevel 2
// and MaxBlockSingleBox 6.
TEST(SBMCCompute, EveryContainerGivesOneResultInOrderEvenAnEmptyOne)
{
    CScriptedPackingEngine engine;
    engine.single = FillByVolume;
    CIniFile config = AlgorithmIni(2, 6);
    CResultArray results;

    EXPECT_EQ(ComputeSBMCGoods(Carton("甲", 100, 100, 100), ThreeContainers(), results, config, engine), 1);

    ASSERT_EQ(results.GetSize(), 3);
    EXPECT_EQ(results[0].container.NAME, "一");
    EXPECT_EQ(results[0].GetBoxCount(), 1000);
    EXPECT_EQ(results[1].container.NAME, "小");
    EXPECT_EQ(results[1].GetBlockCount(), 0);
    EXPECT_EQ(results[2].container.NAME, "三");
    EXPECT_EQ(results[2].GetBoxCount(), 2000);
    for (const CEngineCall& call : engine.calls)
    {
        EXPECT_EQ(call.name, "single");
        EXPECT_EQ(call.settings.MaxBlockSingleBox, 6);
        EXPECT_EQ(call.settings.ComputeLevel, 2);
    }
}

TEST(SBMCCompute, ASetOfOneMemberOnceIsPackedAsThatGoods)
{
    struct Case
    {
        std::int32_t amount;
        const char* packer;
        std::int32_t maxBlock;
    };
    // A one-member set with amount 1 goes to the single-goods packer with the configured block
    // limit and the member's own ID. With amount 2 it goes to the set packer, with
    // MaxBlockSingleBox set to -1.
    for (const Case c : {Case{1, "single", 6}, Case{2, "set", -1}})
    {
        const CBoxData member = Carton("甲", 100, 100, 100);
        CGoodsSet set;
        set.AddBox(member, c.amount);
        CScriptedPackingEngine engine;
        CIniFile config = AlgorithmIni(3, 6);
        CResultArray results;

        EXPECT_EQ(ComputeSBMCSet(set, ThreeContainers(), results, config, engine), 1);

        EXPECT_EQ(results.GetSize(), 3);
        ASSERT_EQ(engine.Count(c.packer), 3) << "amount " << c.amount;
        EXPECT_EQ(engine.calls[0].settings.MaxBlockSingleBox, c.maxBlock);
        EXPECT_EQ(engine.calls[0].settings.ComputeLevel, 3);
        if (c.amount == 1)
        {
            EXPECT_EQ(engine.calls[0].goods.ID, member.ID);
        }
    }
}

TEST(SBMCCompute, ASetWithoutMembersGivesNoResult)
{
    CScriptedPackingEngine engine;
    CIniFile config = AlgorithmIni(1);
    CResultArray results;
    // The return is zero, with no results and no engine calls, so an empty set is rejected before
    // any container is tried.
    EXPECT_EQ(ComputeSBMCSet(CGoodsSet(), ThreeContainers(), results, config, engine), 0);
    EXPECT_EQ(results.GetSize(), 0);
    EXPECT_TRUE(engine.calls.empty());
}

TEST(VolRatioCompute, CountsShareTheContainerVolumeByRatio)
{
    // Cartons of 0.1 and 0.2 m³ in a 30 m³ container.
    const CBoxData tenth = Carton("甲", 500, 400, 500);
    const CBoxData fifth = Carton("乙", 1000, 400, 500);
    struct Case
    {
        double ratioA;
        double ratioB;
        const CBoxData* goodsB;
        std::vector<std::uint32_t> counts;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // In the 1:1 case, each goods gets half of 30 m³, and 15 / 0.1 = 150 cartons each. In the
    // negative, NaN and infinite cases, the first goods gets nothing and the other takes all 30
    // m³: 30 / 0.1 = 300.
    const Case cases[] = {
        {1, 1, &tenth, {150, 150}},
        {2, 1, &fifth, {200, 50}},  // 20 m³ and 10 m³: proportion of volume, not of cartons
        {0, 0, &tenth, {0, 0}},     // no share at all
        {-1, 1, &tenth, {0, 300}},  // a negative share counts as none
        {nan, 1, &tenth, {0, 300}},
        {inf, 1, &tenth, {0, 300}},
    };
    for (const Case& c : cases)
    {
        CScriptedPackingEngine engine;
        CGoodsQtyArray goods;
        // The 2 passed here is the value expected as the first packed entry's spaceOrder at the
        // end of the loop.
        goods.Add(CGoodsQty(tenth, 77, 2));  // the quantities do not matter
        goods.Add(CGoodsQty(*c.goodsB, 5, 1));
        CRatioArray ratios;
        ratios.Add(c.ratioA);
        ratios.Add(c.ratioB);
        CContainerArray containers;
        // Both containers are the same size, so both mixed calls must carry the same counts.
        containers.Add(Box("一", 10000, 2000, 1500));
        containers.Add(Box("二", 10000, 2000, 1500));
        CIniFile config = AlgorithmIni(4, 8);
        CResultArray results;

        EXPECT_EQ(ComputeVolRatio(goods, ratios, containers, results, config, engine), 1);

        EXPECT_EQ(results.GetSize(), 2);
        const std::vector<CEngineCall> packs = engine.Calls("mixed");
        ASSERT_EQ(packs.size(), 2u);
        for (const CEngineCall& call : packs)
        {
            EXPECT_EQ(CountsPacked(call), c.counts) << c.ratioA << " : " << c.ratioB;
            // The mixed packer gets -1 here even though AlgorithmIni(4, 8) gave 8, while
            // ComputeLevel 4 passes through unchanged.
            EXPECT_EQ(call.settings.MaxBlockSingleBox, -1);
            EXPECT_EQ(call.settings.ComputeLevel, 4);
        }
        EXPECT_EQ(packs[0].goodsList[0].spaceOrder, 2u);
    }
}

TEST(VolRatioCompute, AGoodsWithoutVolumeGetsNoBoxes)
{
    CScriptedPackingEngine engine;
    CGoodsQtyArray goods;
    // The zero-length carton has no volume but still takes its half of the 1:1 ratio. It gets 0
    // cartons, and the other goods gets only 15 m³: 15 / 0.1 = 150.
    goods.Add(CGoodsQty(Carton("零", 0, 400, 500), 1, 0));
    goods.Add(CGoodsQty(Carton("甲", 500, 400, 500), 1, 0));
    CRatioArray ratios;
    ratios.Add(1);
    ratios.Add(1);
    CContainerArray containers;
    containers.Add(Box("一", 10000, 2000, 1500));
    // A zero-length container still gets a mixed call, with every count 0.
    containers.Add(Box("空", 0, 2000, 1500));
    CIniFile config = AlgorithmIni(1);
    CResultArray results;

    ComputeVolRatio(goods, ratios, containers, results, config, engine);

    const std::vector<CEngineCall> packs = engine.Calls("mixed");
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(CountsPacked(packs[0]), (std::vector<std::uint32_t>{0, 150}));
    EXPECT_EQ(CountsPacked(packs[1]), (std::vector<std::uint32_t>{0, 0}));
}

TEST(VolRatioCompute, ASetSplitsItsRatioByMemberVolume)
{
    // Per set, both members take 0.2 m³ in total (0.2 × 1 and 0.1 × 2), so the set line's ratio of
    // 1 splits into 0.5 and 0.5.
    CGoodsSet set;
    set.AddBox(Carton("甲", 1000, 400, 500), 1);  // 0.2 m³ once
    set.AddBox(Carton("乙", 500, 400, 500), 2);   // 0.1 m³ twice
    CTaskGoodsArray lines;
    CTaskGoods goodsLine;
    goodsLine.kind = CTaskGoods::kGoodsLine;
    goodsLine.goods = Carton("丙", 100, 100, 100);
    goodsLine.spaceOrder = 3;
    lines.Add(goodsLine);
    CTaskGoods setLine;
    setLine.kind = CTaskGoods::kSetLine;
    setLine.set = set;
    setLine.spaceOrder = 1;
    lines.Add(setLine);
    CTaskGoods otherLine;
    // This line is neither a goods line nor a set line. It is dropped together with its ratio of
    // 5, leaving three entries.
    otherLine.kind = 7;
    lines.Add(otherLine);
    CRatioArray lineRatios;
    lineRatios.Add(3);
    lineRatios.Add(1);
    lineRatios.Add(5);

    CGoodsQtyArray goods;
    CRatioArray ratios;
    BuildVolRatioGoods(lines, lineRatios, goods, ratios);

    ASSERT_EQ(goods.GetSize(), 3);
    ASSERT_EQ(ratios.GetSize(), 3);
    EXPECT_EQ(ratios[0], 3.0);
    EXPECT_DOUBLE_EQ(ratios[1], 0.5);
    EXPECT_DOUBLE_EQ(ratios[2], 0.5);
    EXPECT_EQ(goods[1].goods.NAME, "甲");
    EXPECT_EQ(goods[2].spaceOrder, 1u);
    // Every count is 1, even for "乙", which appears twice per set. The amount shows up in the
    // ratio split, not in the count. The members also take the set line's spaceOrder of 1.
    for (const CGoodsQty& entry : goods)
        EXPECT_EQ(entry.count, 1u);
}
