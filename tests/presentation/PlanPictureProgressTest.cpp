#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "TestFiles.h"
#include "presentation/PlanPicture.h"

namespace
{
constexpr COLORREF kBackground = MakeColour(30, 60, 90);

// A container holding one cube, seen from above.
class PlanPictureProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_loaded = MakeLoaded(2000, 1000, 1000, MakeColour(0, 128, 255));
        AddBlock(m_loaded, MakeGoods("cube", 1000, 1000, 1000, MakeColour(255, 0, 0)), 0, 1, 1, 1, 0, 0, 0);
        m_view.SetLoadResult(&m_loaded);
    }

    CLoadResult m_loaded;
    CPlanScene m_view;
};
}  // namespace

// Each band is told before it is drawn, numbered from 1 with the count of all; the last one
// cut short counts as a band.
TEST_F(PlanPictureProgressTest, EveryBandIsToldInTurn)
{
    std::vector<std::pair<int, int>> told;
    CDibImage image;
    ASSERT_TRUE(MakePlanPicture(m_view, {}, 120, 50, kBackground, image, 16, [&](int band, int bands) {
        told.emplace_back(band, bands);
        return true;
    }));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(PictureBandCount(120, 50, 16), 4);
    EXPECT_EQ(PictureBandCount(120, 50), 1);
    // The largest picture comes in bands that hold about two million pixels each.
    EXPECT_EQ(PictureBandCount(10000, 10000), 48);
}

// A progress that says stop ends the picture at once: no image, no further band.
TEST_F(PlanPictureProgressTest, AStoppedProgressMakesNoPicture)
{
    int told = 0;
    CDibImage image;
    EXPECT_FALSE(MakePlanPicture(m_view, {}, 120, 50, kBackground, image, 16, [&](int band, int) {
        ++told;
        return band < 2;
    }));
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(image.IsValid());

    // Through the file: nothing is written.
    CTempFolder folder;
    told = 0;
    EXPECT_FALSE(SavePlanPicture(m_view, {}, 2000, 2000, kBackground, folder.File("plan.png"), [&](int, int) {
        return ++told < 2;
    }));
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("")));
}

// A write that fails keeps the file that was there and leaves no part of the new one.
TEST_F(PlanPictureProgressTest, AFailedWriteKeepsTheFileThatWasThere)
{
    CTempFolder folder;
    const std::string path = folder.File("plan.png");
    WriteFileText(path, "the old picture");
    CDibImage image;
    ASSERT_TRUE(MakePlanPicture(m_view, {}, 64, 48, kBackground, image));
    // A folder where the temporary file would go cannot be written over.
    std::filesystem::create_directory(path + ".tmp~");
    std::filesystem::create_directory(path + ".tmp~/x");
    EXPECT_FALSE(WritePictureFile(image, path));
    EXPECT_EQ(ReadFileText(path), "the old picture");

    std::filesystem::remove_all(path + ".tmp~");
    EXPECT_TRUE(WritePictureFile(image, path));
    EXPECT_NE(ReadFileText(path), "the old picture");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));
}
