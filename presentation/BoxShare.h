#pragma once

#include <cstdint>

// The boxes in the first `fraction` (0 to 1; anything else is held to it, not a number counts as
// 0) of `total` boxes. A share made as position / total gives back the position: the product can
// fall a hair short of it in floating point, and truncating that would count a box less.
std::uint64_t BoxesInShare(double fraction, std::uint64_t total);
