#include "platform/Utf8.h"

#include <cstdint>

std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string points;
    points.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        int trail = 0;
        char32_t point = 0;
        char32_t least = 0;
        if (lead < 0x80)
            point = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            trail = 1, point = lead & 0x1F, least = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            trail = 2, point = lead & 0x0F, least = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            trail = 3, point = lead & 0x07, least = 0x10000;
        else
            return std::nullopt;
        if (text.size() - i - 1 < static_cast<std::size_t>(trail))
            return std::nullopt;
        for (int k = 1; k <= trail; ++k)
        {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.push_back(point);
        i += 1 + trail;
    }
    return points;
}
