/*
 * Reduces the image to 1, 4 or 8 bits. It builds a new image of that depth with the same selection
 * and alpha, gives it the caller's palette, black and white, or the standard palette, and maps
 * each pixel to its closest entry. Dithering spreads each pixel's error over two rolling rows with
 * weights 7, 2, 4 and 1 sixteenths. The new image then replaces this one's contents; m_stop ends
 * the loop early, and m_progress holds the percent done.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "presentation/DibImage.h"

namespace
{
// A row of colours being diffused: red, green, blue per pixel, held to 0 .. 255 after each add.
using ColourRow = std::vector<std::array<int, 3>>;

void ReadRow(const CDibImage& image, int y, ColourRow& row)
{
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
    {
        const RGBQUAD c = image.GetPixelColour(x, y);
        row[x] = {c.rgbRed, c.rgbGreen, c.rgbBlue};
    }
}

// Adds part sixteenths of the error to one pixel, if it exists.
void Spread(ColourRow& row, int x, const std::array<int, 3>& error, int part)
{
    if (x < 0 || x >= static_cast<int>(row.size()))
        return;
    for (int c = 0; c < 3; ++c)
        row[x][c] = std::clamp(row[x][c] + error[c] * part / 16, 0, 255);
}

void SetBlackAndWhite(CDibImage& image)
{
    image.SetPaletteColour(0, 0, 0, 0);
    image.SetPaletteColour(1, 255, 255, 255);
}
}  // namespace

bool CDibImage::ReduceBitDepth(int bits, bool dither, const RGBQUAD* palette)
{
    // Only 1, 4 or 8 bits, and never deeper than the current depth.
    if (!IsValid() || (bits != 1 && bits != 4 && bits != 8) || bits > GetBpp())
        return false;
    if (bits == GetBpp())
        return true;

    const int width = GetWidth();
    const int height = GetHeight();
    // Same format as the source, so TakeOver can adopt it whole.
    CDibImage reduced(width, height, bits, m_format);
    if (!reduced.IsValid())
        return false;
    reduced.CopySelection(*this);
    reduced.CopyAlpha(*this);
    if (bits == 1)
    {
        // A 1-bit palette takes two entries from the caller.
        if (palette != nullptr)
            reduced.SetPalette(palette, 2);
        else
            SetBlackAndWhite(reduced);
    }
    else if (palette != nullptr)
        reduced.SetPalette(palette, 1 << bits);
    else
        reduced.LoadStandardPalette();

    // Rows in stored order; the error goes to the pixels still to come: the right neighbour
    // and the next stored row.
    ColourRow current(width);
    ColourRow next(width);
    ReadRow(*this, 0, current);
    for (int y = 0; y < height && !m_stop; ++y)
    {
        // The product is formed in long long so large heights don't overflow.
        m_progress = static_cast<int>(static_cast<long long>(y) * 100 / height);
        if (y + 1 < height)
            ReadRow(*this, y + 1, next);
        for (int x = 0; x < width; ++x)
        {
            // Spread below changes only current[x + 1] and the next row, so this reference stays
            // the pixel being mapped.
            const std::array<int, 3>& source = current[x];
            const std::uint8_t index = reduced.ClosestPaletteIndex(static_cast<std::uint8_t>(source[0]),
                                                                   static_cast<std::uint8_t>(source[1]),
                                                                   static_cast<std::uint8_t>(source[2]));
            reduced.SetPixelIndex(x, y, index);
            if (!dither)
                continue;
            const RGBQUAD chosen = reduced.GetPaletteColour(index);
            const std::array<int, 3> error = {source[0] - chosen.rgbRed, source[1] - chosen.rgbGreen,
                                              source[2] - chosen.rgbBlue};
            // 7/16 goes to the right neighbour; the next row gets 2/16, 4/16 and 1/16 at x - 1, x
            // and x + 1.
            Spread(current, x + 1, error, 7);
            if (y + 1 < height)
            {
                Spread(next, x - 1, error, 2);
                Spread(next, x, error, 4);
                Spread(next, x + 1, error, 1);
            }
        }
        // The filled next row becomes current, and the old buffer is reused for the row after.
        std::swap(current, next);
    }
    if (bits == 1)
        SetBlackAndWhite(reduced);
    TakeOver(reduced);
    return true;
}
