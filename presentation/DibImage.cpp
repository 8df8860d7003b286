/*
 * Keeps a bitmap as one shared Buffers block (a 40-byte header, the palette and the bottom-up
 * pixel rows) with separate alpha and selection vectors. m_header is the working copy of the
 * header, and it is written over the block's first 40 bytes by Create, SetResolution and TakeOver.
 * Create, directly or through the sizing constructor, must run before pixels can be reached, and
 * the accessors give null, 0 or false without an image. Encode passes the image to one writer per
 * format and keeps the writer's error text. Writers see the image through the ShareTag
 * constructor, which shares the same buffers.
 */
#include "presentation/DibImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

#include "presentation/DibImageWriters.h"
#include "presentation/LittleEndian.h"

namespace
{
// Dots per inch times inches per metre, rounded half up. For example, 96 dpi gives 3779.53, which
// becomes 3780.
int PelsPerMeter(int dotsPerInch)
{
    return static_cast<int>(std::floor(dotsPerInch * 39.37007874015748 + 0.5));
}

// Runs one writer on the image's buffers and keeps its error text.
template <typename Writer>
bool RunWriter(CDibImage& image, std::FILE* file, std::string& error)
{
    // The writer is built over this image, so it sees the current header, settings and buffers.
    // Its error text is carried back only when it fails.
    Writer writer(image);
    const bool ok = writer.Write(file);
    if (!ok)
        error = writer.GetLastError();
    return ok;
}
}  // namespace

// The fields go at fixed offsets that end at byte 40 (kSize). The signed fields are cast to
// uint32, which keeps their two's-complement bits.
void BITMAPINFOHEADER::WriteTo(std::uint8_t* out) const
{
    PutLe32(out + 0, biSize);
    PutLe32(out + 4, static_cast<std::uint32_t>(biWidth));
    PutLe32(out + 8, static_cast<std::uint32_t>(biHeight));
    PutLe16(out + 12, biPlanes);
    PutLe16(out + 14, biBitCount);
    PutLe32(out + 16, biCompression);
    PutLe32(out + 20, biSizeImage);
    PutLe32(out + 24, static_cast<std::uint32_t>(biXPelsPerMeter));
    PutLe32(out + 28, static_cast<std::uint32_t>(biYPelsPerMeter));
    PutLe32(out + 32, biClrUsed);
    PutLe32(out + 36, biClrImportant);
}

CDibImage::CDibImage(int format)
{
    Reset();
    m_format = format;
}

CDibImage::CDibImage(int width, int height, int bits, int format)
{
    Reset();
    Create(width, height, bits, format);
}

// This constructor does not Reset. Every setting comes from the source, and the buffers are shared
// through the shared_ptr, so the pixels live until the last image holding them lets go.
CDibImage::CDibImage(const CDibImage& source, ShareTag)
{
    CopySettings(source);
    m_buffers = source.m_buffers;
}

CDibImage::~CDibImage()
{
    Destroy();
}

void CDibImage::Destroy()
{
    // Only this image's hold on the block is dropped, and the header fields stay. IsValid,
    // GetWidth and GetHeight then report no image.
    m_buffers.reset();
}

void CDibImage::Reset()
{
    m_buffers.reset();
    m_header = BITMAPINFOHEADER{};
    m_rowSize = 0;
    m_format = IMAGE_FORMAT_BMP;
    m_colourType = 0;
    m_lastError.clear();
    m_progress = 0;
    m_stop = false;
    m_transparentIndex = -1;
    m_transparentColour = RGBQUAD{};
    m_quality = 75;
    m_frameDelay = 0;
    m_selectionRect = CRect{};
    m_alphaMax = 255;
    m_paletteAlpha = 0;
    // m_buffers is already empty here, so SetResolution only sets the header's pixels-per-metre
    // fields.
    SetResolution(72, 72);
}

void CDibImage::CopySettings(const CDibImage& source)
{
    m_header = source.m_header;
    m_rowSize = source.m_rowSize;
    m_format = source.m_format;
    m_colourType = source.m_colourType;
    m_lastError = source.m_lastError;
    m_progress = source.m_progress;
    m_stop = source.m_stop;
    m_transparentIndex = source.m_transparentIndex;
    m_transparentColour = source.m_transparentColour;
    m_quality = source.m_quality;
    m_frameDelay = source.m_frameDelay;
    m_xDpi = source.m_xDpi;
    m_yDpi = source.m_yDpi;
    m_selectionRect = source.m_selectionRect;
    m_alphaMax = source.m_alphaMax;
    m_paletteAlpha = source.m_paletteAlpha;
}

std::uint8_t* CDibImage::Create(int width, int height, int bits, int format)
{
    // The old picture is released first, so a Create that fails leaves the image empty.
    Destroy();
    if (width <= 0 || height <= 0)
        return nullptr;

    // Requested depths round up to a supported one. For example, 2 becomes 4, 16 or 32 becomes 24,
    // and 0 or less becomes 1.
    const int depth = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
    const std::uint32_t entries = depth == 24 ? 0 : 1u << depth;
    // Rows are padded to whole 32-bit words. A 10-pixel row is (240 + 31) / 32 * 4 = 32 bytes at
    // 24 bits, and 4 bytes at 1 bit.
    const std::uint64_t rowSize = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    const std::uint64_t imageSize = rowSize * static_cast<std::uint64_t>(height);
    // The header holds the image size in 32 bits.
    if (imageSize > std::numeric_limits<std::uint32_t>::max())
        return nullptr;

    std::shared_ptr<Buffers> buffers;
    try
    {
        buffers = std::make_shared<Buffers>();
        // This is a single zeroed block of header, palette (4 bytes an entry) and rows. Any
        // exception, such as bad_alloc from ZeroedAllocator, returns null before the header fields
        // change.
        buffers->dib.resize(BITMAPINFOHEADER::kSize + entries * 4 + imageSize);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }

    m_header.biSize = BITMAPINFOHEADER::kSize;
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biPlanes = 1;
    m_header.biBitCount = static_cast<std::uint16_t>(depth);
    m_header.biCompression = 0;
    m_header.biSizeImage = static_cast<std::uint32_t>(imageSize);
    m_header.biClrUsed = entries;
    m_header.biClrImportant = 0;
    m_rowSize = static_cast<std::uint32_t>(rowSize);
    m_colourType = depth == 24 ? 2 : 1;
    m_format = format;
    m_selectionRect = CRect{};
    m_buffers = std::move(buffers);
    // The header's pixels-per-metre fields still hold the last SetResolution values, so the
    // resolution survives a new Create.
    m_header.WriteTo(m_buffers->dib.data());
    return GetBits(0);
}

std::size_t CDibImage::PixelOffset() const
{
    // An 8-bit image, for example, has its rows start at 40 + 256 * 4 = 1064.
    return BITMAPINFOHEADER::kSize + static_cast<std::size_t>(m_header.biClrUsed) * 4;
}

std::uint8_t* CDibImage::GetBits(int row)
{
    if (!IsValid() || row < 0 || row >= m_header.biHeight)
        return nullptr;
    // Row 0 is the bottom row as stored. Consecutive rows are m_rowSize bytes apart, padding
    // included.
    return m_buffers->dib.data() + PixelOffset() + static_cast<std::size_t>(row) * m_rowSize;
}

const std::uint8_t* CDibImage::GetBits(int row) const
{
    return const_cast<CDibImage*>(this)->GetBits(row);
}

std::uint8_t* CDibImage::GetPalette()
{
    if (!IsValid() || m_header.biClrUsed == 0)
        return nullptr;
    // The palette follows the header directly. A 24-bit image has biClrUsed 0 and so no palette.
    return m_buffers->dib.data() + BITMAPINFOHEADER::kSize;
}

const std::uint8_t* CDibImage::GetPalette() const
{
    return const_cast<CDibImage*>(this)->GetPalette();
}

bool CDibImage::SaveFile(const std::string& path, int format)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // The file is closed even when the writer fails, and what was written stays on disk.
    bool ok = Encode(file, format);
    // The last buffered bytes reach the disk only here.
    if (std::fclose(file) != 0)
        ok = false;
    return ok;
}

bool CDibImage::Encode(std::FILE* file, int format)
{
    std::string error;
    bool ok = false;
    switch (format)
    {
    // Without an image no writer runs and false is returned. The last error is then left as it
    // was, while an unknown format sets its own text.
    case IMAGE_FORMAT_BMP: ok = IsValid() && RunWriter<CDibImageBmp>(*this, file, error); break;
    case IMAGE_FORMAT_GIF: ok = IsValid() && RunWriter<CDibImageGif>(*this, file, error); break;
    case IMAGE_FORMAT_JPEG: ok = IsValid() && RunWriter<CDibImageJpg>(*this, file, error); break;
    case IMAGE_FORMAT_PNG: ok = IsValid() && RunWriter<CDibImagePng>(*this, file, error); break;
    case IMAGE_FORMAT_ICO: ok = IsValid() && RunWriter<CDibImageIco>(*this, file, error); break;
    case IMAGE_FORMAT_TIFF: ok = IsValid() && RunWriter<CDibImageTif>(*this, file, error); break;
    case IMAGE_FORMAT_TGA: ok = IsValid() && RunWriter<CDibImageTga>(*this, file, error); break;
    default: SetLastError("Unsupported operation for this format"); return false;
    }
    // A failing writer's text replaces the last error, cut to 255 characters by SetLastError.
    if (!error.empty())
        SetLastError(error);
    return ok;
}

std::vector<std::uint8_t> CDibImage::GetPackedDib() const
{
    if (!IsValid())
        return {};
    std::vector<std::uint8_t> block(m_buffers->dib.begin(), m_buffers->dib.end());
    // The copy's first 40 bytes are written again from m_header, so the block carries the header
    // as it stands now.
    m_header.WriteTo(block.data());
    return block;
}

void CDibImage::SetJpegQuality(int quality)
{
    // For example, 120 is held at 100 and -5 at 0.
    m_quality = std::clamp(quality, 0, 100);
}

void CDibImage::SetResolution(int xDpi, int yDpi)
{
    m_xDpi = xDpi;
    m_yDpi = yDpi;
    m_header.biXPelsPerMeter = PelsPerMeter(xDpi);
    m_header.biYPelsPerMeter = PelsPerMeter(yDpi);
    // Without an image the values stay only in m_header, and they reach a block when Create writes
    // the header.
    if (IsValid())
        m_header.WriteTo(m_buffers->dib.data());
}

void CDibImage::CreateAlpha(std::uint8_t value)
{
    if (!IsValid())
        return;
    // The layer is one byte a pixel, width * height with no row padding, all set to value, and it
    // replaces any existing layer. Paletted images keep colour type 1.
    m_buffers->alpha.assign(static_cast<std::size_t>(GetWidth()) * GetHeight(), value);
    if (m_colourType == 2)
        m_colourType = 4;
}

void CDibImage::DropAlpha()
{
    if (m_buffers != nullptr)
        m_buffers->alpha.clear();
    if (m_colourType == 4)
        m_colourType = 2;
}

std::uint8_t CDibImage::GetAlpha(int x, int y) const
{
    if (!Contains(x, y))
        return 0;
    // Outside the image the alpha reads 0. Inside an image without a layer, every pixel reads as
    // 255.
    if (!HasAlpha())
        return 255;
    // Rows are unpadded and y counts from the bottom row, as in the pixel rows.
    return m_buffers->alpha[static_cast<std::size_t>(y) * GetWidth() + x];
}

void CDibImage::SetAlpha(int x, int y, std::uint8_t value)
{
    if (Contains(x, y) && HasAlpha())
        m_buffers->alpha[static_cast<std::size_t>(y) * GetWidth() + x] = value;
}

bool CDibImage::CopyAlpha(const CDibImage& from)
{
    if (!IsValid() || !from.HasAlpha() || from.GetWidth() != GetWidth() || from.GetHeight() != GetHeight())
        return false;
    // The layer goes into the shared Buffers, so images sharing this one's buffers see it as well.
    m_buffers->alpha = from.m_buffers->alpha;
    if (m_colourType == 2)
        m_colourType = 4;
    return true;
}

void CDibImage::DropSelection()
{
    if (m_buffers != nullptr)
        m_buffers->selection.clear();
    m_selectionRect = CRect{};
}

bool CDibImage::CopySelection(const CDibImage& from)
{
    if (!IsValid() || !from.HasSelection() || from.GetWidth() != GetWidth() || from.GetHeight() != GetHeight())
        return false;
    m_buffers->selection = from.m_buffers->selection;
    // The rectangle is copied with the layer so the two keep matching.
    m_selectionRect = from.m_selectionRect;
    return true;
}

void CDibImage::TakeOver(CDibImage& other)
{
    // Taking over itself would otherwise move its own buffers away and then reset them.
    if (&other == this)
        return;
    m_buffers = std::move(other.m_buffers);
    // The other image is left with no buffers, so IsValid is false for it even though its header
    // fields remain.
    other.m_buffers.reset();
    // Only the picture's own state is taken. Format, quality, transparency and other settings stay
    // this image's.
    m_header = other.m_header;
    m_rowSize = other.m_rowSize;
    m_colourType = other.m_colourType;
    m_selectionRect = other.m_selectionRect;
    // The resolution is this image's own.
    SetResolution(m_xDpi, m_yDpi);
}
