/*
 * Saves the image as PNG through libpng. Write picks one row form: palette indices as stored for 8
 * bits or fewer, RGBA when there is a transparent colour or alpha, and RGB otherwise. It fills a
 * PngJob and RowSource, and RunPng drives libpng, calling FillRow for each row top first. For
 * paletted images, the transparent entry is swapped to position 0 during the write and swapped
 * back after it. RunPng's result code becomes the error text.
 */
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "presentation/DibImageWriters.h"

namespace
{
// What libpng is to write, prepared before any libpng call: the frame that holds the jump
// buffer keeps no object with a destructor, since a libpng error leaves it by longjmp.
struct PngJob
{
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    const png_color* palette = nullptr;
    int paletteSize = 0;
    const png_byte* transparency = nullptr;
    int transparencySize = 0;
    // Fills row r (0 = top) into the buffer and returns it.
    png_bytep (*fillRow)(void* context, int r) = nullptr;
    void* context = nullptr;
};

void OnPngError(png_structp png, png_const_charp)
{
    // The error pointer given at creation is RunPng's jmp_buf; jumping there abandons the write.
    std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}

// Warnings are ignored.
void OnPngWarning(png_structp, png_const_charp)
{
}

// 0 written, 1 a structure could not be made, 2 info could not be made, 3 libpng failed.
int RunPng(std::FILE* file, const PngJob& job)
{
    std::jmp_buf jump;
    // &jump becomes the error pointer that OnPngError reads.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &jump, OnPngError, OnPngWarning);
    if (png == nullptr)
        return 1;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return 2;
    }
    // Set once both structures exist, so the error path can destroy both.
    if (setjmp(jump) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return 3;
    }
    png_init_io(png, file);
    // Without interlacing, rows can go to png_write_row one at a time, in order.
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), static_cast<png_uint_32>(job.height), job.bitDepth,
                 job.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.palette != nullptr)
        png_set_PLTE(png, info, job.palette, job.paletteSize);
    if (job.transparency != nullptr)
        png_set_tRNS(png, info, job.transparency, job.transparencySize, nullptr);
    png_write_info(png, info);
    for (int r = 0; r < job.height; ++r)
        png_write_row(png, job.fillRow(job.context, r));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return 0;
}

// Rows of the picture in the form libpng takes, top row first.
struct RowSource
{
    CDibImage* image = nullptr;
    std::vector<png_byte> buffer;
    int mode = 0;  // 0 RGB, 1 RGBA, 2 palette indices as stored
    bool keyed = false;  // pixels of the key colour are written fully transparent
    RGBQUAD key;
};

png_bytep FillRow(void* context, int r)
{
    RowSource& source = *static_cast<RowSource*>(context);
    CDibImage& image = *source.image;
    // Row r = 0 is the top, which is stored last.
    const int y = image.GetHeight() - 1 - r;
    const std::uint8_t* stored = image.GetBits(y);
    if (source.mode == 2)
    {
        // Copies the packed row as stored; buffer size is the packed length, e.g. width 10 at 4
        // bits gives 5 bytes, high bits leftmost as PNG expects.
        std::copy(stored, stored + source.buffer.size(), source.buffer.begin());
        return source.buffer.data();
    }
    const int channels = source.mode == 1 ? 4 : 3;
    for (int x = 0; x < image.GetWidth(); ++x)
    {
        png_byte* out = source.buffer.data() + channels * x;
        out[0] = stored[3 * x + 2];
        out[1] = stored[3 * x + 1];
        out[2] = stored[3 * x + 0];
        if (channels == 4)
        {
            const bool clear = source.keyed && stored[3 * x] == source.key.rgbBlue &&
                               stored[3 * x + 1] == source.key.rgbGreen && stored[3 * x + 2] == source.key.rgbRed;
            // Alpha scaled by GetAlphaMax / 255: alpha 200 with max 128 gives 100; key-coloured
            // pixels get 0.
            out[3] = static_cast<png_byte>((clear ? 0 : image.GetAlpha(x, y)) * image.GetAlphaMax() / 255);
        }
    }
    return source.buffer.data();
}
}  // namespace

bool CDibImagePng::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;

    PngJob job;
    job.width = GetWidth();
    job.height = GetHeight();
    RowSource rows;
    rows.image = this;
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;

    int movedIndex = 0;
    if (GetBpp() <= 8)
    {
        rows.mode = 2;
        // Rounds up to whole bytes: width 10 at 1 bit gives 2.
        rows.buffer.resize((static_cast<std::size_t>(GetWidth()) * GetBpp() + 7) / 8);
        job.colourType = PNG_COLOR_TYPE_PALETTE;
        job.bitDepth = GetBpp();
        if (GetTransparentIndex() >= 0 && GetTransparentIndex() < GetPaletteEntries())
        {
            // The transparent entry goes first in the file, so one tRNS entry says it all.
            movedIndex = GetTransparentIndex();
            // The swap moves every pixel too, so the picture is unchanged and a single tRNS value
            // 0 marks the transparent colour.
            ExchangePaletteEntries(0, movedIndex);
            transparency.push_back(0);
        }
        for (int i = 0; i < GetPaletteEntries(); ++i)
        {
            const RGBQUAD entry = GetPaletteColour(i);
            palette.push_back(png_color{entry.rgbRed, entry.rgbGreen, entry.rgbBlue});
        }
        if (GetPaletteAlpha())
        {
            // Per-entry alpha from the reserved bytes replaces the single-entry list; these bytes
            // were swapped along with the colours.
            transparency.clear();
            for (int i = 0; i < GetPaletteEntries(); ++i)
                transparency.push_back(GetPaletteColour(i).rgbReserved);
        }
        job.palette = palette.data();
        job.paletteSize = static_cast<int>(palette.size());
        if (!transparency.empty())
        {
            job.transparency = transparency.data();
            job.transparencySize = static_cast<int>(transparency.size());
        }
    }
    else if (GetTransparentIndex() >= 0 || HasAlpha())
    {
        // Keyed only with a transparent index; HasAlpha alone takes alpha from GetAlpha.
        rows.keyed = GetTransparentIndex() >= 0;
        rows.key = GetTransparentColour();
        rows.mode = 1;
        rows.buffer.resize(static_cast<std::size_t>(GetWidth()) * 4);
        job.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    }
    else
    {
        rows.mode = 0;
        rows.buffer.resize(static_cast<std::size_t>(GetWidth()) * 3);
        job.colourType = PNG_COLOR_TYPE_RGB;
    }
    job.fillRow = FillRow;
    job.context = &rows;

    const int result = RunPng(file, job);
    // The picture keeps its own palette order.
    ExchangePaletteEntries(0, movedIndex);
    switch (result)
    {
    case 0: return true;
    case 1: SetLastError("Failed to create PNG structure"); return false;
    case 2: SetLastError("Failed to initialize PNG info structure"); return false;
    default: SetLastError("Error saving PNG file"); return false;
    }
}
