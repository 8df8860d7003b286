#pragma once

#include <string>

#include "Element/GoodsQty.h"
#include "Element/LoadResult.h"

class CMBLFDoc;

// The pieces every report shares. Texts from data are escaped; numbers have two decimals.

// The goods of one loaded container, one entry per goods, ordered by name.
CGoodsQtyArray GetLoadedGoods(const CLoadResult& result);

std::string BuildContainerHtml(const CLoadResult& result);
std::string BuildGoodsTableHtml(const CGoodsQtyArray& goods);
std::string BuildVolumeGoodsTableHtml(const CGoodsQtyArray& goods, const CLoadResult& result);
std::string BuildSummaryHtml(const CResultArray& results);

// Whether the goods hold every fixed-quantity line of the document (sets by their members).
bool AllFixedGoodsLoaded(const CMBLFDoc& doc, const CGoodsQtyArray& goods);
