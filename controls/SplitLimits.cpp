#include "controls/SplitLimits.h"

#include <algorithm>

CSplitLimits LimitsKeepingParts(int extent, CSplitLimits shares, int leastBefore, int leastAfter, int thickness)
{
    CSplitLimits limits;
    limits.minimum = std::max(shares.minimum, leastBefore);
    limits.maximum = std::min(shares.maximum, extent - leastAfter);
    // Too small for both parts: the owner's own limits, as if nothing needed more.
    return limits.maximum - thickness >= limits.minimum ? limits : shares;
}
