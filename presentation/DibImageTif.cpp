/*
 * Saves the image as a TIFF through libtiff, writing into a stdio FILE that the caller opened and
 * closes itself. The callbacks in the anonymous namespace route libtiff's reads, writes, seeks and
 * size queries onto that FILE, leave it open and keep libtiff's messages quiet. Write derives the
 * photometric interpretation and compression from the bit depth and palette. It then emits the
 * rows top to bottom, swapping the outer bytes of 24-bit pixels to RGB order, and flushes so that
 * a failed write of the directory also turns into false.
 */
#include <sys/stat.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "presentation/DibImageWriters.h"

namespace
{
// libtiff reaches the open file through these, so every write goes through the file's own
// buffer and its errors count.
std::FILE* FileOf(thandle_t handle)
{
    return static_cast<std::FILE*>(handle);
}

tmsize_t ReadProc(thandle_t handle, void* data, tmsize_t size)
{
    return static_cast<tmsize_t>(std::fread(data, 1, static_cast<std::size_t>(size), FileOf(handle)));
}

tmsize_t WriteProc(thandle_t handle, void* data, tmsize_t size)
{
    return static_cast<tmsize_t>(std::fwrite(data, 1, static_cast<std::size_t>(size), FileOf(handle)));
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    // fseeko and ftello take off_t, so offsets are not limited to a long; a failed seek reports -1
    // instead of a position.
    if (fseeko(FileOf(handle), static_cast<off_t>(offset), whence) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(ftello(FileOf(handle)));
}

int CloseProc(thandle_t)
{
    return 0;  // the caller closes the file
}

toff_t SizeProc(thandle_t handle)
{
    // Bytes still in the FILE's buffer are not yet in the file, so fstat would report a size that
    // is too small without this flush.
    std::fflush(FileOf(handle));
    struct stat status;
    if (fstat(fileno(FileOf(handle)), &status) != 0)
        return 0;
    return static_cast<toff_t>(status.st_size);
}

int MapProc(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff there is no memory mapping, so it reads through ReadProc instead.
    return 0;
}

void UnmapProc(thandle_t, void*, toff_t)
{
}

// Keeps libtiff's messages off the console; failures come back as results.
int Silent(TIFF*, void*, const char*, const char*, va_list)
{
    // A nonzero result tells libtiff the message has been handled, so it is neither printed nor
    // passed on.
    return 1;
}

struct TiffCloser
{
    // TIFFClose runs on every return path through unique_ptr; since CloseProc does nothing, this
    // frees libtiff's state but leaves the FILE open.
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

int Brightness(const RGBQUAD& c)
{
    // Weights sum to 100, so white scores 25500 and black 0; only the order of two scores matters.
    return c.rgbRed * 30 + c.rgbGreen * 59 + c.rgbBlue * 11;
}
}  // namespace

bool CDibImageTif::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;

    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        return false;
    // Set on the options before the open, so messages raised while opening are silenced too.
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("image", "w", file, ReadProc, WriteProc, SeekProc,
                                                             CloseProc, SizeProc, MapProc, UnmapProc, options));
    TIFFOpenOptionsFree(options);
    if (tiff == nullptr)
        return false;
    TIFF* t = tiff.get();

    const int bits = GetBpp();
    // Only 24 bits splits into three samples; 1, 4 or 8 bits stays one sample, so bits / samples
    // is 8 for 24 and the depth itself otherwise.
    const int samples = bits == 24 ? 3 : 1;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(GetWidth()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(GetHeight()));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(samples));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(bits / samples));

    std::vector<std::uint16_t> colourMap;
    if (bits == 1)
    {
        // With palette 0 white and palette 1 black, the scores are 25500 and 0, so index 0 is
        // declared white (MINISWHITE) and the bits need no inverting.
        const bool blackFirst = Brightness(GetPaletteColour(0)) < Brightness(GetPaletteColour(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, blackFirst ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE);
    }
    else if (bits <= 8 && HasGreyPalette())
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    else if (bits <= 8)
    {
        const int entries = GetPaletteEntries();
        colourMap.resize(3 * static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i)
        {
            const RGBQUAD c = GetPaletteColour(i);
            // A TIFF colour map holds 16-bit channels with all reds, then all greens, then all
            // blues; multiplying by 257 maps 0..255 onto 0..65535 exactly (255 becomes 65535).
            colourMap[i] = static_cast<std::uint16_t>(c.rgbRed * 257);
            colourMap[entries + i] = static_cast<std::uint16_t>(c.rgbGreen * 257);
            colourMap[2 * entries + i] = static_cast<std::uint16_t>(c.rgbBlue * 257);
        }
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(t, TIFFTAG_COLORMAP, colourMap.data(), colourMap.data() + entries, colourMap.data() + 2 * entries);
    }
    else
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);

    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // One row per strip by default; the JPEG case below overrides it.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1u);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(GetXDpi()));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(GetYDpi()));
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0u);
    switch (bits)
    {
    case 1: TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3); break;
    case 8: TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS); break;
    case 24:
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
        TIFFSetField(t, TIFFTAG_JPEGQUALITY, GetJpegQuality());
        // libtiff's JPEG codec encodes strips in whole blocks of rows, so 8-row strips replace the
        // single-row strips set above.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 8u);
        break;
    default: TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE); break;
    }

    // A copy, so the byte swap below leaves the image's own bits untouched.
    std::vector<std::uint8_t> row(GetRowSize());
    for (int r = 0; r < GetHeight(); ++r)
    {
        // TIFF row 0 is the top (ORIENTATION_TOPLEFT) and takes stored row height - 1; with 10
        // rows, r = 0 reads y = 9 and r = 9 reads y = 0.
        const int y = GetHeight() - 1 - r;
        const std::uint8_t* stored = GetBits(y);
        std::copy(stored, stored + row.size(), row.begin());
        if (bits == 24)
        {
            // Swaps bytes 0 and 2 of each pixel, turning the BGR order of the stored pixels into
            // the RGB order that PHOTOMETRIC_RGB expects.
            for (int x = 0; x < GetWidth(); ++x)
                std::swap(row[3 * x], row[3 * x + 2]);
        }
        if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(r), 0) < 0)
        {
            SetLastError("Error saving TIFF file");
            return false;
        }
    }
    // Closing alone would hide a failed write of the directory.
    if (TIFFFlush(t) != 1)
    {
        SetLastError("Error saving TIFF file");
        return false;
    }
    return true;
}
