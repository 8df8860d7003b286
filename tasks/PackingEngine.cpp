/*
 * Binds CPackingEngine to the packers and integer programs. CRealPackingEngine forwards each call
 * to the free function of the same name, first clearing any output parameter. GetPackingEngine
 * hands out one shared instance. The PackedResult overloads build a CLoadResult for a container
 * through whichever engine the caller passes, so the task computations can also run against a
 * scripted engine.
 */
#include "tasks/PackingEngine.h"

#include "Element/FillSpace/ContainerMixLP.h"
#include "Element/FillSpace/OpenQuantityLP.h"
#include "Element/FillSpace/PackGoodsSet.h"
#include "Element/FillSpace/PackMixedGoods.h"
#include "Element/FillSpace/PackSingleGoods.h"

namespace
{
class CRealPackingEngine : public CPackingEngine
{
public:
    int PackSingleGoods(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                        CPlacementArray& spaces, const CAlgoSettings& settings) override
    {
        return ::PackSingleGoods(goods, container, blocks, spaces, settings);
    }
    int PackMixedGoods(const CContainerData& container, const CGoodsQtyArray& goods, CPlacedBlockArray& blocks,
                       CPlacementArray& spaces, const CAlgoSettings& settings) override
    {
        return ::PackMixedGoods(container, goods, blocks, spaces, settings);
    }
    int PackGoodsSet(const CGoodsSet& set, const CContainerData& container, CPlacedBlockArray& blocks,
                     CPlacementArray& spaces, const CAlgoSettings& settings) override
    {
        return ::PackGoodsSet(set, container, blocks, spaces, settings);
    }
    void SolveContainerMixByVolumeLP(double goodsVolume, double fillTarget, const CContainerLimitArray& types,
                                     CContainerLimitArray& out) override
    {
        // Emptied first, so out is replaced as the interface promises, whatever it held before.
        out.RemoveAll();
        ::SolveContainerMixByVolumeLP(goodsVolume, fillTarget, types, out);
    }
    bool SolveContainerMixByCapacityLP(std::int32_t quantity, const CResultArray& fullPlans,
                                       const CIntegerArray& limits, std::vector<std::int32_t>& counts) override
    {
        // Cleared first, so a false return leaves counts empty, as the interface promises.
        counts.clear();
        // The program only reads each plan's COST and box count, and copies the plans it takes:
        // hand it slim stand-ins (one block holding the plan's box count) and read back how often
        // each was taken. The block's x marks the plan's index.
        CResultArray slim;
        // slim keeps one entry per plan at the same index, so limits[i] still refers to slim[i].
        slim.SetSize(fullPlans.GetSize());
        for (int i = 0; i < fullPlans.GetSize(); ++i)
        {
            slim[i].container.COST = fullPlans[i].container.COST;
            const std::int32_t boxes = fullPlans[i].GetBoxCount();
            // A plan without boxes or blocks keeps its slot with COST alone, so indices stay
            // aligned. For plan 2 with 40 boxes, the block sits at x = 2.0 and carries 40.
            if (boxes > 0 && fullPlans[i].GetBlockCount() > 0)
                slim[i].placedBlocks.Add(CPlacedBlock(fullPlans[i].placedBlocks[0].GetSharedGoods(), 0,
                                                      static_cast<std::uint32_t>(boxes), 1, 1,
                                                      CPoint3D{static_cast<double>(i), 0, 0}));
        }
        CResultArray taken;
        ::SolveContainerMixByCapacityLP(quantity, slim, limits, taken);
        // No plan taken means the program found no solution, so false is returned with counts
        // empty.
        if (taken.GetSize() == 0)
            return false;
        // One zero per plan, so a plan never taken reads as count 0.
        counts.assign(static_cast<std::size_t>(fullPlans.GetSize()), 0);
        for (const CLoadResult& plan : taken)
            ++counts[static_cast<std::size_t>(plan.placedBlocks[0].position.x)];
        return true;
    }
    void SolveOpenQuantityLP(double volume, double factor, const CTaskGoodsArray& lines,
                             CTaskGoodsArray& out) override
    {
        out.RemoveAll();
        ::SolveOpenQuantityLP(volume, factor, lines, out);
    }
};
}  // namespace

CPackingEngine& GetPackingEngine()
{
    // A function-local static is constructed on the first call and returned by every later call.
    static CRealPackingEngine engine;
    return engine;
}

CLoadResult PackedResult(const CContainerData& container, const CGoodsQtyArray& goods,
                         const CAlgoSettings& settings, CPackingEngine& engine)
{
    CLoadResult result;
    // The container is set before packing, so the result describes the container it was packed
    // for; the engine fills placedBlocks and freeSpaces.
    result.container = container;
    engine.PackMixedGoods(container, goods, result.placedBlocks, result.freeSpaces, settings);
    return result;
}

CLoadResult PackedResult(const CContainerData& container, const CBoxData& goods, const CAlgoSettings& settings,
                         CPackingEngine& engine)
{
    CLoadResult result;
    result.container = container;
    // The single-goods packer takes the goods first and the container second, the reverse of the
    // mixed packer.
    engine.PackSingleGoods(goods, container, result.placedBlocks, result.freeSpaces, settings);
    return result;
}

CLoadResult PackedResult(const CContainerData& container, const CGoodsSet& set, const CAlgoSettings& settings,
                         CPackingEngine& engine)
{
    CLoadResult result;
    result.container = container;
    engine.PackGoodsSet(set, container, result.placedBlocks, result.freeSpaces, settings);
    return result;
}
