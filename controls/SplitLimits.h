#pragma once

// The limits of a split bar along its parent's extent (0 to extent): the limits the owner gives
// (shares of its size), moved in where the part before the bar (from 0 to the bar) or the part
// after it (from the bar's far side to the extent) would get less than it needs to show its
// controls whole. When the extent cannot hold both parts and the bar, the owner's limits stand.
struct CSplitLimits
{
    int minimum = 0;
    int maximum = 0;
};

CSplitLimits LimitsKeepingParts(int extent, CSplitLimits shares, int leastBefore, int leastAfter, int thickness);
