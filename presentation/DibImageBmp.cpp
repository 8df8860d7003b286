#include "presentation/DibImageWriters.h"
#include "presentation/LittleEndian.h"

bool CDibImageBmp::Write(std::FILE* file)
{
    if (file == nullptr || !IsValid())
        return false;
    const std::vector<std::uint8_t> dib = GetPackedDib();
    const std::uint32_t pixelOffset = 14 + static_cast<std::uint32_t>(dib.size()) - GetHeader().biSizeImage;

    std::vector<std::uint8_t> fileHeader;
    fileHeader.push_back('B');
    fileHeader.push_back('M');
    AppendLe32(fileHeader, 14 + static_cast<std::uint32_t>(dib.size()));
    AppendLe16(fileHeader, 0);
    AppendLe16(fileHeader, 0);
    AppendLe32(fileHeader, pixelOffset);
    return WriteAll(file, fileHeader) && WriteAll(file, dib);
}
