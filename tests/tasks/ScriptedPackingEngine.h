/*
 * Stands in for CPackingEngine in tests and does no packing of its own. Each override appends a
 * CEngineCall holding its name and arguments, empties its output arrays, and then runs the
 * matching script member if one is set. Tests set scripts before calling a driver, then inspect
 * calls directly or through Count and Calls. The pack methods return 1 whatever the script does,
 * and the capacity solver returns false without a script. An unscripted engine therefore gives
 * empty loads and no capacity solution.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/GoodsQty.h"
#include "tasks/PackingEngine.h"

// One call the drivers made into the engine, with what they passed.
struct CEngineCall
{
    std::string name;  // "single", "mixed", "set", "volumeMix", "capacityMix", "openQuantity"
    // Set only by the three pack calls; solver calls leave it default-constructed.
    CContainerData container;
    CBoxData goods;             // single
    CGoodsQtyArray goodsList;   // mixed
    CGoodsSet set;              // set
    // Also set only by pack calls, which lets tests check ComputeLevel and MaxBlockSingleBox on
    // each call.
    CAlgoSettings settings;
    double volume = 0;          // volumeMix: goods volume; openQuantity: volume
    double factor = 0;          // volumeMix: fill target; openQuantity: factor
    CContainerLimitArray types; // volumeMix
    std::int32_t quantity = 0;  // capacityMix
    CIntegerArray limits;       // capacityMix
    int planCount = 0;          // capacityMix
    CTaskGoodsArray lines;      // openQuantity
};

// An engine that answers from scripts and records every call. Without a script a packer loads
// nothing and a program has no solution.
class CScriptedPackingEngine : public CPackingEngine
{
public:
    // Scripts get the blocks array already emptied and never see spaces or settings. Whatever a
    // script adds is what the driver reads back as the load.
    std::function<void(const CBoxData&, const CContainerData&, CPlacedBlockArray&)> single;
    std::function<void(const CContainerData&, const CGoodsQtyArray&, CPlacedBlockArray&)> mixed;
    std::function<void(const CGoodsSet&, const CContainerData&, CPlacedBlockArray&)> goodsSet;
    std::function<void(double, double, const CContainerLimitArray&, CContainerLimitArray&)> volumeMix;
    // Its return value becomes the override's return value, so the script decides whether the
    // driver sees a capacity solution.
    std::function<bool(std::int32_t, const CResultArray&, std::vector<std::int32_t>&)> capacityMix;
    std::function<void(double, const CTaskGoodsArray&, CTaskGoodsArray&)> openQuantity;

    // Kept in call order across all kinds, and nothing in the engine clears it. This is why the
    // looping tests build a new engine for each case.
    std::vector<CEngineCall> calls;

    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const CEngineCall& call) { return call.name == name; }));
    }
    // Copies the matching entries in their original order, so index 0 is the driver's first call
    // of that kind.
    std::vector<CEngineCall> Calls(const std::string& name) const
    {
        std::vector<CEngineCall> found;
        for (const CEngineCall& call : calls)
            if (call.name == name)
                found.push_back(call);
        return found;
    }

    int PackSingleGoods(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                        CPlacementArray& spaces, const CAlgoSettings& settings) override
    {
        CEngineCall call;
        call.name = "single";
        call.container = container;
        call.goods = goods;
        call.settings = settings;
        calls.push_back(call);
        // Emptied before the script runs, so nothing a driver left in reused arrays reaches the
        // script. Without a script the container stays empty.
        blocks.RemoveAll();
        spaces.RemoveAll();
        if (single)
            single(goods, container, blocks);
        return 1;
    }
    int PackMixedGoods(const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks,
                       CPlacementArray& spaces, const CAlgoSettings& settings) override
    {
        CEngineCall call;
        call.name = "mixed";
        call.container = container;
        call.goodsList = goods;
        call.settings = settings;
        calls.push_back(call);
        blocks.RemoveAll();
        spaces.RemoveAll();
        if (mixed)
            mixed(container, goods, blocks);
        return 1;
    }
    int PackGoodsSet(const CGoodsSet& set, const CContainerData& container, CPlacedBlockArray& blocks,
                     CPlacementArray& spaces, const CAlgoSettings& settings) override
    {
        CEngineCall call;
        call.name = "set";
        call.container = container;
        call.set = set;
        call.settings = settings;
        calls.push_back(call);
        blocks.RemoveAll();
        spaces.RemoveAll();
        if (goodsSet)
            goodsSet(set, container, blocks);
        return 1;
    }
    void SolveContainerMixByVolumeLP(double goodsVolume, double fillTarget, const CContainerLimitArray& types,
                                     CContainerLimitArray& out) override
    {
        CEngineCall call;
        call.name = "volumeMix";
        call.volume = goodsVolume;
        call.factor = fillTarget;
        call.types = types;
        calls.push_back(call);
        out.RemoveAll();
        if (volumeMix)
            volumeMix(goodsVolume, fillTarget, types, out);
    }
    bool SolveContainerMixByCapacityLP(std::int32_t quantity, const CResultArray& fullPlans,
                                       const CIntegerArray& limits, std::vector<std::int32_t>& counts) override
    {
        CEngineCall call;
        call.name = "capacityMix";
        call.quantity = quantity;
        call.limits = limits;
        // Only the number of full plans is recorded, not the plans themselves.
        call.planCount = fullPlans.GetSize();
        calls.push_back(call);
        counts.clear();
        // Without a script, counts stays empty and the call reports no solution.
        return capacityMix ? capacityMix(quantity, fullPlans, counts) : false;
    }
    void SolveOpenQuantityLP(double volume, double factor, const CTaskGoodsArray& lines,
                             CTaskGoodsArray& out) override
    {
        CEngineCall call;
        call.name = "openQuantity";
        call.volume = volume;
        call.factor = factor;
        call.lines = lines;
        calls.push_back(call);
        out.RemoveAll();
        if (openQuantity)
            openQuantity(volume, lines, out);
    }
};
