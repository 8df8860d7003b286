#pragma once

#include <cstdint>

// The computation options passed to every packing call. The engine only reads them.
struct CAlgoSettings
{
    // Most sub-blocks that the slices chosen for one goods type in one space may hold together,
    // and the most one slice may hold; -1 means no limit.
    std::int32_t MaxBlockSingleBox = -1;
    // 1 to 5: widens the search level by level.
    std::int32_t ComputeLevel = 5;
};
