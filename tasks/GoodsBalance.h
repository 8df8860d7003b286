#pragma once

#include "Element/GoodsQty.h"
#include "Element/PlacedBlock.h"

// Box counts of goods lists against plans, with every goods counted once: a goods may stand on
// several entries (two lines, a goods line and a set, two sets), and its boxes are summed over
// all of them. Entries with no boxes ask for nothing.

// The entries that ask for boxes: those with a count of 0, or one that reads as negative, are
// dropped (a negative quantity must not become four billion boxes).
CGoodsQtyArray WithoutEmptyEntries(const CGoodsQtyArray& goods);

// Takes the blocks' boxes off the list: each goods from its entries in list order, an entry
// that reaches 0 leaving the list. Boxes of goods the list lacks, or beyond what it holds, are
// ignored.
void TakeBlocksOff(CGoodsQtyArray& goods, const CPlacedBlockArray& blocks);

// Whether the list holds, per goods, at least the blocks' boxes.
bool CoversPlan(const CGoodsQtyArray& goods, const CPlacedBlockArray& blocks);

// Whether the blocks hold exactly the list's goods with exactly its counts per goods.
bool LoadsExactly(const CGoodsQtyArray& goods, const CPlacedBlockArray& blocks);
