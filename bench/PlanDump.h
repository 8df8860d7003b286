#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "Element/ContainerData.h"
#include "Element/PlacedBlock.h"
#include "Element/Placement.h"

// A length in millimetres with up to three decimals, trailing zeros dropped ("1200", "12.5").
std::string FormatMm(double value);

// The plain-text plan any outside tool can check:
//   C <L> <W> <H>                                   the container's inner size
//   B <goods> <orientation> <nx> <ny> <nz> <x> <y> <z> <bx> <by> <bz>   per block, in result order
//   S <x> <y> <z> <dx> <dy> <dz>                    per free space
// goods is the block's goods index in the input, from goodsIndex; x y z the block's minimum corner,
// bx by bz one box's extents along x, y and z in its orientation.
void DumpPlan(std::FILE* out, const CContainerData& container, const CPlacedBlockArray& blocks,
              const CPlacementArray& spaces, const std::function<int(const CPlacedBlock&)>& goodsIndex);
