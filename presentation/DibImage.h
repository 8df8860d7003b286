#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "presentation/Colour.h"
#include "presentation/Rect.h"

// Picture file formats, by code.
enum ImageFormat : int
{
    IMAGE_FORMAT_BMP = 0,
    IMAGE_FORMAT_GIF = 1,
    IMAGE_FORMAT_JPEG = 2,
    IMAGE_FORMAT_PNG = 3,
    IMAGE_FORMAT_ICO = 4,
    IMAGE_FORMAT_TIFF = 5,
    IMAGE_FORMAT_TGA = 6,
};

// One palette entry as a DIB stores it.
struct RGBQUAD
{
    bool operator==(const RGBQUAD&) const = default;

    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};

// The 40-byte header in front of a device-independent bitmap.
struct BITMAPINFOHEADER
{
    static constexpr std::size_t kSize = 40;

    // The 40 bytes, little-endian, into out.
    void WriteTo(std::uint8_t* out) const;

    std::uint32_t biSize = kSize;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;  // positive: rows stored bottom-up
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;  // BI_RGB
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

// An in-memory device-independent bitmap of 1, 4, 8 or 24 bits per pixel with its palette,
// optional alpha and selection layers, and the settings the file writers need. Rows are stored
// bottom-up, each padded to a multiple of 4 bytes; pixel coordinates (x, y) count y from the
// bottom row, as stored. True-colour pixels are blue, green, red.
class CDibImage
{
public:
    explicit CDibImage(int format = IMAGE_FORMAT_BMP);
    CDibImage(int width, int height, int bits, int format);
    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;
    virtual ~CDibImage();

    // Frees the pixels and layers; a sharing image only lets go of them.
    void Destroy();
    // A new zeroed image: bits become 1, 4, 8 or 24 (palette of 2, 16, 256 or no entries). The
    // pixel rows, or null when the size is not positive or the memory cannot be had.
    std::uint8_t* Create(int width, int height, int bits, int format);
    bool IsValid() const { return m_buffers != nullptr && !m_buffers->dib.empty(); }

    int GetWidth() const { return IsValid() ? m_header.biWidth : 0; }
    int GetHeight() const { return IsValid() ? m_header.biHeight : 0; }
    int GetBpp() const { return m_header.biBitCount; }
    std::uint32_t GetRowSize() const { return m_rowSize; }
    int GetPaletteEntries() const { return static_cast<int>(m_header.biClrUsed); }
    int GetFormat() const { return m_format; }
    // 1 paletted, 2 true colour, 4 true colour with alpha.
    int GetColourType() const { return m_colourType; }
    const BITMAPINFOHEADER& GetHeader() const { return m_header; }

    // Start of a stored row (0 = bottom row); null without an image or outside it.
    std::uint8_t* GetBits(int row = 0);
    const std::uint8_t* GetBits(int row = 0) const;

    // Writes the picture to a file; FALSE when the file cannot be opened, the writer fails or
    // the file cannot be closed. A file that fails half-way stays as far as it was written.
    bool SaveFile(const std::string& path, int format);
    // Writes the picture to an open file with the format's writer.
    bool Encode(std::FILE* file, int format);
    // Header, palette and pixels in one block, as the clipboard takes a bitmap; empty without
    // an image.
    std::vector<std::uint8_t> GetPackedDib() const;

    const std::string& GetLastError() const { return m_lastError; }

    void SetJpegQuality(int quality);
    int GetJpegQuality() const { return m_quality; }
    // Dots per inch; the header's pixels per metre follow (72 gives 2835).
    void SetResolution(int xDpi, int yDpi);
    int GetXDpi() const { return m_xDpi; }
    int GetYDpi() const { return m_yDpi; }
    void SetTransparentIndex(int index) { m_transparentIndex = index; }
    int GetTransparentIndex() const { return m_transparentIndex; }
    void SetTransparentColour(RGBQUAD colour) { m_transparentColour = colour; }
    RGBQUAD GetTransparentColour() const { return m_transparentColour; }
    void SetFrameDelay(int delay) { m_frameDelay = delay; }
    int GetFrameDelay() const { return m_frameDelay; }
    void SetAlphaMax(std::uint8_t value) { m_alphaMax = value; }
    std::uint8_t GetAlphaMax() const { return m_alphaMax; }
    void SetPaletteAlpha(bool on) { m_paletteAlpha = on ? 1 : 0; }
    bool GetPaletteAlpha() const { return m_paletteAlpha != 0; }

    // Palette entries; indices outside the palette read as zero and are not written.
    RGBQUAD GetPaletteColour(int index) const;
    void SetPaletteColour(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                          std::uint8_t alpha = 0);
    void SetPaletteColour(int index, RGBQUAD colour);
    void SetPalette(const RGBQUAD* entries, int count);
    // The entry nearest the colour (least sum of squared differences); the first exact match.
    std::uint8_t ClosestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
    // Whether every entry i is (i, i, i).
    bool HasGreyPalette() const;
    // Swaps two entries and every pixel that uses either.
    void ExchangePaletteEntries(int a, int b);
    // The fixed 16- or 256-colour palette; nothing for other depths.
    void LoadStandardPalette();

    // Pixel access. Outside the image: the transparent index, or for true colour the
    // transparent colour; writes are ignored.
    std::uint8_t GetPixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, std::uint8_t index);
    RGBQUAD GetPixelColour(int x, int y) const;
    void SetPixelColour(int x, int y, COLORREF colour);

    // The alpha layer: one byte a pixel, stored like the rows.
    bool HasAlpha() const { return m_buffers != nullptr && !m_buffers->alpha.empty(); }
    void CreateAlpha(std::uint8_t value);
    void DropAlpha();
    std::uint8_t GetAlpha(int x, int y) const;
    void SetAlpha(int x, int y, std::uint8_t value);
    // Copies the other image's alpha layer when both have the same width and height.
    bool CopyAlpha(const CDibImage& from);

    // The selection layer: one byte a pixel.
    bool HasSelection() const { return m_buffers != nullptr && !m_buffers->selection.empty(); }
    void DropSelection();
    bool CopySelection(const CDibImage& from);

    // Takes the other image's pixels, layers and header; the other is left empty.
    void TakeOver(CDibImage& other);

    // Reduces the depth to 1, 4 or 8 bits, mapping every pixel to the closest entry of the
    // given palette (or the standard one), with error diffusion when dither is set. FALSE
    // without an image or when bits exceed the current depth.
    bool ReduceBitDepth(int bits, bool dither, const RGBQUAD* palette);
    int GetProgress() const { return m_progress; }
    void Stop() { m_stop = true; }

protected:
    // A writer's view of an image: the same header, settings and buffers, freeing nothing.
    struct ShareTag
    {
    };
    CDibImage(const CDibImage& source, ShareTag);

    void SetLastError(const std::string& text) { m_lastError = text.substr(0, 255); }
    std::uint8_t* GetPalette();
    const std::uint8_t* GetPalette() const;
    bool Contains(int x, int y) const { return IsValid() && x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight(); }

private:
    // Bytes taken zeroed from the system and left as they come: the pages of a large picture are
    // first touched when its rows are drawn, not all at once when it is made.
    template <typename T>
    struct ZeroedAllocator
    {
        using value_type = T;
        ZeroedAllocator() = default;
        template <typename U>
        ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
        {
        }
        T* allocate(std::size_t count)
        {
            // calloc takes a large block fresh from the system, whose pages are zero until written.
            void* block = std::calloc(count, sizeof(T));
            if (block == nullptr)
                throw std::bad_alloc();
            return static_cast<T*>(block);
        }
        void deallocate(T* block, std::size_t) noexcept { std::free(block); }
        template <typename U>
        void construct(U* place) noexcept
        {
            static_cast<void>(place);
        }
        template <typename U, typename... Args>
        void construct(U* place, Args&&... args)
        {
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
        }
        template <typename U>
        bool operator==(const ZeroedAllocator<U>&) const noexcept
        {
            return true;
        }
        template <typename U>
        bool operator!=(const ZeroedAllocator<U>&) const noexcept
        {
            return false;
        }
    };

    struct Buffers
    {
        std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> dib;  // header, palette, pixel rows
        std::vector<std::uint8_t> selection;
        std::vector<std::uint8_t> alpha;
    };

    void Reset();
    void CopySettings(const CDibImage& source);
    std::size_t PixelOffset() const;

    std::shared_ptr<Buffers> m_buffers;
    BITMAPINFOHEADER m_header;
    std::uint32_t m_rowSize = 0;
    int m_format = IMAGE_FORMAT_BMP;
    int m_colourType = 0;
    std::string m_lastError;
    int m_progress = 0;
    bool m_stop = false;
    int m_transparentIndex = -1;
    RGBQUAD m_transparentColour;
    int m_quality = 75;
    int m_frameDelay = 0;
    int m_xDpi = 72;
    int m_yDpi = 72;
    CRect m_selectionRect;
    std::uint8_t m_alphaMax = 255;
    std::uint8_t m_paletteAlpha = 0;
};
