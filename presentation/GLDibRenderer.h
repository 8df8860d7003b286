#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "presentation/DibImage.h"
#include "presentation/GLRenderer.h"
#include "presentation/Rect.h"

// The renderer every picture uses: an offscreen image of its own with a rendering context that
// draws into it. The finished image is read as a 24-bit picture (bottom-up rows of blue, green,
// red, each padded to 4 bytes), saved to a file or handed over as a packed bitmap.
//
// Drawing order: SetViewport and SetClearColor as needed, MakeCurrent, BeginScene, the
// drawing, EndScene, ReleaseCurrent; only then read the image.
class CGLDibRenderer : public CGLRenderer
{
public:
    CGLDibRenderer() = default;
    // Camera, viewport and clear colour only: the copy has no image until its own Create.
    CGLDibRenderer(const CGLDibRenderer& other) : CGLRenderer(other) {}
    ~CGLDibRenderer() override;

    // A new zeroed image of the size and a context on it; the viewport becomes the whole image.
    // FALSE, with no image, when a side is not positive or beyond the renderer's limit or the
    // memory cannot be had.
    bool Create(int width, int height);
    // Destroy, then Create; TRUE whatever Create gave (the renderer then has no image).
    bool Resize(int width, int height);
    // Releases the image and its context; TRUE.
    bool Destroy() override;
    void BeginScene() override {}
    void EndScene() override {}

    bool HasImage() const { return m_pixels != nullptr; }
    int GetImageWidth() const { return m_bitmapInfo.biWidth; }
    int GetImageHeight() const { return m_bitmapInfo.biHeight; }
    // The 24-bit header of the image (zero without an image).
    const BITMAPINFOHEADER& GetBitmapInfo() const { return m_bitmapInfo; }

    // The image as a 24-bit picture; FALSE without an image or memory for the copy.
    bool GetImage(CDibImage& image) const;
    // Copies the image into the rows of a 24-bit picture of the same width, its bottom row into
    // row firstRow, as far as the picture reaches; FALSE without an image or such a picture.
    bool CopyRowsInto(CDibImage& picture, int firstRow) const;
    // Whether the renderer draws a viewport of the size (also one larger than its image).
    static bool IsDrawableSize(int width, int height);
    // The packed bitmap (header, then the rows) for the clipboard; empty without an image.
    std::vector<std::uint8_t> GetPackedDib() const;
    // Saves the pixels inside the rectangle (rows counted from the top of the image), clipped
    // to the image; FALSE when nothing is left or the file is not written.
    bool SaveRegion(const std::string& path, const CRect& region, int format);
    // Saves the image: GIF reduced to 8 bits with error diffusion, JPEG and TIFF at quality 75.
    bool SaveToFile(const std::string& path, int format);

private:
    struct FreeDeleter
    {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    BITMAPINFOHEADER m_bitmapInfo{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::unique_ptr<std::uint8_t, FreeDeleter> m_pixels;  // BGRA, rows bottom-up
};
