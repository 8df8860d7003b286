/*
 * Loads each given container on its own, in order, with one goods or one goods set through the
 * engine, appending one result per container. Settings are read from config on each call. A set
 * that amounts to one piece of one goods is sent to the single-goods path.
 */
#include "tasks/SBMCCompute.h"

#include "tasks/AlgoConfig.h"
#include "tasks/PackingEngine.h"

int ComputeSBMCGoods(const CBoxData& goods, const CContainerArray& containers, CResultArray& results,
                     CIniFile& config, CPackingEngine& engine)
{
    const CAlgoSettings settings = ReadAlgoSettings(config, true);
    for (const CContainerData& container : containers)
        results.Add(PackedResult(container, goods, settings, engine));
    return 1;
}

int ComputeSBMCSet(const CGoodsSet& set, const CContainerArray& containers, CResultArray& results,
                   CIniFile& config, CPackingEngine& engine)
{
    // An empty set returns before any settings are read, leaving results untouched.
    if (set.GetBoxCount() == 0)
        return 0;
    if (set.GetBoxCount() == 1 && set.amounts.GetSize() == 1 && set.amounts[0] == 1)
        return ComputeSBMCGoods(set.GetBoxAt(0), containers, results, config, engine);

    const CAlgoSettings settings = ReadAlgoSettings(config, false);
    for (const CContainerData& container : containers)
        results.Add(PackedResult(container, set, settings, engine));
    return 1;
}
