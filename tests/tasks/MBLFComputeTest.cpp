#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "ComputeFixtures.h"
#include "ScriptedPackingEngine.h"
#include "Element/TaskGoods.h"
#include "tasks/MBLFCompute.h"

namespace
{
// 0.1 m³, 0.2 m³ and 0.5 m³ cartons.
const CBoxData& Tenth()
{
    static const CBoxData goods = Carton("甲", 500, 400, 500);
    return goods;
}
const CBoxData& Fifth()
{
    static const CBoxData goods = Carton("乙", 1000, 400, 500);
    return goods;
}
const CBoxData& Half()
{
    static const CBoxData goods = Carton("丙", 1000, 1000, 500);
    return goods;
}

CTaskGoods Line(const CBoxData& goods, std::int32_t quantity)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kGoodsLine;
    line.goods = goods;
    line.quantity = quantity;
    return line;
}

CTaskGoods SetOf(const CGoodsSet& set, std::int32_t quantity)
{
    CTaskGoods line;
    line.kind = CTaskGoods::kSetLine;
    line.set = set;
    line.quantity = quantity;
    return line;
}

// A packer that fills the container's volume like a fluid, entries in list order, and takes
// no more than cap boxes of a goods named in caps.
struct CFluidPacker
{
    std::map<std::string, std::uint32_t> caps;

    void operator()(const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks) const
    {
        double room = container.GetVolume();
        for (const CGoodsQty& entry : goods)
        {
            std::uint32_t n = entry.count;
            const auto cap = caps.find(entry.goods.NAME);
            if (cap != caps.end())
                n = std::min(n, cap->second);
            const auto fit = static_cast<std::uint32_t>(room / entry.goods.GetLoadVolume() + 1e-9);
            n = std::min(n, fit);
            if (n == 0)
                continue;
            blocks.Add(Row(entry.goods, n));
            room -= n * entry.goods.GetLoadVolume();
        }
    }
};

// 20 m³.
CContainerData Twenty()
{
    return Box("二十", 10000, 2000, 1000);
}

// The boxes of the goods in every mixed packing, in call order.
std::vector<std::uint32_t> Probes(const CScriptedPackingEngine& engine, const CBoxData& goods)
{
    std::vector<std::uint32_t> probes;
    for (const CEngineCall& call : engine.Calls("mixed"))
    {
        for (const CGoodsQty& entry : call.goodsList)
            if (entry.goods.ID == goods.ID && (probes.empty() || probes.back() != entry.count))
                probes.push_back(entry.count);
    }
    return probes;
}

COpenFlagArray Flags(std::initializer_list<std::int32_t> values)
{
    COpenFlagArray flags;
    for (const std::int32_t value : values)
        flags.Add(value);
    return flags;
}
}  // namespace

TEST(MBLFCompute, OneOpenLineAloneFillsTheContainer)
{
    CGoodsSet set;
    set.AddBox(Tenth(), 2);
    for (const CTaskGoods& line : {Line(Tenth(), 3), SetOf(set, 3)})
    {
        CScriptedPackingEngine engine;
        engine.single = [](const CBoxData& goods, const CContainerData&, CPlacedBlockArray& blocks) {
            blocks.Add(Row(goods, 200));
        };
        engine.goodsSet = [](const CGoodsSet& s, const CContainerData&, CPlacedBlockArray& blocks) {
            blocks.Add(Row(s.GetBoxAt(0), 198));
        };
        CTaskGoodsArray lines;
        lines.Add(line);
        CLoadResult result;

        FillContainerMBLF(lines, Flags({1}), Twenty(), result, CAlgoSettings{}, engine);

        EXPECT_EQ(result.container.NAME, "二十");
        EXPECT_EQ(engine.Count("mixed"), 0);
        if (line.kind == CTaskGoods::kGoodsLine)
        {
            EXPECT_EQ(engine.Count("single"), 1);
            EXPECT_EQ(result.GetBoxCount(), 200);
        }
        else
        {
            EXPECT_EQ(engine.Count("set"), 1);
            EXPECT_EQ(result.GetBoxCount(), 198);
        }
    }
}

TEST(MBLFCompute, FixedLinesAloneGoThroughPackTaskLines)
{
    // One fixed goods line of 300 cartons of 0.1 m³ in 20 m³: plan 1 fails, plan 2 (the same
    // goods) is what fits.
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{};
    CTaskGoodsArray lines;
    lines.Add(Line(Tenth(), 300));
    CLoadResult result;

    FillContainerMBLF(lines, Flags({0}), Twenty(), result, CAlgoSettings{}, engine);

    EXPECT_EQ(engine.Count("mixed"), 2);
    EXPECT_EQ(engine.Count("openQuantity"), 0);
    EXPECT_EQ(result.GetBoxCount(), 200);
}

TEST(MBLFCompute, FixedLinesThatDoNotFitGetNoOpenGoods)
{
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{};
    CTaskGoodsArray lines;
    lines.Add(Line(Tenth(), 150));
    lines.Add(Line(Fifth(), 40));  // 15 m³ + 8 m³ > 20 m³
    lines.Add(Line(Half(), 1));
    CLoadResult result;

    FillContainerMBLF(lines, Flags({0, 0, 1}), Twenty(), result, CAlgoSettings{}, engine);

    EXPECT_EQ(engine.Count("mixed"), 1);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Tenth()), 150);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Fifth()), 25);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Half()), 0);
}

TEST(MBLFCompute, TheFirstMisfitIsBisectedAndLaterLinesAreNotTried)
{
    // The fixed goods leave 10 m³; the packer takes at most 62 of the 0.1 m³ cartons.
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{{{"甲", 62}}};
    CTaskGoodsArray lines;
    lines.Add(Line(Half(), 20));
    lines.Add(Line(Tenth(), 1));
    lines.Add(Line(Fifth(), 1));
    CLoadResult result;

    FillContainerMBLF(lines, Flags({0, 1, 1}), Twenty(), result, CAlgoSettings{}, engine);

    EXPECT_EQ(Probes(engine, Tenth()), (std::vector<std::uint32_t>{100, 50, 75, 63, 57, 60, 61}));
    EXPECT_TRUE(Probes(engine, Fifth()).empty());
    EXPECT_EQ(BoxesOf(result.placedBlocks, Half()), 20);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Tenth()), 61);
}

TEST(MBLFCompute, AnEstimateThatFitsIsKeptAndTheNextLineTried)
{
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{};
    CTaskGoodsArray lines;
    lines.Add(Line(Half(), 20));
    lines.Add(Line(Tenth(), 1));
    lines.Add(Line(Fifth(), 1));
    CLoadResult result;

    FillContainerMBLF(lines, Flags({0, 1, 1}), Twenty(), result, CAlgoSettings{}, engine);

    // 100 cartons of 0.1 m³ fill the 10 m³; the 0.2 m³ line, estimated at 50, finds no room.
    EXPECT_EQ(Probes(engine, Tenth()), (std::vector<std::uint32_t>{100}));
    EXPECT_EQ(Probes(engine, Fifth()), (std::vector<std::uint32_t>{50, 25, 13, 7, 4, 3}));
    EXPECT_EQ(BoxesOf(result.placedBlocks, Tenth()), 100);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Fifth()), 0);
}

TEST(MBLFCompute, AQuantityOfOneProbesOnceMore)
{
    // 19.5 m³ fixed leave room for exactly one 0.5 m³ carton, but the packer refuses it.
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{{{"丙", 0}}};
    CTaskGoodsArray lines;
    lines.Add(Line(Tenth(), 195));
    lines.Add(Line(Half(), 9));
    CLoadResult result;

    FillContainerMBLF(lines, Flags({0, 1}), Twenty(), result, CAlgoSettings{}, engine);

    EXPECT_EQ(BoxesOf(result.placedBlocks, Tenth()), 195);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Half()), 0);
    // Base, then the trial and its repeat, each a failed plan 1 and plan 2.
    EXPECT_EQ(engine.Count("mixed"), 5);
}

TEST(MBLFCompute, TwoTypesGiveTwoResultsComputedFromScratch)
{
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{};
    CTaskGoodsArray lines;
    lines.Add(Line(Half(), 4));
    lines.Add(Line(Tenth(), 1));
    CContainerLimitArray types;
    types.Add(Type(Twenty(), 0));
    types.Add(Type(Box("十", 5000, 2000, 1000), 1));
    CIniFile config = AlgorithmIni(3, 8);
    CResultArray results;
    results.Add(CLoadResult());

    EXPECT_EQ(ComputeMBLF(lines, Flags({0, 1}), types, results, config, engine), 0);

    ASSERT_EQ(results.GetSize(), 2);
    EXPECT_EQ(results[0].container.NAME, "二十");
    EXPECT_EQ(BoxesOf(results[0].placedBlocks, Tenth()), 180);
    EXPECT_EQ(results[1].container.NAME, "十");
    EXPECT_EQ(BoxesOf(results[1].placedBlocks, Tenth()), 80);
    for (const CEngineCall& call : engine.calls)
    {
        EXPECT_EQ(call.settings.ComputeLevel, 3);
        EXPECT_EQ(call.settings.MaxBlockSingleBox, -1);
    }
}

TEST(MBLFCompute, SetsStayWholeWhenNotEverythingFits)
{
    // A set of one 0.2 m³ and two 0.1 m³ cartons: 0.4 m³ a set.
    CGoodsSet set;
    set.AddBox(Fifth(), 1);
    set.AddBox(Tenth(), 2);
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{};
    // Whole sets within the volume, at most the line's quantity.
    engine.openQuantity = [](double volume, const CTaskGoodsArray& lines, CTaskGoodsArray& out) {
        for (CTaskGoods line : lines)
        {
            line.quantity = std::min<std::int32_t>(line.quantity,
                                                   static_cast<std::int32_t>(volume / line.GetUnitLoadVolume() + 1e-9));
            if (line.quantity > 0)
                out.Add(line);
        }
    };
    CTaskGoodsArray lines;
    lines.Add(Line(Half(), 30));  // 15 m³
    lines.Add(SetOf(set, 20));    // 8 m³ asked, 12.5 sets fit in the 5 m³ left

    CLoadResult result;
    PackTaskLines(lines, Twenty(), result, CAlgoSettings{}, engine);

    const std::vector<CEngineCall> chosen = engine.Calls("openQuantity");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_NEAR(chosen[0].volume, 5e9, 1e-3);
    EXPECT_EQ(chosen[0].factor, 1.0);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Half()), 30);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Fifth()), 12);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Tenth()), 24);
}

TEST(MBLFCompute, OneGoodsInALineAndASetCountsAsLoadedOnce)
{
    // The goods of the open line is also a set member: loaded means counts per goods.
    CGoodsSet set;
    set.AddBox(Tenth(), 1);
    set.AddBox(Fifth(), 1);
    CScriptedPackingEngine engine;
    engine.mixed = CFluidPacker{};
    CTaskGoodsArray lines;
    lines.Add(Line(Tenth(), 10));
    lines.Add(SetOf(set, 10));
    lines.Add(Line(Tenth(), 1));
    CLoadResult result;

    FillContainerMBLF(lines, Flags({0, 0, 1}), Twenty(), result, CAlgoSettings{}, engine);

    // 4 m³ fixed leave 16 m³: 160 more of the 0.1 m³ cartons.
    EXPECT_EQ(BoxesOf(result.placedBlocks, Tenth()), 180);
    EXPECT_EQ(BoxesOf(result.placedBlocks, Fifth()), 10);
}
