/*
 * Copies a 24-bit, bottom-up BGR picture pixel by pixel into a top-down RGB wx image.
 */
#include "presentation/ui/DibWxImage.h"

wxImage DibToWxImage(const CDibImage& dib)
{
    const int width = dib.GetWidth();
    const int height = dib.GetHeight();
    if (width <= 0 || height <= 0 || dib.GetBpp() != 24)
        return wxImage();
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y)
    {
        // Stored rows run bottom-up, blue, green, red.
        const std::uint8_t* row = dib.GetBits(height - 1 - y);
        for (int x = 0; x < width; ++x, out += 3)
        {
            out[0] = row[3 * x + 2];
            out[1] = row[3 * x + 1];
            out[2] = row[3 * x];
        }
    }
    return image;
}
