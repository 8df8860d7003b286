/*
 * Copies the client-sized lower-left corner of the scene's bottom-up, four-bytes-a-pixel draw
 * buffer into an upright 24-bit wxImage for the window to paint.
 */
#include "presentation/ui/PlanViewScene.h"

#include <cstdint>

#include <wx/image.h>

wxBitmap CPlanViewScene::GetViewportPicture(int width, int height) const
{
    const std::uint8_t* pixels = GetDrawBuffer();
    const int imageWidth = GetImageWidth();
    if (!HasImage() || pixels == nullptr || width <= 0 || height <= 0 || width > imageWidth || height > GetImageHeight())
        return wxBitmap();
    // Copies only the rows the viewport covers: the image is screen-sized, the window often not.
    wxImage picture(width, height, false);
    unsigned char* rgb = picture.GetData();
    for (int row = 0; row < height; ++row)
    {
        // The rows are bottom-up, with the whole image width as stride: output row 0 reads buffer
        // row height - 1, so the top row of a 300-high viewport comes from buffer row 299.
        const std::uint8_t* source = pixels + static_cast<std::size_t>(height - 1 - row) * imageWidth * 4;
        unsigned char* target = rgb + static_cast<std::size_t>(row) * width * 3;
        for (int x = 0; x < width; ++x)
        {
            // The buffer holds blue, green and red, in that order, which are swapped into
            // wxImage's red, green, blue; the fourth byte is skipped.
            target[x * 3] = source[x * 4 + 2];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4];
        }
    }
    return wxBitmap(picture);
}
