/*
 * Encodes an image of at most 8 bits per pixel as a single-frame GIF and sets the last error text
 * on each failure. One buffer holds the header, a global colour table, a graphic control block
 * with delay and transparency, and the image descriptor. The palette indices are then read top row
 * first and LZW-packed with PackLzw, and the trailer is written last.
 */
#include <algorithm>

#include "presentation/DibImageWriters.h"
#include "presentation/GifLzw.h"
#include "presentation/LittleEndian.h"

bool CDibImageGif::Write(std::FILE* file)
{
    if (!IsValid())
        return false;
    if (GetBpp() > 8)
    {
        SetLastError("GIF Images must be 8 bit or less");
        return false;
    }
    if (file == nullptr)
    {
        SetLastError("Can't open GIF for writing");
        return false;
    }
    // The screen and image descriptors hold the sides in 16 bits.
    if (GetWidth() > 0xFFFF || GetHeight() > 0xFFFF)
    {
        SetLastError("Image too large for GIF");
        return false;
    }

    const int bits = GetBpp();
    const auto width = static_cast<std::uint16_t>(GetWidth());
    const auto height = static_cast<std::uint16_t>(GetHeight());
    std::vector<std::uint8_t> head = {'G', 'I', 'F', '8', '7', 'a'};
    AppendLe16(head, width);
    AppendLe16(head, height);
    // Packed field: global table present (0x80), with colour resolution and table size both bits -
    // 1; 8 bits gives 0x80 | 0x70 | 0x07 = 0xF7, a 256-entry table.
    head.push_back(static_cast<std::uint8_t>(0x80 | ((bits - 1) << 4) | (bits - 1)));
    head.push_back(0);  // background index
    head.push_back(0);  // aspect
    // Always 2^bits entries; GetPaletteColour returns a zeroed colour past the palette's end, so a
    // shorter palette is padded with black.
    for (int i = 0; i < (1 << bits); ++i)
    {
        const RGBQUAD entry = GetPaletteColour(i);
        head.push_back(entry.rgbRed);
        head.push_back(entry.rgbGreen);
        head.push_back(entry.rgbBlue);
    }
    const bool transparent = GetTransparentIndex() >= 0;
    // Graphic control extension: introducer, label, block size 4, and flags whose low bit marks
    // the transparent index as valid.
    head.insert(head.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>(transparent ? 1 : 0)});
    AppendLe16(head, static_cast<std::uint16_t>(GetFrameDelay()));
    head.push_back(static_cast<std::uint8_t>(transparent ? GetTransparentIndex() : 0));
    head.push_back(0);
    head.push_back(0x2C);
    AppendLe16(head, 0);
    AppendLe16(head, 0);
    AppendLe16(head, width);
    AppendLe16(head, height);
    head.push_back(0);
    // GIF's LZW needs a minimum code size of at least 2, so 1-bit images are coded as if 2-bit.
    const int minCodeSize = std::max(2, bits);
    head.push_back(static_cast<std::uint8_t>(minCodeSize));

    // Palette indices from the top row down, left to right.
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // Stored row 0 is the bottom one, so y counts down from height - 1.
    for (int y = GetHeight() - 1; y >= 0; --y)
        for (int x = 0; x < GetWidth(); ++x)
            pixels.push_back(GetPixelIndex(x, y));

    const std::vector<std::uint8_t> data = PackLzw(pixels, minCodeSize);
    // A zero-length block closes the image data and 0x3B ends the file.
    const std::vector<std::uint8_t> tail = {0, 0x3B};
    if (!WriteAll(file, head) || !WriteAll(file, data) || !WriteAll(file, tail) || std::fflush(file) != 0)
    {
        SetLastError("Write Error in GIF file");
        return false;
    }
    return true;
}
