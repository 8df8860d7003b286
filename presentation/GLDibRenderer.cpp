/*
 * Draws offscreen into a BGRA buffer owned here and attached to an OSMesa context through the base
 * class, then reads it out as 24-bit pictures. Create sets up the buffer, the context and the
 * bitmap header together, and Destroy undoes all three, base first. GetImage and CopyRowsInto do
 * the reading, and GetPackedDib, SaveRegion and SaveToFile go through GetImage; each pixel loses
 * its alpha byte on the way.
 */
#include "presentation/GLDibRenderer.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>

namespace
{
// The largest side the software renderer draws.
int MaxSide(int which)
{
    // A query result of 0 or below gives a limit of 4096.
    GLint value = 0;
    OSMesaGetIntegerv(which, &value);
    return value > 0 ? value : 4096;
}
}  // namespace

CGLDibRenderer::~CGLDibRenderer()
{
    CGLDibRenderer::Destroy();
}

bool CGLDibRenderer::Create(int width, int height)
{
    // An earlier image and context go first, so a failed Create leaves no image behind.
    Destroy();
    if (!IsDrawableSize(width, height))
        return false;
    // Zeroed pages from calloc cost nothing until drawn on.
    auto* pixels = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(width) * height, 4));
    if (pixels == nullptr)
        return false;
    // BGRA with a 32-bit depth buffer, no stencil or accumulation buffer and no shared context.
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, 32, 0, 0, nullptr);
    if (context == nullptr)
    {
        // m_pixels does not hold the buffer yet, so it is freed here.
        std::free(pixels);
        return false;
    }
    m_pixels.reset(pixels);
    AttachContext(context, pixels, width, height);

    m_bitmapInfo = BITMAPINFOHEADER{};
    m_bitmapInfo.biWidth = width;
    m_bitmapInfo.biHeight = height;
    // The header describes the 24-bit picture that is read out, not the 4-byte pixels of the
    // buffer.
    m_bitmapInfo.biBitCount = 24;
    m_bitmapInfo.biXPelsPerMeter = 0;
    m_bitmapInfo.biYPelsPerMeter = 0;
    m_viewport = CRect{0, 0, width, height};
    return true;
}

bool CGLDibRenderer::IsDrawableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxSide(OSMESA_MAX_WIDTH) && height <= MaxSide(OSMESA_MAX_HEIGHT);
}

bool CGLDibRenderer::Resize(int width, int height)
{
    Destroy();
    Create(width, height);
    return true;
}

bool CGLDibRenderer::Destroy()
{
    // The context is released before the buffer it draws into is freed.
    CGLRenderer::Destroy();
    m_pixels.reset();
    m_bitmapInfo = BITMAPINFOHEADER{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return true;
}

bool CGLDibRenderer::GetImage(CDibImage& image) const
{
    if (!HasImage() || image.Create(GetImageWidth(), GetImageHeight(), 24, IMAGE_FORMAT_BMP) == nullptr)
        return false;
    return CopyRowsInto(image, 0);
}

bool CGLDibRenderer::CopyRowsInto(CDibImage& picture, int firstRow) const
{
    const int width = GetImageWidth();
    // A firstRow at or past the picture's height copies no rows but still returns TRUE.
    if (!HasImage() || picture.GetBpp() != 24 || picture.GetWidth() != width || firstRow < 0)
        return false;
    // A drawing still in progress is finished before it is read.
    if (IsCurrent())
        glFinish();
    // Example: an image of 100 rows, a picture of 150 rows and firstRow 80 give 70 rows.
    const int rows = std::min(GetImageHeight(), picture.GetHeight() - firstRow);
    const std::uint8_t* source = GetDrawBuffer();
    for (int y = 0; y < rows; ++y)
    {
        const std::uint8_t* in = source + static_cast<std::size_t>(y) * width * 4;
        std::uint8_t* out = picture.GetBits(firstRow + y);
        for (int x = 0; x < width; ++x)
        {
            out[3 * x + 0] = in[4 * x + 0];
            out[3 * x + 1] = in[4 * x + 1];
            out[3 * x + 2] = in[4 * x + 2];
        }
    }
    return true;
}

std::vector<std::uint8_t> CGLDibRenderer::GetPackedDib() const
{
    CDibImage image;
    if (!GetImage(image))
        return {};
    return image.GetPackedDib();
}

bool CGLDibRenderer::SaveRegion(const std::string& path, const CRect& region, int format)
{
    if (!HasImage())
        return false;
    const int width = GetImageWidth();
    const int height = GetImageHeight();
    // Example: region (-5, 0, 50, 200) on a 100 x 100 image clips to (0, 0, 50, 100).
    const CRect clipped{std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, width),
                        std::min(region.bottom, height)};
    if (clipped.IsEmpty())
        return false;

    CDibImage whole;
    CDibImage part;
    if (!GetImage(whole) || part.Create(clipped.Width(), clipped.Height(), 24, format) == nullptr)
        return false;
    for (int r = 0; r < clipped.Height(); ++r)
    {
        // The region counts rows from the top and the picture from the bottom: with height 100 and
        // clipped.top 10, r = 0 reads picture row 89 and writes the part's last row, so the part
        // stays bottom-up.
        const std::uint8_t* in = whole.GetBits(height - 1 - (clipped.top + r)) + 3 * clipped.left;
        std::copy(in, in + 3 * clipped.Width(), part.GetBits(clipped.Height() - 1 - r));
    }
    return part.SaveFile(path, format);
}

bool CGLDibRenderer::SaveToFile(const std::string& path, int format)
{
    CDibImage image;
    if (!GetImage(image))
        return false;
    // GetImage always gives 24 bits, so a GIF is always reduced here.
    if (format == IMAGE_FORMAT_GIF && image.GetBpp() > 8)
        image.ReduceBitDepth(8, true, nullptr);
    if (format == IMAGE_FORMAT_JPEG || format == IMAGE_FORMAT_TIFF)
        image.SetJpegQuality(75);
    return image.SaveFile(path, format);
}
