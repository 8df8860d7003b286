#include "Element/RandomColour.h"

#include <cstdlib>

namespace
{
// One colour channel, 0 to 255. rand() may reach 2^31 - 1, so only 15 of its bits enter the
// scaling; the full value times 255 would overflow.
std::uint32_t RandomChannel()
{
    const int r = std::rand() & 0x7FFF;
    return static_cast<std::uint32_t>(r * 255 / 32767);
}
}  // namespace

std::uint32_t DrawRandomColour()
{
    const std::uint32_t red = RandomChannel();
    const std::uint32_t green = RandomChannel();
    const std::uint32_t blue = RandomChannel();
    return red + green * 256 + blue * 65536;
}
