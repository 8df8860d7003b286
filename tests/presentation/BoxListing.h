#pragma once

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "Element/PlacedBlock.h"

// The single boxes of blocks, box by box, each at the block's position plus its index times the
// unit: the listing that the parts of a block must stand for.
inline CPlacedBlockArray ListSingleBoxes(const CPlacedBlockArray& blocks)
{
    CPlacedBlockArray boxes;
    for (const CPlacedBlock& block : blocks)
    {
        CPlacedBlock box = block;
        box.nx = box.ny = box.nz = 1;
        for (std::uint32_t i = 0; i < block.nx; ++i)
            for (std::uint32_t j = 0; j < block.ny; ++j)
                for (std::uint32_t k = 0; k < block.nz; ++k)
                {
                    box.position = CPoint3D(block.position.x + i * block.GetLoadUnitX(),
                                            block.position.y + j * block.GetLoadUnitY(),
                                            block.position.z + k * block.GetLoadUnitZ());
                    boxes.Add(box);
                }
    }
    return boxes;
}

// Positions as a sorted list, to compare sets of boxes.
inline std::vector<std::tuple<double, double, double>> SortedPositions(const CPlacedBlockArray& boxes)
{
    std::vector<std::tuple<double, double, double>> positions;
    for (const CPlacedBlock& box : boxes)
        positions.emplace_back(box.position.x, box.position.y, box.position.z);
    std::sort(positions.begin(), positions.end());
    return positions;
}
