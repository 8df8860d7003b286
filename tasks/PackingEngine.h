#pragma once

#include <cstdint>
#include <vector>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/GoodsQty.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"
#include "Element/TaskGoods.h"

// The one door through which the task computations reach the packers and the integer programs,
// so that their logic can be checked against scripted plans and answers.
class CPackingEngine
{
public:
    virtual ~CPackingEngine() = default;

    virtual int PackSingleGoods(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                                CPlacementArray& spaces, const CAlgoSettings& settings) = 0;
    virtual int PackMixedGoods(const CContainerData& container, const CGoodsQtyArray& goods,
                               CPlacedBlockArray& blocks, CPlacementArray& spaces,
                               const CAlgoSettings& settings) = 0;
    virtual int PackGoodsSet(const CGoodsSet& set, const CContainerData& container, CPlacedBlockArray& blocks,
                             CPlacementArray& spaces, const CAlgoSettings& settings) = 0;

    // The cheapest mix whose container volume reaches goodsVolume / fillTarget; out is replaced
    // (empty when there is no solution).
    virtual void SolveContainerMixByVolumeLP(double goodsVolume, double fillTarget, const CContainerLimitArray& types,
                                             CContainerLimitArray& out) = 0;
    // The cheapest number of full plans of each type that together hold the quantity. counts
    // receives one count per plan; false, with counts emptied, when there is no solution. Counts
    // rather than copies of the plans, so a large mix costs no memory.
    virtual bool SolveContainerMixByCapacityLP(std::int32_t quantity, const CResultArray& fullPlans,
                                               const CIntegerArray& limits, std::vector<std::int32_t>& counts) = 0;
    // Whole quantities of the lines that fill volume x factor best; out is replaced.
    virtual void SolveOpenQuantityLP(double volume, double factor, const CTaskGoodsArray& lines,
                                     CTaskGoodsArray& out) = 0;
};

// The engine of the program.
CPackingEngine& GetPackingEngine();

// A new plan for the container, loaded by the engine with the goods, the one goods or the set.
CLoadResult PackedResult(const CContainerData& container, const CGoodsQtyArray& goods,
                         const CAlgoSettings& settings, CPackingEngine& engine);
CLoadResult PackedResult(const CContainerData& container, const CBoxData& goods, const CAlgoSettings& settings,
                         CPackingEngine& engine);
CLoadResult PackedResult(const CContainerData& container, const CGoodsSet& set, const CAlgoSettings& settings,
                         CPackingEngine& engine);
