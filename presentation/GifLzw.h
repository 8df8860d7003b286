#pragma once

#include <cstdint>
#include <vector>

// The image data of a GIF: the pixel indices compressed with variable-length LZW codes (at most
// 12 bits), packed least significant bit first into sub-blocks of at most 254 bytes, each after
// its length byte. The minimum code size byte and the closing zero block are the caller's.
std::vector<std::uint8_t> PackLzw(const std::vector<std::uint8_t>& pixels, int minCodeSize);
