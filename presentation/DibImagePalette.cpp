/*
 * Gives CDibImage its palette and pixel access. Palette entries are stored as four bytes (blue,
 * green, red, reserved) and can be read, written, searched for the nearest colour, swapped
 * together with the pixels that use them, or loaded with a standard 16- or 256-colour set. Pixels
 * are read and written as indices at 1, 4 or 8 bits, or as colours at any depth. Off-range indices
 * and coordinates are ignored on write and give a default on read.
 */
#include <algorithm>
#include <array>

#include "presentation/DibImage.h"

namespace
{
// The 16 colours of the 4-bit standard palette, red, green, blue.
constexpr std::uint8_t kStandard16[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// The 20 fixed colours of the system palette: entries 0 to 9 and 246 to 255.
constexpr std::uint8_t kSystemLow[10][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};
// Written in order to entries 246 to 255.
constexpr std::uint8_t kSystemHigh[10][3] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Entries 10 to 245: a 6 x 6 x 6 colour cube, then the grey ramps 242 down to 110 and 86 down
// to 2, both in steps of 12.
std::array<RGBQUAD, 256> MakeStandard256()
{
    // Zero-initialised, so each entry's reserved byte stays 0.
    std::array<RGBQUAD, 256> palette{};
    auto set = [&](int i, int r, int g, int b) {
        // RGBQUAD holds blue first, so set takes red, green, blue and stores them reversed.
        palette[i] = RGBQUAD{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
    };
    for (int i = 0; i < 10; ++i)
    {
        set(i, kSystemLow[i][0], kSystemLow[i][1], kSystemLow[i][2]);
        set(246 + i, kSystemHigh[i][0], kSystemHigh[i][1], kSystemHigh[i][2]);
    }
    // 10 system + 216 cube + 12 + 8 greys fills 10 to 245; cube entry is 10 + 36r + 6g + b, e.g.
    // (1, 2, 3) gives 61 with colour (51, 102, 153).
    int next = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                set(next++, r * 51, g * 51, b * 51);
    for (int grey = 242; grey >= 110; grey -= 12)
        set(next++, grey, grey, grey);
    for (int grey = 86; grey >= 2; grey -= 12)
        set(next++, grey, grey, grey);
    return palette;
}
}  // namespace

RGBQUAD CDibImage::GetPaletteColour(int index) const
{
    const std::uint8_t* palette = GetPalette();
    // No palette or an index outside it gives an all-zero colour.
    if (palette == nullptr || index < 0 || index >= GetPaletteEntries())
        return RGBQUAD{};
    const std::uint8_t* entry = palette + 4 * index;
    return RGBQUAD{entry[0], entry[1], entry[2], entry[3]};
}

void CDibImage::SetPaletteColour(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                 std::uint8_t alpha)
{
    // Reorders the channels into RGBQUAD's blue-first layout.
    SetPaletteColour(index, RGBQUAD{blue, green, red, alpha});
}

void CDibImage::SetPaletteColour(int index, RGBQUAD colour)
{
    std::uint8_t* palette = GetPalette();
    if (palette == nullptr || index < 0 || index >= GetPaletteEntries())
        return;
    std::uint8_t* entry = palette + 4 * index;
    entry[0] = colour.rgbBlue;
    entry[1] = colour.rgbGreen;
    entry[2] = colour.rgbRed;
    entry[3] = colour.rgbReserved;
}

void CDibImage::SetPalette(const RGBQUAD* entries, int count)
{
    if (entries == nullptr)
        return;
    // Copies only as many entries as both the input and the image hold.
    for (int i = 0; i < std::min(count, GetPaletteEntries()); ++i)
        SetPaletteColour(i, entries[i]);
}

std::uint8_t CDibImage::ClosestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const
{
    int best = 0;
    // -1 marks no candidate yet; an exact match returns at once, ties keep the lower index, and an
    // empty palette returns 0.
    long bestDistance = -1;
    for (int i = 0; i < GetPaletteEntries(); ++i)
    {
        const RGBQUAD entry = GetPaletteColour(i);
        const long dr = entry.rgbRed - red;
        const long dg = entry.rgbGreen - green;
        const long db = entry.rgbBlue - blue;
        // Squared distance, at most 3 * 255 * 255 = 195075.
        const long distance = dr * dr + dg * dg + db * db;
        if (distance == 0)
            return static_cast<std::uint8_t>(i);
        if (bestDistance < 0 || distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

bool CDibImage::HasGreyPalette() const
{
    if (GetPaletteEntries() == 0)
        return false;
    for (int i = 0; i < GetPaletteEntries(); ++i)
    {
        const RGBQUAD entry = GetPaletteColour(i);
        // Grey means entry i is exactly (i, i, i), a ramp from black upward; any other palette
        // fails.
        if (entry.rgbRed != i || entry.rgbGreen != i || entry.rgbBlue != i)
            return false;
    }
    return true;
}

void CDibImage::ExchangePaletteEntries(int a, int b)
{
    const int entries = GetPaletteEntries();
    // Equal or out-of-range indices do nothing, so (0, 0) is a no-op.
    if (a == b || a < 0 || b < 0 || a >= entries || b >= entries)
        return;
    const RGBQUAD first = GetPaletteColour(a);
    SetPaletteColour(a, GetPaletteColour(b));
    SetPaletteColour(b, first);
    // Remaps every pixel so the picture looks unchanged after the swap; costs a full pass over the
    // image.
    for (int y = 0; y < GetHeight(); ++y)
    {
        for (int x = 0; x < GetWidth(); ++x)
        {
            const std::uint8_t index = GetPixelIndex(x, y);
            if (index == a)
                SetPixelIndex(x, y, static_cast<std::uint8_t>(b));
            else if (index == b)
                SetPixelIndex(x, y, static_cast<std::uint8_t>(a));
        }
    }
}

void CDibImage::LoadStandardPalette()
{
    // Palettes of other sizes, such as 2 entries, are left as they are.
    if (GetPaletteEntries() == 16)
    {
        for (int i = 0; i < 16; ++i)
            SetPaletteColour(i, kStandard16[i][0], kStandard16[i][1], kStandard16[i][2]);
    }
    else if (GetPaletteEntries() == 256)
    {
        // Built once, on first use.
        static const std::array<RGBQUAD, 256> standard = MakeStandard256();
        SetPalette(standard.data(), 256);
    }
}

std::uint8_t CDibImage::GetPixelIndex(int x, int y) const
{
    if (!Contains(x, y) || GetBpp() > 8)
        return static_cast<std::uint8_t>(m_transparentIndex < 0 ? 0 : m_transparentIndex);
    const std::uint8_t* row = GetBits(y);
    switch (GetBpp())
    {
    // 1 bit: the high bit is the leftmost pixel; x = 10 reads byte 1, bit 7 - 2 = 5.
    case 1: return static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
    // 4 bits: even x is the high nibble; x = 5 reads the low nibble of byte 2.
    case 4: return static_cast<std::uint8_t>((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
    default: return row[x];
    }
}

void CDibImage::SetPixelIndex(int x, int y, std::uint8_t index)
{
    if (!Contains(x, y) || GetBpp() > 8)
        return;
    std::uint8_t* row = GetBits(y);
    switch (GetBpp())
    {
    case 1:
    {
        const std::uint8_t mask = static_cast<std::uint8_t>(1 << (7 - (x & 7)));
        // Only bit 0 of index is used.
        row[x >> 3] = static_cast<std::uint8_t>((index & 1) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
        break;
    }
    case 4:
    {
        const int shift = (x & 1) ? 0 : 4;
        // Clears the target nibble and ORs in the low 4 bits of index; x = 4 gives shift 4, the
        // high nibble of byte 2.
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        break;
    }
    default: row[x] = index; break;
    }
}

RGBQUAD CDibImage::GetPixelColour(int x, int y) const
{
    // Off-image points give the transparent colour.
    if (!Contains(x, y))
        return m_transparentColour;
    if (GetBpp() <= 8)
        return GetPaletteColour(GetPixelIndex(x, y));
    const std::uint8_t* pixel = GetBits(y) + 3 * x;
    // Stored bytes are blue, green, red, matching RGBQUAD's order; reserved becomes 0.
    return RGBQUAD{pixel[0], pixel[1], pixel[2], 0};
}

void CDibImage::SetPixelColour(int x, int y, COLORREF colour)
{
    if (!Contains(x, y))
        return;
    if (GetBpp() <= 8)
    {
        // Paletted images store the nearest entry, so the colour written may differ from the
        // colour asked for.
        SetPixelIndex(x, y, ClosestPaletteIndex(GetRed(colour), GetGreen(colour), GetBlue(colour)));
        return;
    }
    std::uint8_t* pixel = GetBits(y) + 3 * x;
    pixel[0] = GetBlue(colour);
    pixel[1] = GetGreen(colour);
    pixel[2] = GetRed(colour);
}
