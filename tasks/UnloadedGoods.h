#pragma once

class CResultArray;
class CTaskGoodsArray;

// Whether the results hold fewer boxes of some goods than the expanded goods lines ask for.
// Boxes are compared per goods identifier, summed over all lines (one goods may stand on two
// lines, or in a goods line and a set) and over all results; extra boxes of a goods do not make
// up for another, and a line asking for 0 boxes or fewer asks for nothing.
bool HasUnloadedGoods(const CTaskGoodsArray& goodsLines, const CResultArray& results);
