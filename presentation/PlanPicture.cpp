#include "presentation/PlanPicture.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/FileQuestion.h"
#include "presentation/DibImage.h"

namespace
{
// The 24-bit picture (3 bytes a pixel) and a share of the band and the writers' rows.
constexpr std::uint64_t kBytesPerPixel = 4;
// Pixels of one band: its image, the rasteriser's colour and depth buffers take 4 bytes each.
constexpr int kBandPixels = 1 << 21;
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

namespace
{
int BandRows(int width, int height, int bandRows)
{
    if (bandRows <= 0)
        bandRows = std::max(1, kBandPixels / width);
    return std::min(bandRows, height);
}
}  // namespace

int PictureBandCount(int width, int height, int bandRows)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int rows = BandRows(width, height, bandRows);
    return (height + rows - 1) / rows;
}

bool MakePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width, int height,
                     COLORREF background, CDibImage& image, int bandRows, const PictureProgress& progress)
{
    image.Destroy();
    // A picture too big for the memory would not fail cleanly: the system ends the program when
    // it touches pages it promised but cannot give.
    if (!CGLDibRenderer::IsDrawableSize(width, height) || !PictureFitsInMemory(width, height, AvailableMemoryBytes()))
        return false;
    const int bands = PictureBandCount(width, height, bandRows);
    bandRows = BandRows(width, height, bandRows);
    CPlanScene band(view);
    if (!band.Create(width, bandRows) || image.Create(width, height, 24, IMAGE_FORMAT_BMP) == nullptr)
    {
        image.Destroy();
        return false;
    }
    band.SetClearColor(GetRed(background), GetGreen(background), GetBlue(background), 255);
    // Rows count from the bottom, as GL and the image store them; each band's viewport is the
    // whole picture moved down by the rows below the band, so every band draws the same scene.
    for (int firstRow = 0; firstRow < height; firstRow += bandRows)
    {
        if (progress && !progress(firstRow / bandRows + 1, bands))
        {
            image.Destroy();
            return false;
        }
        band.SetViewport(CRect{0, -firstRow, width, height - firstRow});
        if (!band.MakeCurrent())
        {
            image.Destroy();
            return false;
        }
        band.BeginScene();
        DrawPlanByState(band, state);
        band.EndScene();
        band.ReleaseCurrent();
        band.CopyRowsInto(image, firstRow);
    }
    return true;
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

std::string PictureTempPath(const std::string& path)
{
    return path + ".tmp~";
}

namespace
{
// A file whose writes fail once the flag is set: each writer then gives up at its next block.
// The first error the system gave its writing is kept.
struct StoppableFile
{
    std::FILE* file;
    const std::atomic<bool>* stop;
    int error = 0;
};

void KeepError(StoppableFile& target)
{
    if (target.error == 0)
        target.error = errno;
}

ssize_t WriteUnlessStopped(void* cookie, const char* bytes, std::size_t size)
{
    auto* target = static_cast<StoppableFile*>(cookie);
    if (target->stop->load())
        return -1;
    const std::size_t written = std::fwrite(bytes, 1, size, target->file);
    if (written == 0 && size > 0)
    {
        KeepError(*target);
        return -1;
    }
    return static_cast<ssize_t>(written);
}

int CloseStoppable(void* cookie)
{
    auto* target = static_cast<StoppableFile*>(cookie);
    if (std::fclose(target->file) == 0)
        return 0;
    KeepError(*target);
    return -1;
}

void SetError(int* error, int value)
{
    if (error != nullptr)
        *error = value;
}
}  // namespace

bool WritePictureTempFile(CDibImage& image, const std::string& path, const std::atomic<bool>& stop, int* error)
{
    SetError(error, 0);
    const int format = PictureFormatOfPath(path);
    if (format < 0)
        return false;
    const std::string temp = PictureTempPath(path);
    StoppableFile target{std::fopen(temp.c_str(), "wb"), &stop};
    if (target.file == nullptr)
    {
        SetError(error, errno);
        return false;
    }
    cookie_io_functions_t io{};
    io.write = WriteUnlessStopped;
    io.close = CloseStoppable;
    std::FILE* file = fopencookie(&target, "w", io);
    if (file == nullptr)
    {
        SetError(error, errno);
        std::fclose(target.file);
        std::remove(temp.c_str());
        return false;
    }
    // JPEG is written at the image's own quality, 75.
    bool written = image.Encode(file, format);
    // The last buffered bytes reach the disk only here.
    if (std::fclose(file) != 0)
        written = false;
    if (written && !stop.load())
        return true;
    if (!stop.load())
        SetError(error, target.error);
    std::remove(temp.c_str());
    return false;
}

bool ReplaceWithPictureTempFile(const std::string& path, int* error)
{
    SetError(error, 0);
    const std::string temp = PictureTempPath(path);
    if (std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    SetError(error, errno);
    std::remove(temp.c_str());
    return false;
}

bool WritePictureFile(CDibImage& image, const std::string& path)
{
    const std::atomic<bool> never{false};
    return WritePictureTempFile(image, path, never) && ReplaceWithPictureTempFile(path);
}

bool SavePlanPicture(const CPlanScene& view, const CPlanDrawState& state, int width, int height,
                     COLORREF background, const std::string& path, const PictureProgress& progress)
{
    if (PictureFormatOfPath(path) < 0)
        return false;
    CDibImage image;
    if (!MakePlanPicture(view, state, width, height, background, image, 0, progress))
        return false;
    return WritePictureFile(image, path);
}
