#pragma once

#include <vector>

// How a catalogue list changed: read again whole, or records taken out and put in one by one
// (each index counted in the list as it stood at that step: first every removal in order, then
// every insertion in order).
struct CListChange
{
    bool whole = true;
    std::vector<int> removed;
    std::vector<int> inserted;
};
