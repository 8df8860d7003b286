#include "presentation/DibImageWriters.h"
#include "presentation/LittleEndian.h"

bool CDibImageIco::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;
    if (GetBpp() > 8 || GetWidth() > 255 || GetHeight() > 255)
    {
        SetLastError("Can't save this image as icon");
        return false;
    }
    if (GetPaletteEntries() == 0)
        return false;

    const std::vector<std::uint8_t> dib = GetPackedDib();
    // The transparency mask: one bit a pixel, rows padded to 4 bytes, all zero (opaque).
    const std::uint32_t maskRowSize = (static_cast<std::uint32_t>(GetWidth()) + 31) / 32 * 4;
    const std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskRowSize) * GetHeight(), 0);
    const std::uint32_t dataSize = static_cast<std::uint32_t>(dib.size() + mask.size());

    std::vector<std::uint8_t> directory;
    AppendLe16(directory, 0);  // reserved
    AppendLe16(directory, 1);  // icon
    AppendLe16(directory, 1);  // one image
    directory.push_back(static_cast<std::uint8_t>(GetWidth()));
    directory.push_back(static_cast<std::uint8_t>(GetHeight()));
    directory.push_back(static_cast<std::uint8_t>(GetPaletteEntries() >= 256 ? 0 : GetPaletteEntries()));
    directory.push_back(0);  // reserved
    AppendLe16(directory, 1);  // planes
    AppendLe16(directory, static_cast<std::uint16_t>(GetBpp()));
    AppendLe32(directory, dataSize);
    AppendLe32(directory, 22);  // the image follows the directory

    // The image's header counts the colour rows and the mask rows together.
    BITMAPINFOHEADER header = GetHeader();
    header.biHeight = 2 * GetHeight();
    header.biSizeImage = GetHeader().biSizeImage + static_cast<std::uint32_t>(mask.size());
    std::vector<std::uint8_t> image = dib;
    header.WriteTo(image.data());

    return WriteAll(file, directory) && WriteAll(file, image) && WriteAll(file, mask);
}
