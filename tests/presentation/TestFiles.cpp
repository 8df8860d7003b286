/*
 * Helpers for the presentation tests: little-endian reads from byte vectors, shell commands run
 * through the POSIX shell, and decoders that read PNG, JPEG, GIF and TIFF files into a
 * CDecodedImage of byte rows from the top. They use libpng, libjpeg, giflib and libtiff. libpng
 * and libjpeg report fatal errors through handlers that longjmp back to the setjmp in the decoding
 * function, which then destroys the decoder and returns false. The file closes through FilePtr on
 * every return.
 */
#include "TestFiles.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

std::uint16_t Le16(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // bytes.at throws std::out_of_range past the end. The low byte comes first, so {0x34, 0x12}
    // gives 0x1234.
    return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(Le16(bytes, at)) | (static_cast<std::uint32_t>(Le16(bytes, at + 2)) << 16);
}

int RunQuietly(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    // std::system gives a wait status, and a command ended by a signal yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FirstOutputLine(const std::string& command)
{
    std::string line;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r"))
    {
        std::array<char, 512> buffer{};
        // Only one fgets call is made, so a line longer than 511 characters is cut. A command that
        // cannot start or prints nothing gives an empty string.
        if (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            line = buffer.data();
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

namespace
{
struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void PngError(png_structp png, png_const_charp)
{
    // libpng needs its error handler not to return; this jumps to the jmp_buf that DecodePng
    // passed as the error pointer.
    std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}

void PngWarning(png_structp, png_const_charp)
{
}

struct JpegError
{
    // manager must stay the first member, because JpegExit casts info->err, which points at it,
    // back to JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr)
{
}
}  // namespace

bool DecodePng(const std::string& path, CDecodedImage& image, int& colourType, int& bitDepth)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    std::jmp_buf jump;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &jump, PngError, PngWarning);
    png_infop info = png_create_info_struct(png);
    // Set after the structs exist, so an error from any libpng call below lands here.
    if (setjmp(jump) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Read before the transforms, so these are the file's own header values.
    colourType = png_get_color_type(png, info);
    bitDepth = png_get_bit_depth(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    // Palette, low-bit grey and transparency expand to 8-bit channels, and 16-bit ones shrink to
    // 8. png_read_update_info then makes png_get_channels report the result.
    png_set_expand(png);
    png_set_strip_16(png);
    png_read_update_info(png, info);
    image.channels = png_get_channels(png, info);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * image.channels);
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width * image.channels, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeJpeg(const std::string& path, CDecodedImage& image)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegExit;
    error.manager.output_message = JpegMessage;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.channels = info.output_components;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * image.channels);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = image.pixels.data() + static_cast<std::size_t>(info.output_scanline) * image.width * image.channels;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeGif(const std::string& path, CDecodedImage& image)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr)
        return false;
    // Only a single-frame GIF counts, and its pixels stay palette indices with no colour map
    // applied.
    const bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
    if (ok)
    {
        const SavedImage& frame = gif->SavedImages[0];
        image.width = frame.ImageDesc.Width;
        image.height = frame.ImageDesc.Height;
        image.channels = 1;
        image.pixels.assign(frame.RasterBits, frame.RasterBits + static_cast<std::size_t>(image.width) * image.height);
    }
    DGifCloseFile(gif, &error);
    return ok;
}

bool DecodeTiff(const std::string& path, CDecodedImage& image)
{
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr)
        return false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    // ORIENTATION_TOPLEFT gives rows from the top, as CDecodedImage expects.
    const bool ok = TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) == 1;
    TIFFClose(tiff);
    if (!ok)
        return false;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.channels = 4;
    image.pixels.clear();
    // Each packed value becomes four bytes in R, G, B, A order.
    for (std::uint32_t value : raster)
    {
        image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetR(value)));
        image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetG(value)));
        image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetB(value)));
        image.pixels.push_back(static_cast<std::uint8_t>(TIFFGetA(value)));
    }
    return true;
}
