/*
 * Fills the single-goods tree's goods section with at most one item: the goods in goods mode, the
 * set in set mode, and nothing in any other mode.
 */
#include "app/TaskTrees.h"

#include "Element/BoxData.h"
#include "Element/GoodsSet.h"
#include "tasks/SBMCDoc.h"

void CSBMCTree::FillGoodsSection(std::int32_t mode, const CBoxData& goods, const CGoodsSet& set)
{
    const wxTreeItemId root = PrepareSectionRoot<CGoodsRootNode>(63047, kImageGoods);
    if (mode == CSBMCDoc::kModeGoods)
        AppendNode(root, goods.NAME, kImageGoods, new CGoodsNode(GetOwnerWnd()));
    else if (mode == CSBMCDoc::kModeSet)
        AppendNode(root, set.SET_NAME, kImageGoodsSet, new CGoodsNode(GetOwnerWnd()));
}
