#pragma once

#include <istream>
#include <string>
#include <vector>

#include "Element/ContainerData.h"
#include "Element/GoodsQty.h"

// The standard container-loading instances (the thpack text files): a count of instances, then
// per instance its number and seed, the container's length, width and height in cm, a count of
// box types and per type its number, length, flag, width, flag, height, flag and quantity. A
// flag of 1 lets that side stand upright.

// One instance: its container and one goods line per box type (sizes in mm).
struct BrInstance
{
    int number = 0;
    CContainerData container;
    CGoodsQtyArray goods;
};

// Reads the instances of a text, at most first of them (0: all). A malformed instance is
// skipped, and what is wrong with it added to problems. False when the text does not start
// with an instance count.
bool ReadBrInstances(std::istream& in, int first, std::vector<BrInstance>& instances,
                     std::vector<std::string>& problems);
