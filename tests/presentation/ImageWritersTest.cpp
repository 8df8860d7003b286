/*
 * Checks each image-file writer of CDibImage by building small images in memory, saving them in
 * one format, and reading the result back. The read-back uses byte checks, decoding helpers and
 * command-line tools (file, pngcheck, djpeg). Writer cases form a table of WriterCase entries run
 * as one parameterised test: each entry builds its own image, and its check receives that same
 * image to compare palette entries and indices. Image rows count from the bottom (y = 0 is the
 * bottom row) while decoders return rows top-first, so checks flip the row. Further tests cover
 * refused formats, unwritable paths, a full device, creation limits, depth reduction, palette
 * swaps, resolution and PNG transparency.
 */
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "presentation/DibImage.h"

namespace
{
// 3 x 2, 24 bits. Top row red, green, blue; bottom row white, black, (10, 20, 30).
std::unique_ptr<CDibImage> MakeRgb3x2()
{
    // Row index 1 is the top row because rows count from the bottom; the BMP and TGA byte checks
    // rely on this layout.
    auto image = std::make_unique<CDibImage>(3, 2, 24, IMAGE_FORMAT_BMP);
    image->SetPixelColour(0, 1, MakeColour(255, 0, 0));
    image->SetPixelColour(1, 1, MakeColour(0, 255, 0));
    image->SetPixelColour(2, 1, MakeColour(0, 0, 255));
    image->SetPixelColour(0, 0, MakeColour(255, 255, 255));
    image->SetPixelColour(1, 0, MakeColour(0, 0, 0));
    image->SetPixelColour(2, 0, MakeColour(10, 20, 30));
    return image;
}

// A solid image, large enough for the lossy coders to keep its colour.
std::unique_ptr<CDibImage> MakeSolid(int width, int height, COLORREF colour)
{
    auto image = std::make_unique<CDibImage>(width, height, 24, IMAGE_FORMAT_BMP);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->SetPixelColour(x, y, colour);
    return image;
}

// A paletted image whose palette is the grey ramp (entry i is (i, i, i)); pixel index = x mod
// the entry count.
std::unique_ptr<CDibImage> MakeGreyRamp(int bits, int width, int height)
{
    auto image = std::make_unique<CDibImage>(width, height, bits, IMAGE_FORMAT_BMP);
    // Column x gets index x mod the entry count. With 256 entries and width 256, column x is grey
    // x, which the JPEG and TIFF checks read back.
    for (int i = 0; i < image->GetPaletteEntries(); ++i)
        image->SetPaletteColour(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->SetPixelIndex(x, y, static_cast<std::uint8_t>(x % image->GetPaletteEntries()));
    return image;
}

// The standard palette with random indices; seed fixed.
std::unique_ptr<CDibImage> MakeRandomPaletted(int bits, int width, int height, unsigned seed)
{
    auto image = std::make_unique<CDibImage>(width, height, bits, IMAGE_FORMAT_BMP);
    image->LoadStandardPalette();
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->SetPixelIndex(x, y, static_cast<std::uint8_t>(random() % image->GetPaletteEntries()));
    return image;
}

// The decoded GIF holds the image's indices, top row first.
void ExpectGifIndices(const std::string& path, const CDibImage& image)
{
    CDecodedImage decoded;
    ASSERT_TRUE(DecodeGif(path, decoded));
    ASSERT_EQ(decoded.width, image.GetWidth());
    ASSERT_EQ(decoded.height, image.GetHeight());
    int mismatches = 0;
    for (int r = 0; r < image.GetHeight(); ++r)
        for (int x = 0; x < image.GetWidth(); ++x)
            mismatches += *decoded.At(x, r) != image.GetPixelIndex(x, image.GetHeight() - 1 - r);
    EXPECT_EQ(mismatches, 0);
}

// name becomes the test-name suffix and the printed parameter. make is called once per run, and
// check receives the written path and the image that was saved.
struct WriterCase
{
    std::string name;
    std::function<std::unique_ptr<CDibImage>()> make;
    int format;
    std::string extension;
    std::function<void(const std::string& path, const CDibImage& image)> check;
};

// Lets gtest print a case by its name instead of dumping the bytes of its std::function members.
void PrintTo(const WriterCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<WriterCase> WriterCases()
{
    return {
        {"Bmp24", MakeRgb3x2, IMAGE_FORMAT_BMP, "bmp",
         [](const std::string& path, const CDibImage&) {
             const auto bytes = ReadBytes(path);
             // 78 = 14-byte file header + 40-byte info header + 2 rows of 12 bytes, each row being
             // 3 pixels × 3 bytes = 9, padded to a multiple of 4.
             ASSERT_EQ(bytes.size(), 78u);
             EXPECT_EQ(bytes[0], 'B');
             EXPECT_EQ(bytes[1], 'M');
             // File size at 2, then pixel offset 54, header size 40, width 3, height 2 (positive,
             // so bottom-up), one plane and 24 bits.
             EXPECT_EQ(Le32(bytes, 2), 78u);
             EXPECT_EQ(Le32(bytes, 10), 54u);
             EXPECT_EQ(Le32(bytes, 14), 40u);
             EXPECT_EQ(Le32(bytes, 18), 3u);
             EXPECT_EQ(Le32(bytes, 22), 2u);
             EXPECT_EQ(Le16(bytes, 26), 1u);
             EXPECT_EQ(Le16(bytes, 28), 24u);
             // 2835 pixels per metre is 72 dpi rounded, the same default checked in
             // ResolutionSetsPixelsPerMetre.
             EXPECT_EQ(Le32(bytes, 38), 2835u);
             EXPECT_EQ(Le32(bytes, 42), 2835u);
             // Bottom row first, blue green red, each row padded to 12 bytes.
             const std::vector<std::uint8_t> bottom(bytes.begin() + 54, bytes.begin() + 66);
             EXPECT_EQ(bottom, (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 30, 20, 10, 0, 0, 0}));
             const std::vector<std::uint8_t> top(bytes.begin() + 66, bytes.end());
             EXPECT_EQ(top, (std::vector<std::uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));
             EXPECT_NE(FirstOutputLine("file -b " + path).find("PC bitmap"), std::string::npos);
         }},
        {"Png24", MakeRgb3x2, IMAGE_FORMAT_PNG, "png",
         [](const std::string& path, const CDibImage&) {
             CDecodedImage decoded;
             int colourType = -1;
             int depth = -1;
             ASSERT_TRUE(DecodePng(path, decoded, colourType, depth));
             // PNG colour type 2 is truecolour RGB without alpha, at 8 bits per sample.
             EXPECT_EQ(colourType, 2);
             EXPECT_EQ(depth, 8);
             ASSERT_EQ(decoded.width, 3);
             ASSERT_EQ(decoded.height, 2);
             // Decoded rows run top-first, so (0,0) is the red top-left pixel and (2,1) the
             // bottom-right (10,20,30).
             const std::vector<std::uint8_t> topLeft(decoded.At(0, 0), decoded.At(0, 0) + 3);
             const std::vector<std::uint8_t> bottomRight(decoded.At(2, 1), decoded.At(2, 1) + 3);
             EXPECT_EQ(topLeft, (std::vector<std::uint8_t>{255, 0, 0}));
             EXPECT_EQ(bottomRight, (std::vector<std::uint8_t>{10, 20, 30}));
             EXPECT_EQ(RunQuietly("pngcheck -q " + path), 0);
             EXPECT_NE(FirstOutputLine("file -b " + path).find("PNG image data, 3 x 2, 8-bit/color RGB"),
                       std::string::npos);
         }},
        {"Jpeg24", [] { return MakeSolid(32, 16, MakeColour(230, 40, 20)); }, IMAGE_FORMAT_JPEG, "jpg",
         [](const std::string& path, const CDibImage&) {
             CDecodedImage decoded;
             ASSERT_TRUE(DecodeJpeg(path, decoded));
             EXPECT_EQ(decoded.width, 32);
             EXPECT_EQ(decoded.height, 16);
             ASSERT_EQ(decoded.channels, 3);
             // Red before blue, within the coder's loss.
             EXPECT_NEAR(decoded.At(5, 5)[0], 230, 8);
             EXPECT_NEAR(decoded.At(5, 5)[1], 40, 8);
             EXPECT_NEAR(decoded.At(5, 5)[2], 20, 8);
             EXPECT_EQ(RunQuietly("djpeg " + path), 0);
         }},
        {"JpegGrey8", [] { return MakeGreyRamp(8, 256, 8); }, IMAGE_FORMAT_JPEG, "jpg",
         [](const std::string& path, const CDibImage&) {
             CDecodedImage decoded;
             ASSERT_TRUE(DecodeJpeg(path, decoded));
             EXPECT_EQ(decoded.width, 256);
             EXPECT_EQ(decoded.height, 8);
             EXPECT_EQ(decoded.channels, 1);
             // Column 200 holds index 200, whose palette grey is 200; a single channel shows the
             // JPEG was written as greyscale.
             EXPECT_NEAR(decoded.At(200, 4)[0], 200, 6);
             EXPECT_EQ(RunQuietly("djpeg " + path), 0);
         }},
        // One byte a pixel for 4 bits too: the grey of the entry, not the packed row.
        {"JpegGrey4", [] { return MakeGreyRamp(4, 64, 8); }, IMAGE_FORMAT_JPEG, "jpg",
         [](const std::string& path, const CDibImage&) {
             CDecodedImage decoded;
             ASSERT_TRUE(DecodeJpeg(path, decoded));
             EXPECT_EQ(decoded.width, 64);
             EXPECT_EQ(decoded.channels, 1);
             for (int x : {3, 15, 40})
                 EXPECT_NEAR(decoded.At(x, 4)[0], x % 16, 4) << "x " << x;
         }},
        {"Gif8", [] { return MakeRandomPaletted(8, 7, 5, 1); }, IMAGE_FORMAT_GIF, "gif",
         [](const std::string& path, const CDibImage& image) {
             const auto bytes = ReadBytes(path);
             ASSERT_GT(bytes.size(), 13u);
             // Then the logical screen width 7 and height 5, little-endian.
             EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
             EXPECT_EQ(Le16(bytes, 6), 7u);
             EXPECT_EQ(Le16(bytes, 8), 5u);
             // Packed field 0xF7: a global colour table is present, colour resolution is 8 bits,
             // and table size is 2^(7+1) = 256 entries. The file must end with the 0x3B trailer.
             EXPECT_EQ(bytes[10], 0xF7);
             EXPECT_EQ(bytes.back(), 0x3B);
             ExpectGifIndices(path, image);
             EXPECT_NE(FirstOutputLine("file -b " + path).find("GIF image data"), std::string::npos);
         }},
        {"Gif4", [] { return MakeRandomPaletted(4, 9, 3, 2); }, IMAGE_FORMAT_GIF, "gif",
         [](const std::string& path, const CDibImage& image) {
             const auto bytes = ReadBytes(path);
             ASSERT_GT(bytes.size(), 13u);
             // 0xB3: a global table is present, colour resolution is 4 bits, and table size is
             // 2^(3+1) = 16 entries, matching the 4-bit palette.
             EXPECT_EQ(bytes[10], 0xB3);
             ExpectGifIndices(path, image);
         }},
        {"Gif1", [] { return MakeRandomPaletted(1, 33, 4, 3); }, IMAGE_FORMAT_GIF, "gif",
         [](const std::string& path, const CDibImage& image) { ExpectGifIndices(path, image); }},
        // Enough pixels to fill the code table several times over.
        {"GifLarge", [] { return MakeRandomPaletted(8, 300, 200, 4); }, IMAGE_FORMAT_GIF, "gif",
         [](const std::string& path, const CDibImage& image) { ExpectGifIndices(path, image); }},
        {"GifFlat", [] { return MakeGreyRamp(8, 1, 1); }, IMAGE_FORMAT_GIF, "gif",
         [](const std::string& path, const CDibImage& image) { ExpectGifIndices(path, image); }},
        {"Tga24", MakeRgb3x2, IMAGE_FORMAT_TGA, "tga",
         [](const std::string& path, const CDibImage&) {
             const auto bytes = ReadBytes(path);
             // An 18-byte header plus 3 × 2 pixels of 3 bytes each, with no row padding.
             ASSERT_EQ(bytes.size(), 18u + 3 * 2 * 3);
             EXPECT_EQ(bytes[0], 0);   // ID length
             EXPECT_EQ(bytes[1], 0);   // no colour map
             EXPECT_EQ(bytes[2], 2);   // uncompressed true colour
             // Colour map length and entry size are 0; width 3 and height 2 sit at 12 and 14, and
             // 24 bits per pixel at 16.
             EXPECT_EQ(Le16(bytes, 5), 0u);
             EXPECT_EQ(bytes[7], 0);
             EXPECT_EQ(Le16(bytes, 12), 3u);
             EXPECT_EQ(Le16(bytes, 14), 2u);
             EXPECT_EQ(bytes[16], 24);
             EXPECT_EQ(bytes[17], 0);  // origin lower left
             // Bottom row first, unpadded, blue green red.
             EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 18, bytes.begin() + 27),
                       (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 30, 20, 10}));
         }},
        {"Tga8", [] { return MakeRandomPaletted(8, 4, 3, 5); }, IMAGE_FORMAT_TGA, "tga",
         [](const std::string& path, const CDibImage& image) {
             const auto bytes = ReadBytes(path);
             // An 18-byte header, a 256-entry palette of 3 bytes each, then 4 × 3 one-byte
             // indices.
             ASSERT_EQ(bytes.size(), 18u + 256 * 3 + 4 * 3);
             EXPECT_EQ(bytes[1], 1);  // colour map
             EXPECT_EQ(bytes[2], 1);  // uncompressed colour-mapped
             // The colour map starts at entry 0 and holds 256 entries of 24 bits.
             EXPECT_EQ(Le16(bytes, 3), 0u);
             EXPECT_EQ(Le16(bytes, 5), 256u);
             EXPECT_EQ(bytes[7], 24);
             EXPECT_EQ(bytes[16], 8);
             const RGBQUAD entry = image.GetPaletteColour(249);
             // Palette entries are stored blue first, red last.
             EXPECT_EQ(bytes[18 + 3 * 249], entry.rgbBlue);
             EXPECT_EQ(bytes[18 + 3 * 249 + 2], entry.rgbRed);
             // The first pixel byte after the 768-byte map is the bottom-left index, since the
             // origin is lower left.
             EXPECT_EQ(bytes[18 + 768], image.GetPixelIndex(0, 0));
         }},
        {"Ico8", [] { return MakeRandomPaletted(8, 16, 16, 6); }, IMAGE_FORMAT_ICO, "ico",
         [](const std::string& path, const CDibImage&) {
             const auto bytes = ReadBytes(path);
             // A 40-byte info header, 256 four-byte palette entries, 16 rows of 16 index bytes,
             // and a mask of 16 rows of 4 bytes (16 bits padded to 32).
             const std::size_t imageSize = 40 + 256 * 4 + 16 * 16 + 4 * 16;
             // 22 = a 6-byte icon header plus one 16-byte directory entry.
             ASSERT_EQ(bytes.size(), 22 + imageSize);
             // Reserved 0, type 1, and a count of one image.
             EXPECT_EQ(Le16(bytes, 0), 0u);
             EXPECT_EQ(Le16(bytes, 2), 1u);
             EXPECT_EQ(Le16(bytes, 4), 1u);
             EXPECT_EQ(bytes[6], 16);
             EXPECT_EQ(bytes[7], 16);
             EXPECT_EQ(bytes[8], 0);  // 256 colours
             // 8 bits per pixel at 12, the image size at 14, and the image offset 22, right after
             // the directory.
             EXPECT_EQ(Le16(bytes, 12), 8u);
             EXPECT_EQ(Le32(bytes, 14), imageSize);
             EXPECT_EQ(Le32(bytes, 18), 22u);
             // The image itself opens with a 40-byte info header of width 16.
             EXPECT_EQ(Le32(bytes, 22), 40u);
             EXPECT_EQ(Le32(bytes, 26), 16u);
             EXPECT_EQ(Le32(bytes, 30), 32u);  // colour rows and mask rows
             EXPECT_NE(FirstOutputLine("file -b " + path).find("icon"), std::string::npos);
         }},
        {"Tiff24", [] { return MakeSolid(16, 16, MakeColour(20, 200, 90)); }, IMAGE_FORMAT_TIFF, "tif",
         [](const std::string& path, const CDibImage&) {
             CDecodedImage decoded;
             ASSERT_TRUE(DecodeTiff(path, decoded));
             EXPECT_EQ(decoded.width, 16);
             EXPECT_EQ(decoded.height, 16);
             // A tolerance of 8 per channel around the solid colour (20, 200, 90).
             EXPECT_NEAR(decoded.At(8, 8)[0], 20, 8);
             EXPECT_NEAR(decoded.At(8, 8)[1], 200, 8);
             EXPECT_NEAR(decoded.At(8, 8)[2], 90, 8);
         }},
        {"TiffGrey8", [] { return MakeGreyRamp(8, 256, 3); }, IMAGE_FORMAT_TIFF, "tif",
         [](const std::string& path, const CDibImage&) {
             CDecodedImage decoded;
             ASSERT_TRUE(DecodeTiff(path, decoded));
             EXPECT_EQ(decoded.width, 256);
             // Column 77 holds grey 77; reading the third channel of row 2 checks that every
             // channel carries the grey, not only the first.
             EXPECT_EQ(decoded.At(77, 0)[0], 77);
             EXPECT_EQ(decoded.At(77, 2)[2], 77);
         }},
        {"TiffPalette4", [] { return MakeRandomPaletted(4, 10, 4, 7); }, IMAGE_FORMAT_TIFF, "tif",
         [](const std::string& path, const CDibImage& image) {
             CDecodedImage decoded;
             ASSERT_TRUE(DecodeTiff(path, decoded));
             // Image row 3 is the top of a 4-row image and decodes as row 0; the decoded pixel
             // must be the palette colour of its index.
             const RGBQUAD expected = image.GetPixelColour(6, 3);  // top row
             EXPECT_EQ(decoded.At(6, 0)[0], expected.rgbRed);
             EXPECT_EQ(decoded.At(6, 0)[1], expected.rgbGreen);
             EXPECT_EQ(decoded.At(6, 0)[2], expected.rgbBlue);
         }},
    };
}

class ImageWriterTest : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(ImageWriterTest, WritesAFileThatIndependentReadersAccept)
{
    // Each run gets a fresh temporary folder and a fresh image, which must be valid before saving;
    // a failed save prints GetLastError.
    const WriterCase& c = GetParam();
    CTempFolder folder;
    const auto image = c.make();
    ASSERT_TRUE(image->IsValid());
    const std::string path = folder.File("picture." + c.extension);
    ASSERT_TRUE(image->SaveFile(path, c.format)) << image->GetLastError();
    c.check(path, *image);
}

// The lambda uses each case name as the test-name suffix, and gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Formats, ImageWriterTest, ::testing::ValuesIn(WriterCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ImageWriterFailureTest, UnknownFormatIsRefusedWithItsText)
{
    CTempFolder folder;
    auto image = MakeRgb3x2();
    EXPECT_FALSE(image->SaveFile(folder.File("x.img"), 7));
    EXPECT_EQ(image->GetLastError(), "Unsupported operation for this format");
}

TEST(ImageWriterFailureTest, JpegRefusesAColourPalette)
{
    CTempFolder folder;
    // A 4-bit image with the standard palette is neither RGB nor grey, unlike the grey ramps JPEG
    // accepts above.
    auto image = MakeRandomPaletted(4, 8, 8, 9);
    EXPECT_FALSE(image->SaveFile(folder.File("x.jpg"), IMAGE_FORMAT_JPEG));
    EXPECT_EQ(image->GetLastError(), "JPEG can save only RGB or GreyScale images");
}

TEST(ImageWriterFailureTest, FormatLimitsGiveTheirTexts)
{
    CTempFolder folder;
    struct Case
    {
        std::unique_ptr<CDibImage> image;
        int format;
        const char* text;
    };
    // Each expected text follows the format argument alone. GIF and ICO refuse a 24-bit image, ICO
    // also refuses a 256 × 2 paletted one, and TGA refuses a 4-bit one.
    Case cases[] = {
        {MakeRgb3x2(), IMAGE_FORMAT_GIF, "GIF Images must be 8 bit or less"},
        {MakeRgb3x2(), IMAGE_FORMAT_ICO, "Can't save this image as icon"},
        {MakeRandomPaletted(8, 256, 2, 1), IMAGE_FORMAT_ICO, "Can't save this image as icon"},
        {MakeRandomPaletted(4, 4, 4, 1), IMAGE_FORMAT_TGA, "Bit depth must be 8 or 24"},
    };
    for (Case& c : cases)
    {
        EXPECT_FALSE(c.image->SaveFile(folder.File("x"), c.format));
        EXPECT_EQ(c.image->GetLastError(), c.text);
    }
}

TEST(ImageWriterFailureTest, PathsThatCannotBeWrittenGiveFalse)
{
    CTempFolder folder;
    // A path inside a missing folder, and the folder itself, which is a directory, both fail to
    // open.
    std::vector<std::string> paths = {folder.File("missing/picture.png"), folder.Path()};
    if (geteuid() != 0)
    {
        // Root writes into read-only folders, so only others can see this refusal.
        const std::string readOnly = folder.File("readonly");
        ASSERT_EQ(mkdir(readOnly.c_str(), 0555), 0);
        paths.push_back(readOnly + "/picture.png");
    }
    for (const std::string& path : paths)
    {
        // An unwritable path makes every format id from BMP to TGA return false. It leaves the
        // error text empty, unlike the format-limit refusals that set one.
        for (int format = IMAGE_FORMAT_BMP; format <= IMAGE_FORMAT_TGA; ++format)
        {
            auto image = MakeRandomPaletted(8, 8, 8, 1);
            EXPECT_FALSE(image->SaveFile(path, format)) << path << " format " << format;
            EXPECT_EQ(image->GetLastError(), "") << path;
        }
    }
}

// Every writer notices a device that takes no bytes, also when the refusal shows only at the
// flush or the close.
TEST(ImageWriterFailureTest, AFullDeviceFailsEveryWriter)
{
    for (int format = IMAGE_FORMAT_BMP; format <= IMAGE_FORMAT_TGA; ++format)
    {
        // JPEG and PNG get a 24-bit solid image, the rest an 8-bit paletted one. /dev/full opens
        // but refuses every write, so each writer must notice failed writes, flushes or closes to
        // return false.
        auto image = format == IMAGE_FORMAT_JPEG || format == IMAGE_FORMAT_PNG ? MakeSolid(16, 16, 0x336699)
                                                                               : MakeRandomPaletted(8, 16, 16, 1);
        EXPECT_FALSE(image->SaveFile("/dev/full", format)) << "format " << format;
    }
    // The larger GIF case also checks the error text the GIF writer sets on a failed write.
    auto big = MakeRandomPaletted(8, 300, 300, 2);
    EXPECT_FALSE(big->SaveFile("/dev/full", IMAGE_FORMAT_GIF));
    EXPECT_EQ(big->GetLastError(), "Write Error in GIF file");
}

TEST(DibImageTest, ImpossibleSizesMakeNoImage)
{
    // Zero or negative sides, and an oversized 2^30 × 2^30, must all yield no image.
    for (auto [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}, std::pair{1 << 30, 1 << 30}})
    {
        CDibImage image;
        // Create returns nullptr on failure and leaves an invalid image with no packed DIB, which
        // SaveFile refuses.
        EXPECT_EQ(image.Create(width, height, 24, IMAGE_FORMAT_BMP), nullptr);
        EXPECT_FALSE(image.IsValid());
        EXPECT_TRUE(image.GetPackedDib().empty());
        EXPECT_FALSE(image.SaveFile("/dev/null", IMAGE_FORMAT_BMP));
    }
}

TEST(DibImageTest, CreateRoundsTheDepthAndStartsZeroed)
{
    struct Case
    {
        int asked, bits, entries, rowSize;
    };
    // All cases use width 5. Asked 0 rounds to 1 bit, and 5 bits fit 1 byte padded to 4. Asked 3
    // gives 4 bits, and 20 bits need 3 bytes, padded to 4. Asked 7 gives 8 bits, 5 bytes padded to
    // 8. Asked 16 gives 24 bits, 15 bytes padded to 16, with no palette.
    for (const Case& c : {Case{0, 1, 2, 4}, Case{3, 4, 16, 4}, Case{7, 8, 256, 8}, Case{16, 24, 0, 16}})
    {
        CDibImage image(5, 2, c.asked, IMAGE_FORMAT_PNG);
        ASSERT_TRUE(image.IsValid());
        EXPECT_EQ(image.GetBpp(), c.bits) << c.asked;
        EXPECT_EQ(image.GetPaletteEntries(), c.entries) << c.asked;
        EXPECT_EQ(image.GetRowSize(), static_cast<std::uint32_t>(c.rowSize)) << c.asked;
        EXPECT_EQ(image.GetHeader().biSizeImage, static_cast<std::uint32_t>(2 * c.rowSize));
        const auto packed = image.GetPackedDib();
        // Packed DIB = 40-byte header + 4 bytes per palette entry + 2 rows; everything after the
        // header, palette included, starts at zero.
        ASSERT_EQ(packed.size(), 40u + 4u * c.entries + 2u * c.rowSize);
        EXPECT_TRUE(std::all_of(packed.begin() + 40, packed.end(), [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(DibImageTest, ReducingToTheStandardPaletteKeepsExactColours)
{
    auto image = MakeSolid(6, 4, MakeColour(255, 0, 0));
    // The standard palette holds pure red exactly, so dithering has no error to spread and every
    // pixel keeps (255,0,0).
    ASSERT_TRUE(image->ReduceBitDepth(8, true, nullptr));
    EXPECT_EQ(image->GetBpp(), 8);
    for (int x = 0; x < 6; ++x)
    {
        const RGBQUAD c = image->GetPixelColour(x, 2);
        EXPECT_EQ(c.rgbRed, 255);
        EXPECT_EQ(c.rgbGreen, 0);
        EXPECT_EQ(c.rgbBlue, 0);
    }
    // 24 bits is no reduction from 8 and is refused, while asking for the current 8 bits succeeds.
    EXPECT_FALSE(image->ReduceBitDepth(24, false, nullptr));
    EXPECT_TRUE(image->ReduceBitDepth(8, false, nullptr));
}

// A mid grey between black and white dithers to about half white pixels.
TEST(DibImageTest, DitheringSpreadsTheError)
{
    auto image = MakeSolid(16, 16, MakeColour(128, 128, 128));
    ASSERT_TRUE(image->ReduceBitDepth(1, true, nullptr));
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            white += image->GetPixelIndex(x, y);
    // Roughly half of the 256 pixels should be white, bounded between a quarter and three
    // quarters.
    EXPECT_GT(white, 256 / 4);
    EXPECT_LT(white, 3 * 256 / 4);

    auto plain = MakeSolid(16, 16, MakeColour(128, 128, 128));
    ASSERT_TRUE(plain->ReduceBitDepth(1, false, nullptr));
    int plainWhite = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            plainWhite += plain->GetPixelIndex(x, y);
    // Without dithering one grey maps to one entry everywhere, so the pixels are either all black
    // or all white.
    EXPECT_TRUE(plainWhite == 0 || plainWhite == 256);
}

TEST(DibImageTest, ExchangingEntriesMovesThePixels)
{
    auto image = MakeRandomPaletted(8, 5, 5, 11);
    image->SetPixelIndex(0, 0, 0);
    image->SetPixelIndex(2, 3, 37);
    const RGBQUAD zeroColour = image->GetPixelColour(0, 0);
    const RGBQUAD colour37 = image->GetPixelColour(2, 3);
    // Swapping entries 0 and 37 also swaps the pixel indices, so each pixel keeps its colour.
    image->ExchangePaletteEntries(0, 37);
    EXPECT_EQ(image->GetPixelIndex(2, 3), 0);
    EXPECT_EQ(image->GetPixelIndex(0, 0), 37);
    EXPECT_EQ(image->GetPixelColour(2, 3), colour37);
    EXPECT_EQ(image->GetPixelColour(0, 0), zeroColour);
}

TEST(DibImageTest, ResolutionSetsPixelsPerMetre)
{
    CDibImage image(2, 2, 24, IMAGE_FORMAT_BMP);
    // SetResolution converts dots per inch to pixels per metre with rounding: 300 / 0.0254 =
    // 11811.02 gives 11811, and 96 / 0.0254 = 3779.5 gives 3780.
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 2835);
    image.SetResolution(300, 96);
    EXPECT_EQ(image.GetHeader().biXPelsPerMeter, 11811);
    EXPECT_EQ(image.GetHeader().biYPelsPerMeter, 3780);
    // Offset 24 of the packed DIB is biXPelsPerMeter in the 40-byte header, so the packed copy
    // follows the change.
    EXPECT_EQ(Le32(image.GetPackedDib(), 24), 11811u);
}
}  // namespace

namespace
{
TEST(PngTransparencyTest, PalettedTransparentIndexIsWrittenAsTrnsAndThePictureStaysAsItWas)
{
    CTempFolder folder;
    auto image = MakeRandomPaletted(8, 6, 4, 21);
    // Row 3 of 4 is the top row, which decodes as row 0.
    image->SetPixelIndex(1, 3, 77);  // top row
    image->SetPixelIndex(2, 3, 0);
    image->SetTransparentIndex(77);
    const std::vector<std::uint8_t> before = image->GetPackedDib();
    ASSERT_TRUE(image->SaveFile(folder.File("t.png"), IMAGE_FORMAT_PNG));
    // Saving with transparency must leave the pixel data, the palette and the transparent index
    // unchanged.
    EXPECT_EQ(image->GetPackedDib(), before);
    EXPECT_EQ(image->GetTransparentIndex(), 77);

    CDecodedImage decoded;
    int type = 0, depth = 0;
    ASSERT_TRUE(DecodePng(folder.File("t.png"), decoded, type, depth));
    // The decoder expands to RGBA: index 77 gets alpha 0 and index 0 stays opaque.
    EXPECT_EQ(type, 3);  // palette
    ASSERT_EQ(decoded.channels, 4);
    EXPECT_EQ(decoded.At(1, 0)[3], 0);
    const RGBQUAD opaque = image->GetPaletteColour(0);
    EXPECT_EQ(decoded.At(2, 0)[0], opaque.rgbRed);
    EXPECT_EQ(decoded.At(2, 0)[3], 255);
}

TEST(PngTransparencyTest, TrueColourKeyOrAlphaLayerGivesRgba)
{
    CTempFolder folder;
    auto image = MakeRgb3x2();
    // In a 24-bit image the key colour decides: only the blue pixel becomes transparent, and the
    // file is written as RGBA (type 6).
    image->SetTransparentIndex(0);
    image->SetTransparentColour(RGBQUAD{255, 0, 0, 0});  // blue, the top-right pixel
    ASSERT_TRUE(image->SaveFile(folder.File("k.png"), IMAGE_FORMAT_PNG));
    // Saving adds no alpha layer to the image itself.
    EXPECT_FALSE(image->HasAlpha());
    CDecodedImage decoded;
    int type = 0, depth = 0;
    ASSERT_TRUE(DecodePng(folder.File("k.png"), decoded, type, depth));
    EXPECT_EQ(type, 6);
    EXPECT_EQ(decoded.At(2, 0)[3], 0);
    EXPECT_EQ(decoded.At(0, 0)[3], 255);
    EXPECT_EQ(decoded.At(0, 0)[0], 255);

    auto layered = MakeRgb3x2();
    layered->CreateAlpha(200);
    layered->SetAlpha(0, 0, 10);  // bottom-left
    // SetAlphaMax(128) scales each stored alpha by 128/255 with integer division: 10 becomes 5 and
    // 200 becomes 100.
    layered->SetAlphaMax(128);
    ASSERT_TRUE(layered->SaveFile(folder.File("a.png"), IMAGE_FORMAT_PNG));
    ASSERT_TRUE(DecodePng(folder.File("a.png"), decoded, type, depth));
    EXPECT_EQ(type, 6);
    // Decoded (0,1) is the bottom-left pixel, whose alpha was set to 10.
    EXPECT_EQ(decoded.At(0, 1)[3], 10 * 128 / 255);
    EXPECT_EQ(decoded.At(1, 1)[3], 200 * 128 / 255);
}
}  // namespace
