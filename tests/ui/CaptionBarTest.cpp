/*
 * Checks how the caption bar paints: a solid background, an optional bitmap placed at kImageLeft
 * and centred vertically, text from kTextLeft, and an optional gradient toward the right end. Each
 * test builds a 400×30 bar with fixed colours in SetUp. It then paints a text through Paint and
 * grabs the window as an image. Pixel helpers check which columns differ from the background
 * colour.
 */
#include <filesystem>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "UiHarness.h"
#include "controls/CaptionBar.h"

namespace
{
const wxColour kBackground(10, 20, 30);
const wxColour kText(250, 250, 0);
constexpr int kGoodsSetBitmap = 152;
constexpr int kMissingBitmap = 99999;

// Compares only red, green and blue, so any alpha in the grabbed image is ignored.
bool Same(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// Whether any pixel of the columns [from, to) differs from the colour.
bool AnyOtherThan(const wxImage& image, int from, int to, const wxColour& colour)
{
    // Scans every row of each column, so a single differing pixel anywhere in the strip makes the
    // result true.
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (!Same(image, x, y, colour))
                return true;
    return false;
}

class CaptionBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("标题条"), wxPoint(90, 90), wxSize(420, 120));
        auto* panel = new wxPanel(frame);
        caption = new CCaptionBar;
        // The bar is 400 wide and 30 high, so image width and the centring arithmetic below depend
        // on these numbers.
        ASSERT_TRUE(caption->Create(panel, CCaptionBar::kCaptionId, wxPoint(0, 0), wxSize(400, 30)));
        caption->SetBkColour(kBackground);
        caption->SetTextColour(kText);
        caption->SetFontSize(14);
        caption->SetBold(true);
        frame->Show();
        SettleAfterFirstShow();
    }

    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    // Update forces the repaint at once and the short Settle lets it reach the screen before the
    // window is grabbed.
    wxImage Paint(const wxString& text)
    {
        caption->SetText(text);
        caption->Update();
        Settle(50);
        return GrabWindow(*caption);
    }

    wxFrame* frame = nullptr;
    CCaptionBar* caption = nullptr;
};

TEST_F(CaptionBarTest, BackgroundBitmapAtEightAndTextFromThirtyTwo)
{
    // The id passed to Create must read back as 119.
    EXPECT_EQ(caption->GetId(), 119);
    ASSERT_TRUE(caption->SetIcon(kGoodsSetBitmap));
    const wxImage image = Paint(wxString::FromUTF8("货物组合 1"));
    ASSERT_EQ(image.GetWidth(), 400);
    EXPECT_TRUE(Same(image, 2, 2, kBackground));
    EXPECT_TRUE(Same(image, 397, 27, kBackground));
    EXPECT_FALSE(AnyOtherThan(image, 0, CCaptionBar::kImageLeft, kBackground));
    EXPECT_TRUE(AnyOtherThan(image, CCaptionBar::kImageLeft, CCaptionBar::kImageLeft + 16, kBackground));
    EXPECT_FALSE(AnyOtherThan(image, CCaptionBar::kImageLeft + 16, CCaptionBar::kTextLeft, kBackground));
    EXPECT_TRUE(AnyOtherThan(image, CCaptionBar::kTextLeft, 200, kBackground));
    // The bitmap stands centred: its rows lie in (30 - 16) / 2 .. + 16.
    bool outside = false;
    // With a 16-pixel bitmap in a 30-pixel bar, (30 - 16) / 2 = 7, so rows 7 to 22 may hold the
    // bitmap and rows 0–6 and 23–29 must stay background.
    for (int x = CCaptionBar::kImageLeft; x < CCaptionBar::kImageLeft + 16; ++x)
        for (int y : {0, 1, 2, 3, 4, 5, 6, 23, 24, 25, 26, 27, 28, 29})
            outside = outside || !Same(image, x, y, kBackground);
    EXPECT_FALSE(outside);

    ShotPath();
    SaveWindowPng(*caption, ShotPath() + "caption-strip.png");
}

TEST_F(CaptionBarTest, WithoutABitmapTheTextStillStartsAtThirtyTwo)
{
    // SetIcon reports false for a bitmap id it cannot load, and the text must still start at
    // kTextLeft, leaving the bitmap strip empty.
    EXPECT_FALSE(caption->SetIcon(kMissingBitmap));
    const wxImage image = Paint(wxString::FromUTF8("货物组合 1"));
    EXPECT_FALSE(AnyOtherThan(image, 0, CCaptionBar::kTextLeft, kBackground));
    EXPECT_TRUE(AnyOtherThan(image, CCaptionBar::kTextLeft, 200, kBackground));
}

TEST_F(CaptionBarTest, WithTheGradientTheEndsDiffer)
{
    // Sums the absolute red, green and blue differences at row 15, the middle of the 30-pixel bar,
    // to allow small rounding in the drawn colours.
    auto distance = [](const wxImage& image, int x, const wxColour& colour) {
        return std::abs(image.GetRed(x, 15) - colour.Red()) + std::abs(image.GetGreen(x, 15) - colour.Green()) +
               std::abs(image.GetBlue(x, 15) - colour.Blue());
    };
    caption->SetGradient(true);
    const wxImage gradient = Paint(wxString());
    // With the gradient on, the left end stays within 6 of the background. The right end moves
    // away from it and comes within 6 of the system's inactive-caption gradient colour.
    EXPECT_LE(distance(gradient, 0, kBackground), 6);
    EXPECT_GT(distance(gradient, 399, kBackground), 6);
    EXPECT_EQ(distance(gradient, 399, wxSystemSettings::GetColour(wxSYS_COLOUR_GRADIENTINACTIVECAPTION)) <= 6,
              true);

    caption->SetGradient(false);
    const wxImage solid = Paint(wxString());
    // Turning the gradient off must give the exact background colour even at the far right.
    EXPECT_EQ(distance(solid, 399, kBackground), 0);
}
}  // namespace
