#include "platform/Utf8.h"

#include <cstdint>

namespace
{
// The number of trail bytes a lead byte takes, or -1 for a byte no sequence starts with.
int TrailCount(std::uint8_t lead)
{
    if (lead < 0x80)
        return 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

// Hands each code point to take; false at the first byte that is not well-formed UTF-8.
template <typename Take>
bool WalkUtf8(std::string_view text, Take take)
{
    constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int trail = TrailCount(lead);
        if (trail < 0 || text.size() - i - 1 < static_cast<std::size_t>(trail))
            return false;
        char32_t point = trail == 0 ? lead : lead & (0x3F >> trail);
        for (int k = 1; k <= trail; ++k)
        {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < kLeast[trail] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        take(point);
        i += 1 + static_cast<std::size_t>(trail);
    }
    return true;
}
}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string points;
    points.reserve(text.size());
    if (!WalkUtf8(text, [&](char32_t point) { points.push_back(point); }))
        return std::nullopt;
    return points;
}

bool IsValidUtf8(std::string_view text)
{
    return WalkUtf8(text, [](char32_t) {});
}

std::size_t CompleteUtf8Length(std::string_view text)
{
    // A sequence is at most four bytes: only the last three can start one that is cut off.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back)
    {
        const auto byte = static_cast<std::uint8_t>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int trail = TrailCount(byte);
        return trail >= 0 && static_cast<std::size_t>(trail) >= back ? text.size() - back : text.size();
    }
    return text.size();
}
