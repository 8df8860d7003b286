/*
 * Saves images of 8 or more bits as uncompressed TGA. The file has an 18-byte header, a 256-entry
 * 24-bit colour map when the image has 8 bits, and then the rows bottom first, as stored. Deeper
 * images with alpha are widened to 32 bits a pixel, with alpha scaled by GetAlphaMax.
 */
#include <algorithm>

#include "presentation/DibImageWriters.h"
#include "presentation/LittleEndian.h"

bool CDibImageTga::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;
    if (GetBpp() < 8)
    {
        SetLastError("Bit depth must be 8 or 24");
        return false;
    }
    // The header holds the sides in 16 bits.
    if (GetWidth() > 0xFFFF || GetHeight() > 0xFFFF)
    {
        SetLastError("Image too large for TGA");
        return false;
    }
    const bool paletted = GetBpp() == 8;
    const bool withAlpha = !paletted && HasAlpha();

    std::vector<std::uint8_t> header;
    header.push_back(0);                        // ID length
    header.push_back(paletted ? 1 : 0);         // colour-map type
    header.push_back(paletted ? 1 : 2);         // uncompressed colour-mapped or true colour
    AppendLe16(header, 0);                      // first colour-map entry
    // The map always has 256 entries; GetPaletteColour gives zeros past the palette's end.
    AppendLe16(header, paletted ? 256 : 0);     // colour-map length
    header.push_back(paletted ? 24 : 0);        // colour-map entry size
    AppendLe16(header, 0);                      // x origin
    AppendLe16(header, 0);                      // y origin
    AppendLe16(header, static_cast<std::uint16_t>(GetWidth()));
    AppendLe16(header, static_cast<std::uint16_t>(GetHeight()));
    header.push_back(static_cast<std::uint8_t>(withAlpha ? 32 : GetBpp()));
    header.push_back(0);  // origin at the lower left, like the stored rows
    if (paletted)
    {
        for (int i = 0; i < 256; ++i)
        {
            const RGBQUAD entry = GetPaletteColour(i);
            header.push_back(entry.rgbBlue);
            header.push_back(entry.rgbGreen);
            header.push_back(entry.rgbRed);
        }
    }
    if (!WriteAll(file, header))
        return false;

    // 8 bits gives 1 byte, 24 gives 3, alpha 4.
    const int bytesPerPixel = withAlpha ? 4 : GetBpp() / 8;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(GetWidth()) * bytesPerPixel);
    for (int y = 0; y < GetHeight(); ++y)
    {
        const std::uint8_t* stored = GetBits(y);
        if (withAlpha)
        {
            for (int x = 0; x < GetWidth(); ++x)
            {
                // Colour bytes keep the stored blue, green, red order, which TGA also uses.
                row[4 * x + 0] = stored[3 * x + 0];
                row[4 * x + 1] = stored[3 * x + 1];
                row[4 * x + 2] = stored[3 * x + 2];
                // Alpha scaled by GetAlphaMax / 255, so a maximum of 255 leaves it unchanged.
                row[4 * x + 3] = static_cast<std::uint8_t>(GetAlpha(x, y) * GetAlphaMax() / 255);
            }
        }
        else
            std::copy(stored, stored + row.size(), row.begin());
        if (!WriteAll(file, row))
            return false;
    }
    return true;
}
