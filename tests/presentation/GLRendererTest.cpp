/*
 * Exercises the off-screen OpenGL renderer, which draws into an OSMesa buffer and hands the result
 * out as a DIB image or a saved file. Most tests paint a whole image by clearing it to one colour
 * and reading pixels back, which checks each renderer's own buffer without depending on scene
 * drawing. They cover the Create, Resize and Destroy lifecycle, sizes beyond the OSMesa limit,
 * failed allocation, the packed DIB layout, copies of a renderer, saving in each format and
 * clipped region saves. A context is current only between MakeCurrent and ReleaseCurrent.
 */
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "TestFiles.h"
#include "presentation/GLDibRenderer.h"

namespace
{
// A renderer whose scene start clears the image with the clear colour.
class CClearingRenderer : public CGLDibRenderer
{
public:
    // Calls CGLRenderer's BeginScene directly, skipping any override in between, so a scene start
    // only clears to the clear colour.
    void BeginScene() override { CGLRenderer::BeginScene(); }
};

// Makes the context current, clears through BeginScene, ends the scene and releases. The ASSERT
// returns only from this helper, so a failed MakeCurrent is reported but the caller carries on.
void Paint(CClearingRenderer& renderer, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    renderer.SetClearColor(red, green, blue, 255);
    ASSERT_TRUE(renderer.MakeCurrent());
    renderer.BeginScene();
    renderer.EndScene();
    renderer.ReleaseCurrent();
}

COLORREF Centre(const CGLDibRenderer& renderer)
{
    CDibImage image;
    // An all-ones value stands in for the pixel when there is no image, so the colour check fails
    // instead of reading nothing.
    if (!renderer.GetImage(image))
        return 0xFFFFFFFF;
    return PixelAt(image, image.GetWidth() / 2, image.GetHeight() / 2);
}

int MaxSide()
{
    GLint value = 0;
    // The OSMesa width limit is used below for both sides.
    OSMesaGetIntegerv(OSMESA_MAX_WIDTH, &value);
    return value;
}

TEST(GLDibRendererTest, TwoRenderersDrawnInTurnKeepTheirOwnImages)
{
    CClearingRenderer first;
    CClearingRenderer second;
    ASSERT_TRUE(first.Create(40, 30));
    ASSERT_TRUE(second.Create(50, 20));
    Paint(first, 255, 0, 0);
    Paint(second, 0, 0, 255);
    // Painting the second renderer must not touch the first, and repainting the first must not
    // touch the second, which shows separate buffers and contexts.
    EXPECT_EQ(Centre(first), MakeColour(255, 0, 0));
    EXPECT_EQ(Centre(second), MakeColour(0, 0, 255));
    Paint(first, 0, 255, 0);
    EXPECT_EQ(Centre(first), MakeColour(0, 255, 0));
    EXPECT_EQ(Centre(second), MakeColour(0, 0, 255));
    // After ReleaseCurrent no context is left current.
    EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);
}

TEST(GLDibRendererTest, DestroyIsAlwaysTrue)
{
    CGLDibRenderer renderer;
    // Destroy reports true before Create, after it and when repeated; afterwards nothing can be
    // made current or read back.
    EXPECT_TRUE(renderer.Destroy());
    ASSERT_TRUE(renderer.Create(8, 8));
    EXPECT_TRUE(renderer.HasImage());
    EXPECT_TRUE(renderer.Destroy());
    EXPECT_FALSE(renderer.HasImage());
    EXPECT_TRUE(renderer.Destroy());
    EXPECT_FALSE(renderer.MakeCurrent());
    CDibImage image;
    EXPECT_FALSE(renderer.GetImage(image));
}

TEST(GLDibRendererTest, ImpossibleSizesLeaveNoImage)
{
    const int max = MaxSide();
    ASSERT_GT(max, 0);
    // Covers zero, negative and one-past-maximum sides, each tried on a renderer that already
    // holds a 16 x 16 image.
    for (auto [width, height] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-5, 5}, std::pair{max + 1, 1},
                                 std::pair{1, max + 1}})
    {
        CGLDibRenderer renderer;
        ASSERT_TRUE(renderer.Create(16, 16));
        // A failed Create drops the earlier image rather than keeping it.
        EXPECT_FALSE(renderer.Create(width, height)) << width << " x " << height;
        EXPECT_FALSE(renderer.HasImage());
        // Resize to an impossible size still reports true but leaves no image; a later Resize to a
        // valid size brings one back with a matching viewport.
        EXPECT_TRUE(renderer.Resize(width, height));
        EXPECT_FALSE(renderer.HasImage());
        EXPECT_FALSE(renderer.SaveToFile("/dev/null", IMAGE_FORMAT_BMP));
        EXPECT_TRUE(renderer.GetPackedDib().empty());
        EXPECT_TRUE(renderer.Resize(20, 10));
        EXPECT_EQ(renderer.GetImageWidth(), 20);
        EXPECT_EQ(renderer.GetViewport(), (CRect{0, 0, 20, 10}));
    }
}

// The address space left to the process, so that a large image cannot be had.
void LimitAddressSpace(long long headroomBytes)
{
    // VmSize in /proc/self/status is the current address-space size in kilobytes. If the line is
    // absent, kilobytes stays 0 and the limit is the headroom alone.
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kilobytes = 0;
    while (status >> key)
    {
        if (key == "VmSize:")
        {
            status >> kilobytes;
            break;
        }
    }
    // Both the soft and the hard limit are set, so an unprivileged process cannot raise them
    // again.
    const rlim_t limit = static_cast<rlim_t>(kilobytes * 1024 + headroomBytes);
    rlimit value{limit, limit};
    setrlimit(RLIMIT_AS, &value);
}

// Under AddressSanitizer an allocation that fails ends the process unless the allocator may
// return null, as the system's does; the death test's child reads that from its environment.
class CAllocationsMayFail
{
public:
    CAllocationsMayFail()
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        m_saved = options != nullptr ? std::optional<std::string>(options) : std::nullopt;
        // Any existing options are kept, and the new one is appended after a colon.
        const std::string value = m_saved ? *m_saved + ":" : std::string();
        setenv("ASAN_OPTIONS", (value + "allocator_may_return_null=1").c_str(), 1);
    }
    ~CAllocationsMayFail()
    {
        // Restores the earlier value exactly, or removes the variable if there was none.
        if (m_saved)
            setenv("ASAN_OPTIONS", m_saved->c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }

private:
    std::optional<std::string> m_saved;
};

TEST(GLDibRendererDeathTest, MemoryThatCannotBeHadGivesFalse)
{
    // The threadsafe style re-executes the test binary for the child, so the child starts with the
    // ASAN_OPTIONS set just below. The address limit is applied inside the child only, leaving
    // this process untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int max = MaxSide();
    const CAllocationsMayFail mayFail;
    // The child gets 256ll << 20 = 268435456 bytes of headroom and exits 0 only when Create(max,
    // max) fails and no image remains. _Exit skips destructors, so teardown under the limit cannot
    // change the exit code.
    EXPECT_EXIT(
        {
            LimitAddressSpace(256ll << 20);
            CGLDibRenderer renderer;
            const bool made = renderer.Create(max, max);
            std::_Exit(made || renderer.HasImage() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GLDibRendererTest, PackedDibIsHeaderAndBottomUpPaddedRows)
{
    CClearingRenderer renderer;
    ASSERT_TRUE(renderer.Create(3, 2));
    Paint(renderer, 10, 20, 30);
    const std::vector<std::uint8_t> dib = renderer.GetPackedDib();
    // 3 pixels x 3 bytes = 9 bytes per row, padded to a multiple of 4, gives 12; two such rows
    // follow the 40-byte header.
    ASSERT_EQ(dib.size(), 40u + 2 * 12);
    EXPECT_EQ(Le32(dib, 0), 40u);
    EXPECT_EQ(Le32(dib, 4), 3u);
    // The height is positive, meaning rows are stored bottom-up.
    EXPECT_EQ(Le32(dib, 8), 2u);
    EXPECT_EQ(Le16(dib, 12), 1u);
    EXPECT_EQ(Le16(dib, 14), 24u);
    // One plane, 24 bits per pixel, no compression.
    EXPECT_EQ(Le32(dib, 16), 0u);
    // Bytes go blue, green, red, so the colour 10, 20, 30 is stored as 30, 20, 10, followed by
    // three zero pad bytes. A uniform clear makes both rows equal.
    const std::vector<std::uint8_t> row = {30, 20, 10, 30, 20, 10, 30, 20, 10, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 40, dib.begin() + 52), row);
    EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 52, dib.end()), row);
}

// A copy takes the camera and settings, never the source's image: destroying a copy whose own
// image failed leaves the source drawable.
TEST(GLDibRendererTest, CopyTakesSettingsButNoImage)
{
    CPlanScene source;
    source.SetClearColor(1, 2, 3, 255);
    source.SetAzimuth(1.25);
    source.SetElevation(-0.5);
    source.SetCornerHighlight(false);
    ASSERT_TRUE(source.Create(32, 24));
    ASSERT_TRUE(source.MakeCurrent());
    source.BeginScene();
    source.ReleaseCurrent();
    {
        // A copy starts without an image even though the source has one. Its failed Create and its
        // Destroy must leave the source's image and context usable.
        CPlanScene failed(source);
        EXPECT_FALSE(failed.HasImage());
        EXPECT_FALSE(failed.Create(0, 0));
        EXPECT_TRUE(failed.Destroy());
    }
    EXPECT_TRUE(source.HasImage());
    EXPECT_EQ(Centre(source), MakeColour(1, 2, 3));
    ASSERT_TRUE(source.MakeCurrent());
    source.ReleaseCurrent();

    CPlanScene copy(source);
    EXPECT_EQ(copy.GetAzimuth(), 1.25);
    EXPECT_EQ(copy.GetElevation(), -0.5);
    EXPECT_FALSE(copy.GetCornerHighlight());
    // The copied viewport still describes the source's 32 x 24 size until Create is called.
    EXPECT_EQ(copy.GetViewport(), (CRect{0, 0, 32, 24}));
    ASSERT_TRUE(copy.Create(10, 10));
    ASSERT_TRUE(copy.MakeCurrent());
    copy.BeginScene();
    copy.ReleaseCurrent();
    // Clearing the copy's own 10 x 10 image shows the clear colour it copied.
    EXPECT_EQ(Centre(copy), MakeColour(1, 2, 3));
}

TEST(GLDibRendererTest, SavesTheImageInTheChosenFormat)
{
    CTempFolder folder;
    CClearingRenderer renderer;
    // Saving before Create fails.
    EXPECT_FALSE(renderer.SaveToFile(folder.File("none.png"), IMAGE_FORMAT_PNG));
    ASSERT_TRUE(renderer.Create(24, 16));
    Paint(renderer, 200, 100, 50);

    ASSERT_TRUE(renderer.SaveToFile(folder.File("p.gif"), IMAGE_FORMAT_GIF));
    const auto gif = ReadBytes(folder.File("p.gif"));
    ASSERT_GT(gif.size(), 11u);
    // Byte 10 is the packed field of the GIF logical screen descriptor.
    EXPECT_EQ(gif[10], 0xF7);
    CDecodedImage decoded;
    EXPECT_TRUE(DecodeGif(folder.File("p.gif"), decoded));

    ASSERT_TRUE(renderer.SaveToFile(folder.File("p.jpg"), IMAGE_FORMAT_JPEG));
    ASSERT_TRUE(DecodeJpeg(folder.File("p.jpg"), decoded));
    // JPEG is lossy, so the red and blue of the centre pixel are checked within 8.
    EXPECT_NEAR(decoded.At(12, 8)[0], 200, 8);
    EXPECT_NEAR(decoded.At(12, 8)[2], 50, 8);

    ASSERT_TRUE(renderer.SaveToFile(folder.File("p.tif"), IMAGE_FORMAT_TIFF));
    EXPECT_TRUE(DecodeTiff(folder.File("p.tif"), decoded));
    // Saving fails when the folder is missing and when the device has no space left.
    EXPECT_FALSE(renderer.SaveToFile(folder.File("missing/p.png"), IMAGE_FORMAT_PNG));
    EXPECT_FALSE(renderer.SaveToFile("/dev/full", IMAGE_FORMAT_PNG));
}

TEST(GLDibRendererTest, SaveRegionClipsToTheImage)
{
    CTempFolder folder;
    CClearingRenderer renderer;
    ASSERT_TRUE(renderer.Create(4, 4));
    // White, with the top-left quarter red.
    renderer.SetClearColor(255, 255, 255, 255);
    ASSERT_TRUE(renderer.MakeCurrent());
    renderer.BeginScene();
    glEnable(GL_SCISSOR_TEST);
    // GL's origin is the bottom-left, so rows 2 and 3 are the top half of this 4 x 4 image; with
    // columns 0 and 1 they make the top-left quarter.
    glScissor(0, 2, 2, 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    renderer.ReleaseCurrent();

    struct Case
    {
        CRect region;
        int width, height;
        COLORREF colour;
    };
    // The expected sizes show regions as left, top, right, bottom from the image's top. {-5, -5,
    // 2, 2} clips to the same red 2 x 2 quarter, and {3, 3, 10, 10} clips to the single
    // bottom-right pixel.
    const Case cases[] = {
        {{0, 0, 2, 2}, 2, 2, MakeColour(255, 0, 0)},
        {{-5, -5, 2, 2}, 2, 2, MakeColour(255, 0, 0)},
        {{3, 3, 10, 10}, 1, 1, MakeColour(255, 255, 255)},
        {{2, 0, 4, 1}, 2, 1, MakeColour(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        const std::string path = folder.File("region.png");
        ASSERT_TRUE(renderer.SaveRegion(path, c.region, IMAGE_FORMAT_PNG));
        CDecodedImage decoded;
        int type = 0, depth = 0;
        ASSERT_TRUE(DecodePng(path, decoded, type, depth));
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        for (int y = 0; y < decoded.height; ++y)
            for (int x = 0; x < decoded.width; ++x)
                EXPECT_EQ(MakeColour(decoded.At(x, y)[0], decoded.At(x, y)[1], decoded.At(x, y)[2]), c.colour);
    }
    // A region wholly outside the image, or one of zero width, saves nothing and returns false.
    EXPECT_FALSE(renderer.SaveRegion(folder.File("none.png"), CRect{4, 0, 8, 4}, IMAGE_FORMAT_PNG));
    EXPECT_FALSE(renderer.SaveRegion(folder.File("none.png"), CRect{2, 2, 2, 3}, IMAGE_FORMAT_PNG));
}
}  // namespace
