/*
 * Both functions fill one space spanning the whole container with PackSingleGoodsInSpace, but they
 * differ in how the outputs are written.
 */
#include "Element/FillSpace/PackSingleGoods.h"

#include "Element/FillSpace/SingleGoodsFill.h"
#include "Element/FillSpace/SpaceGeometry.h"

int PackSingleGoods(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                    CPlacementArray& spaces, const CAlgoSettings& settings)
{
    CPlacedBlockArray resultBlocks;
    CPlacementArray resultSpaces;
    // The return value is dropped; both outputs take whatever the locals hold, empty when nothing
    // was placed.
    PackSingleGoodsInSpace(SpaceFromContainer(container), goods, container, resultBlocks, resultSpaces, settings);
    blocks = resultBlocks;
    spaces = resultSpaces;
    return 1;
}

int PackSingleGoodsWrapper(const CBoxData& goods, const CContainerData& container, CPlacedBlockArray& blocks,
                           CPlacementArray& spaces, const CAlgoSettings& settings)
{
    // Writes straight into the caller's arrays and passes the return value on.
    return PackSingleGoodsInSpace(SpaceFromContainer(container), goods, container, blocks, spaces, settings);
}
