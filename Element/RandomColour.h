#pragma once

#include <cstdint>

// A random colour, red in the low byte, then green, then blue; the top byte is always 0. The
// channels are drawn from rand() in the order red, green, blue.
std::uint32_t DrawRandomColour();
