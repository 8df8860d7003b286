#pragma once

#include <functional>

class CBoxData;
class CGoodsSet;
class CTaskGoodsArray;

// Checks a Solve makes before it computes: every goods line must be loadable at all. A count
// below one where the kind uses the count, or a size that is not positive (an old file or a
// damaged one can hold either), stops the Solve with a warning that names the line, numbered
// from 1 as on the goods page. Each check shows the warning itself and returns false.

// Whether every real and load size of the goods is positive.
bool HasPositiveSizes(const CBoxData& goods);

// The lines in order; countMatters(i) tells whether the kind loads line i by its count.
bool CheckSolvableLines(const CTaskGoodsArray& lines, const std::function<bool(int)>& countMatters);
// The single goods, or the set, of a task that loads as much of it as fits (line 1).
bool CheckSolvableGoods(const CBoxData& goods);
bool CheckSolvableSet(const CGoodsSet& set);
