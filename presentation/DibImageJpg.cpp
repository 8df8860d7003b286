/*
 * Saves a 24-bit or grey-palette image as JPEG through libjpeg. Write chooses grey or colour,
 * sizes the single-row buffer in RowSource and hands a JpegJob to RunJpeg. RunJpeg drives the
 * compressor and calls FillRow for each scanline, top row first. A libjpeg error longjmps back
 * into RunJpeg, which destroys the compressor and returns false.
 */
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "presentation/DibImageWriters.h"

namespace
{
// libjpeg's error manager with a way back: its own error exit would end the program.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info)
{
    // The cast holds because manager is JpegError's first member, so info->err points at the whole
    // struct and its jump buffer.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Installed as output_message so libjpeg warnings print nothing.
void OnJpegMessage(j_common_ptr)
{
}

struct JpegJob
{
    int width = 0;
    int height = 0;
    int components = 3;
    int quality = 75;
    // Fills row r (0 = top) into the buffer and returns it.
    JSAMPROW (*fillRow)(void* context, int r) = nullptr;
    void* context = nullptr;
};

// The frame that holds the jump buffer keeps no object with a destructor.
bool RunJpeg(std::FILE* file, const JpegJob& job)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = OnJpegMessage;
    // setjmp gives 0 on the first pass; nonzero means OnJpegError jumped here.
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(job.width);
    info.image_height = static_cast<JDIMENSION>(job.height);
    info.input_components = job.components;
    // One component means grey; any other count is taken as RGB.
    info.in_color_space = job.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after it; the quality then replaces
    // the default tables, TRUE forcing baseline-compatible values.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = job.fillRow(job.context, static_cast<int>(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

struct RowSource
{
    CDibImage* image = nullptr;
    std::vector<JSAMPLE> buffer;
    bool grey = false;
};

JSAMPROW FillRow(void* context, int r)
{
    RowSource& source = *static_cast<RowSource*>(context);
    CDibImage& image = *source.image;
    // JPEG rows go top down and stored rows bottom up: with height 100, r = 0 reads stored row 99.
    const int y = image.GetHeight() - 1 - r;
    for (int x = 0; x < image.GetWidth(); ++x)
    {
        if (source.grey)
        {
            // One byte a pixel whatever the depth: the grey of its palette entry.
            source.buffer[x] = image.GetPaletteColour(image.GetPixelIndex(x, y)).rgbRed;
            continue;
        }
        const std::uint8_t* pixel = image.GetBits(y) + 3 * x;
        // Stored 24-bit pixels are blue, green, red; libjpeg wants red first.
        source.buffer[3 * x + 0] = pixel[2];
        source.buffer[3 * x + 1] = pixel[1];
        source.buffer[3 * x + 2] = pixel[0];
    }
    return source.buffer.data();
}
}  // namespace

bool CDibImageJpg::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;
    // Every paletted depth is written as one-channel grey.
    const bool grey = GetBpp() <= 8;
    if (grey && !HasGreyPalette())
    {
        SetLastError("JPEG can save only RGB or GreyScale images");
        return false;
    }
    RowSource rows;
    rows.image = this;
    rows.grey = grey;
    // One byte per pixel for grey, three for RGB; FillRow fills exactly one row of this.
    rows.buffer.resize(static_cast<std::size_t>(GetWidth()) * (grey ? 1 : 3));

    JpegJob job;
    job.width = GetWidth();
    job.height = GetHeight();
    job.components = grey ? 1 : 3;
    job.quality = GetJpegQuality();
    job.fillRow = FillRow;
    job.context = &rows;
    return RunJpeg(file, job);
}
