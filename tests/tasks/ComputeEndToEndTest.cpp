/*
 * Runs the real solving engine on small tasks of every task kind and checks the plans it gives.
 * Each test sets the algorithm level through CAlgorithmConfig, which restores the old values on
 * exit. It creates scripted message and compute hooks that it never passes on, calls OnSolve or
 * Compute, and then checks each plan with PlanIsValid and counts boxes per goods. The goods
 * helpers hand out function-local statics, so each goods keeps one ID across calls, and BoxesOf
 * matches blocks by that ID.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ComputeFixtures.h"
#include "support/PlanChecker.h"
#include "support/ScriptedComputeHook.h"
#include "support/ScriptedMessageHook.h"
#include "support/TaskLineFixtures.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/TaskMessages.h"
#include "tasks/VLRTDoc.h"

// Small tasks solved by the real engine, each in well under a second.
namespace
{
// Built once, so every call returns the same goods, and blocks of it are found by BoxesOf's ID
// comparison.
const CBoxData& Big()
{
    static const CBoxData goods = Carton("大箱", 300, 200, 200);
    return goods;
}
const CBoxData& Small()
{
    static const CBoxData goods = Carton("小箱", 200, 200, 100);
    return goods;
}

// 柜甲 measures 1200 × 1000 × 1000, which is 1.2 m³: exactly 4 × 5 × 5 = 100 of the 300 × 200 × 200
// big cartons (0.012 m³ each). 柜乙 measures 1000 × 800 × 600 and has the lower cost.
CContainerData Crate()
{
    return Box("柜甲", 1200, 1000, 1000, 120);
}
CContainerData Chest()
{
    return Box("柜乙", 1000, 800, 600, 50);
}

void ExpectValidPlans(const CResultArray& results)
{
    for (const CLoadResult& result : results)
        EXPECT_TRUE(PlanIsValid(result.container, result.placedBlocks, result.freeSpaces));
}

std::int64_t TotalBoxesOf(const CResultArray& results, const CBoxData& goods)
{
    std::int64_t boxes = 0;
    for (const CLoadResult& result : results)
        boxes += BoxesOf(result.placedBlocks, goods);
    return boxes;
}

// Only the string ids of the recorded requests are kept, so tests compare which messages appeared
// and in what order, not their texts.
std::vector<int> MessageIds(const CScriptedMessageHook& hook)
{
    std::vector<int> ids;
    for (const MessageRequest& request : hook.GetRequests())
        ids.push_back(request.stringId);
    return ids;
}
}  // namespace

TEST(ComputeEndToEnd, ManyGoodsMixLoadsEverything)
{
    // Level 1 with MaxBlockSingleBox -1; the old [Algorithm] values return when level goes out of
    // scope at the end of the test.
    CAlgorithmConfig level(1, -1);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(Big(), 40, 1));
    doc.goodsLines.Add(GoodsLine(Small(), 30));
    doc.containerTypes.Add(Type(Chest(), -1));
    doc.containerTypes.Add(Type(Crate(), 2));
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;

    doc.OnSolve();

    // Every carton fits, so no message is expected; a leftover warning here would mean goods were
    // dropped.
    EXPECT_TRUE(MessageIds(messages).empty());
    ASSERT_GE(doc.results.GetSize(), 1);
    ExpectValidPlans(doc.results);
    EXPECT_EQ(TotalBoxesOf(doc.results, Big()), 40);
    EXPECT_EQ(TotalBoxesOf(doc.results, Small()), 30);
}

TEST(ComputeEndToEnd, OneGoodsBeyondTheLimitsLoadsWhatTheyAllowAndWarns)
{
    CAlgorithmConfig level(1, -1);
    CMBMCDoc doc;
    // 500 cartons against two crates of 100 each: 200 are loaded and 300 are left over.
    doc.goodsLines.Add(GoodsLine(Big(), 500));  // a crate holds 100
    doc.containerTypes.Add(Type(Crate(), 2));
    doc.containerTypes.Add(Type(Chest(), 0));
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;

    doc.OnSolve();

    EXPECT_EQ(MessageIds(messages), (std::vector<int>{TaskMessage::kGoodsLeftOver}));
    ASSERT_EQ(doc.results.GetSize(), 2);
    ExpectValidPlans(doc.results);
    // Every result must be a 柜甲, so the 柜乙 type with a limit of 0 is expected to give no
    // container.
    for (const CLoadResult& result : doc.results)
        EXPECT_EQ(result.container.NAME, "柜甲");
    EXPECT_EQ(TotalBoxesOf(doc.results, Big()), 200);
}

TEST(ComputeEndToEnd, OneGoodsWithinTheLimitsIsLoadedWhole)
{
    // Level 2 is exercised here; the other tests use level 1.
    CAlgorithmConfig level(2, -1);
    CMBMCDoc doc;
    doc.goodsLines.Add(GoodsLine(Big(), 130));
    doc.containerTypes.Add(Type(Crate(), -1));
    doc.containerTypes.Add(Type(Chest(), -1));
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;

    doc.OnSolve();

    EXPECT_TRUE(MessageIds(messages).empty());
    ExpectValidPlans(doc.results);
    EXPECT_EQ(TotalBoxesOf(doc.results, Big()), 130);
}

TEST(ComputeEndToEnd, SingleGoodsGivesOneResultPerContainer)
{
    CAlgorithmConfig level(1, -1);
    CGoodsSet set;
    set.AddBox(Big(), 1);
    set.AddBox(Small(), 2);
    // The same containers are solved once for single goods and once for the set of one big and two
    // small cartons.
    for (const std::int32_t mode : {CSBMCDoc::kModeGoods, CSBMCDoc::kModeSet})
    {
        CSBMCDoc doc;
        doc.mode = mode;
        doc.goods = Big();
        doc.set = set;
        doc.containers.Add(Crate());
        // A 100 mm cube is smaller than the shortest side of the big carton (200) and than two
        // sides of the small one, so nothing fits. It must still give an empty result in its
        // place, keeping results aligned with the containers.
        doc.containers.Add(Box("太小", 100, 100, 100));
        doc.containers.Add(Chest());
        CScriptedMessageHook messages;
        CScriptedComputeHook dialog;

        doc.OnSolve();

        ASSERT_EQ(doc.results.GetSize(), 3);
        EXPECT_EQ(doc.results[1].GetBlockCount(), 0);
        EXPECT_GT(doc.results[0].GetBoxCount(), 0);
        EXPECT_EQ(doc.results[2].container.NAME, "柜乙");
        ExpectValidPlans(doc.results);
        if (mode == CSBMCDoc::kModeSet)
        {
            // In set mode the crate holds whole sets only, so it has exactly two small cartons for
            // each big one.
            EXPECT_EQ(2 * BoxesOf(doc.results[0].placedBlocks, Big()), BoxesOf(doc.results[0].placedBlocks, Small()));
        }
    }
}

// Ratios 2 and 1 split each container's volume into shares of two thirds and one third between the
// two goods lines.
TEST(ComputeEndToEnd, VolumeRatioGivesOneResultPerContainer)
{
    CAlgorithmConfig level(1, -1);
    CVolRatioDoc doc;
    doc.goodsLines.Add(GoodsLine(Big(), 1));
    doc.goodsLines.Add(GoodsLine(Small(), 1));
    doc.ratios.Add(2);
    doc.ratios.Add(1);
    doc.containers.Add(Crate());
    doc.containers.Add(Chest());
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;

    doc.OnSolve();

    ASSERT_EQ(doc.results.GetSize(), 2);
    ExpectValidPlans(doc.results);
    // The crate's shares: 0.8 m³ of the big cartons (66), 0.4 m³ of the small ones (100).
    EXPECT_LE(BoxesOf(doc.results[0].placedBlocks, Big()), 66);
    EXPECT_LE(BoxesOf(doc.results[0].placedBlocks, Small()), 100);
    // The bounds alone would pass an empty crate, so at least one box must be loaded.
    EXPECT_GT(doc.results[0].GetBoxCount(), 0);
}

// Big (flag 0) is a fixed line of 30 cartons and Small (flag 1) is open. Each container type gets
// one result that holds all 30 bigs and then fills with smalls. 柜乙 fits 3 × 4 × 3 = 36 bigs, so it
// can take the 30.
TEST(ComputeEndToEnd, OpenQuantityGivesOneResultPerTypeWithTheFixedLinesFirst)
{
    CAlgorithmConfig level(1, -1);
    CMBLFDoc doc;
    doc.goodsLines.Add(GoodsLine(Big(), 30));
    doc.goodsLines.Add(GoodsLine(Small(), 1));
    doc.openFlags.Add(0);
    doc.openFlags.Add(1);
    doc.containerTypes.Add(Type(Crate(), 1));
    doc.containerTypes.Add(Type(Chest(), 5));
    CScriptedMessageHook messages;
    CScriptedComputeHook dialog;

    doc.OnSolve();

    ASSERT_EQ(doc.results.GetSize(), 2);
    ExpectValidPlans(doc.results);
    for (const CLoadResult& result : doc.results)
    {
        EXPECT_EQ(BoxesOf(result.placedBlocks, Big()), 30) << result.container.NAME;
        EXPECT_GT(BoxesOf(result.placedBlocks, Small()), 0) << result.container.NAME;
    }
}

// Zero, negative and NaN inputs run through every task kind at levels 0, 9 and 1 with
// MaxBlockSingleBox 3. The test passes when each call returns and the result counts come out as
// checked.
TEST(ComputeEndToEnd, BadInputsNeitherCrashNorHang)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CBoxData flat = Carton("扁", 300, 0, 200);
    CBoxData noPieces = Small();
    noPieces.PCS_COUNT = 0;
    CGoodsSet hollow;
    hollow.AddBox(flat, 1);
    hollow.AddBox(noPieces, 0);
    // Compute is called directly rather than OnSolve, and no hook objects are made in this test.
    for (const int levelValue : {0, 9, 1})
    {
        CAlgorithmConfig level(levelValue, 3);

        CMBMCDoc many;
        many.goodsLines.Add(GoodsLine(Big(), 0));
        many.goodsLines.Add(GoodsLine(Small(), -5));
        many.goodsLines.Add(GoodsLine(flat, 4));
        many.goodsLines.Add(SetLine(hollow, 3));
        many.containerTypes.Add(Type(Crate(), 0));
        many.containerTypes.Add(Type(Box("零", 0, 1000, 1000, -5), -1));
        many.containerTypes.Add(Type(Chest(), -3));
        many.Compute();
        for (const CLoadResult& result : many.results)
            EXPECT_GT(result.GetBoxCount(), 0);

        CVolRatioDoc ratio;
        ratio.goodsLines.Add(GoodsLine(Big(), 1));
        ratio.goodsLines.Add(GoodsLine(flat, 1));
        ratio.goodsLines.Add(SetLine(hollow, 1));
        ratio.ratios.Add(nan);
        ratio.ratios.Add(-1);
        ratio.ratios.Add(0);
        ratio.containers.Add(Crate());
        ratio.containers.Add(Box("零", 0, 0, 0));
        ratio.Compute();
        // There is one result per container, even for the zero-size one. The ratios are NaN, -1
        // and 0, so no line gets a positive share and the crate is expected to stay empty.
        EXPECT_EQ(ratio.results.GetSize(), 2);
        EXPECT_EQ(ratio.results[0].GetBoxCount(), 0);

        CMBLFDoc open;
        open.goodsLines.Add(GoodsLine(Big(), -2));
        open.goodsLines.Add(GoodsLine(flat, 1));
        open.goodsLines.Add(SetLine(hollow, 1));
        open.openFlags.Add(0);
        open.openFlags.Add(1);
        open.openFlags.Add(1);
        open.containerTypes.Add(Type(Crate(), 0));
        open.containerTypes.Add(Type(Box("零", 0, 1000, 1000), 1));
        open.Compute();
        // There is one result per container type, even though the crate's limit is 0 and the other
        // type's length is 0.
        EXPECT_EQ(open.results.GetSize(), 2);

        CSBMCDoc single;
        single.mode = CSBMCDoc::kModeSet;
        single.set = hollow;
        single.containers.Add(Crate());
        single.Compute();
        // A set made only of a flat carton and a member counted 0 still gives one result for the
        // one container.
        EXPECT_EQ(single.results.GetSize(), 1);
    }
}
