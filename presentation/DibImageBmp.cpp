/*
 * Saves the image as a BMP file. It builds the 14-byte file header here, then writes the image's
 * own info header, its palette at 4 bytes an entry and its pixel bytes, all taken directly from
 * the image's storage.
 */
#include "presentation/DibImageWriters.h"
#include "presentation/LittleEndian.h"

bool CDibImageBmp::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;
    // Written straight from the image: a copy of a large picture would double its memory.
    std::vector<std::uint8_t> info(BITMAPINFOHEADER::kSize);
    GetHeader().WriteTo(info.data());
    const std::uint32_t paletteSize = static_cast<std::uint32_t>(GetPaletteEntries()) * 4;
    // Pixels start after the 14-byte file header, the info header and the palette; a 16-entry
    // palette alone adds 64 bytes.
    const std::uint32_t pixelOffset = 14 + BITMAPINFOHEADER::kSize + paletteSize;

    std::vector<std::uint8_t> fileHeader;
    fileHeader.push_back('B');
    fileHeader.push_back('M');
    // File size is the pixel offset plus biSizeImage, followed by two reserved zero words.
    AppendLe32(fileHeader, pixelOffset + GetHeader().biSizeImage);
    AppendLe16(fileHeader, 0);
    AppendLe16(fileHeader, 0);
    AppendLe32(fileHeader, pixelOffset);
    return WriteAll(file, fileHeader) && WriteAll(file, info) &&
           WriteAll(file, GetPalette(), paletteSize) &&
           WriteAll(file, GetBits(0), GetHeader().biSizeImage);
}
