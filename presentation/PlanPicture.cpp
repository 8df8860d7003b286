#include "presentation/PlanPicture.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/FileQuestion.h"
#include "presentation/DibImage.h"

namespace
{
// The image (4 bytes a pixel), the renderer's depth buffer (4), the 24-bit copy a file is
// written from (3) and what the writers hold while they encode: about 16 bytes a pixel.
constexpr std::uint64_t kBytesPerPixel = 16;
}  // namespace

bool PictureFitsInMemory(int width, int height, std::uint64_t availableBytes)
{
    if (width <= 0 || height <= 0)
        return false;
    if (availableBytes == 0)
        return true;
    const std::uint64_t needed = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * kBytesPerPixel;
    // Half of what is free, so the rest of the program and the system keep room.
    return needed <= availableBytes / 2;
}

std::uint64_t AvailableMemoryBytes()
{
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::unique_ptr<CPlanScene> MakePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width,
                                            int height, COLORREF background)
{
    // A picture too big for the memory would not fail cleanly: the system ends the program when
    // it touches pages it promised but cannot give.
    if (!PictureFitsInMemory(width, height, AvailableMemoryBytes()))
        return nullptr;
    auto picture = std::make_unique<CPlanScene>(view);
    if (!picture->Create(width, height))
        return nullptr;
    picture->SetViewport(CRect{0, 0, width, height});
    picture->SetClearColor(GetRed(background), GetGreen(background), GetBlue(background), 255);
    if (!picture->MakeCurrent())
        return nullptr;
    picture->BeginScene();
    DrawPlanByState(*picture, state);
    picture->EndScene();
    picture->ReleaseCurrent();
    return picture;
}

int PictureFormatOfPath(const std::string& path)
{
    std::string extension = FileExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == "PNG")
        return IMAGE_FORMAT_PNG;
    if (extension == "BMP")
        return IMAGE_FORMAT_BMP;
    if (extension == "JPG" || extension == "JPEG")
        return IMAGE_FORMAT_JPEG;
    return -1;
}

bool SavePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width, int height,
                     COLORREF background, const std::string& path)
{
    const int format = PictureFormatOfPath(path);
    if (format < 0)
        return false;
    std::unique_ptr<CPlanScene> picture = MakePlanPicture(view, state, width, height, background);
    return picture && picture->SaveToFile(path, format);
}
