/*
 * Checks the palette's geometry and keyboard rules without opening any window. The rules come from
 * CColourPaletteLayout: arrow-key movement, mapping a colour to a cell or box, cell and box
 * rectangles with hit tests, and popup placement through PlacePalettePopup. Most tests build one
 * layout for each of the four combinations of the optional default and custom boxes. Their
 * expected results are stored as arrays indexed by the Boxes value. The grid the tables assume has
 * eight columns and cells 0 to 39.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "controls/ColourPalette.h"

namespace
{
// Which of the two boxes a palette has.
enum Boxes
{
    both,
    defaultOnly,
    customOnly,
    neither,
    // The number of combinations. It sizes every expected array, so those arrays must keep the
    // enum's order.
    boxesCount
};

// The first constructor argument is passed as 2 as it stands. The two flags are worked out from
// the enum, so "both" turns on both boxes and "neither" turns on none.
CColourPaletteLayout MakeLayout(Boxes boxes, int textWidth = 60, int textHeight = 14)
{
    return CColourPaletteLayout(2, textWidth, textHeight, boxes == both || boxes == defaultOnly,
                                boxes == both || boxes == customOnly);
}

// Short names for the box and "nothing" indices so the tables below stay on one line each.
constexpr int D = kPaletteDefaultBox;
constexpr int C = kPaletteCustomBox;
constexpr int N = kPaletteNone;

struct KeyCase
{
    int from;
    PaletteKey key;
    int expected[boxesCount];  // with both boxes, the default box only, the custom box only, neither
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    // gtest calls this to name a failing parameter. The array is indexed by the key's integer
    // value, so its order has to match PaletteKey's enumerators.
    static const char* keys[] = {"Up", "Down", "Left", "Right"};
    *out << keys[static_cast<int>(c.key)] << " from " << c.from;
}

class PaletteKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(PaletteKeyTest, KeyMovesTheHighlightAsTheTableSays)
{
    const KeyCase& c = GetParam();
    for (int boxes = 0; boxes < boxesCount; ++boxes)
    {
        const CColourPaletteLayout layout = MakeLayout(static_cast<Boxes>(boxes));
        // A highlight can't start on a box the layout lacks, so that combination's column in the
        // table is never read.
        const bool fromAbsentBox =
            (c.from == D && !layout.HasDefaultBox()) || (c.from == C && !layout.HasCustomBox());
        if (fromAbsentBox)
            continue;
        EXPECT_EQ(layout.Navigate(c.from, c.key), c.expected[boxes]) << "boxes case " << boxes;
    }
}

using K = PaletteKey;
// Down and right walk forward through cells 0 to 39, then the custom box, then the default box,
// then back to 0. Up and left walk the same cycle backwards, and any box that is absent is
// skipped. For example, Down from 35 (the last row) gives the custom box when there is one,
// otherwise the default box, otherwise cell 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteKeyTest,
    ::testing::Values(
        // From the default box.
        KeyCase{D, K::down, {0, 0, 0, 0}}, KeyCase{D, K::right, {0, 0, 0, 0}},
        KeyCase{D, K::up, {C, 39, C, 39}}, KeyCase{D, K::left, {C, 39, C, 39}},
        // From the custom box.
        KeyCase{C, K::down, {D, D, 0, 0}}, KeyCase{C, K::right, {D, D, 0, 0}},
        KeyCase{C, K::up, {39, 39, 39, 39}}, KeyCase{C, K::left, {39, 39, 39, 39}},
        // Inside the grid: row 2, column 3 is cell 19.
        KeyCase{19, K::down, {27, 27, 27, 27}}, KeyCase{19, K::up, {11, 11, 11, 11}},
        KeyCase{19, K::right, {20, 20, 20, 20}}, KeyCase{19, K::left, {18, 18, 18, 18}},
        // Wrapping between rows.
        KeyCase{7, K::right, {8, 8, 8, 8}}, KeyCase{8, K::left, {7, 7, 7, 7}},
        // Leaving the grid at its edges.
        KeyCase{35, K::down, {C, D, C, 0}}, KeyCase{39, K::right, {C, D, C, 0}},
        KeyCase{3, K::up, {D, D, C, 39}}, KeyCase{0, K::left, {D, D, C, 39}},
        // Nothing highlighted yet counts as row -1, column -1.
        KeyCase{N, K::down, {C, D, C, 0}}, KeyCase{N, K::right, {C, D, C, 0}},
        KeyCase{N, K::up, {D, D, C, 39}}, KeyCase{N, K::left, {D, D, C, 39}}));

// Each table colour must map back to its own index, so the colours must be distinct and the search
// must return the first match.
TEST(ColourPaletteLayoutTest, EveryTableColourFindsItsOwnCell)
{
    const CColourPaletteLayout layout = MakeLayout(both);
    const auto& colours = GetPaletteColours();
    for (int i = 0; i < kPaletteColourCount; ++i)
        EXPECT_EQ(layout.FindColourCell(colours[i].colour), i) << colours[i].name;
}

struct FindCase
{
    COLORREF colour;
    int expected[boxesCount];
};

class PaletteFindTest : public ::testing::TestWithParam<FindCase>
{
};

// A colour outside the table goes to a box. CLR_DEFAULT prefers the default box and falls back to
// the custom box. Any other colour takes only the custom box, and without a suitable box the
// result is "nothing".
TEST_P(PaletteFindTest, ColoursOutsideTheTableChooseABox)
{
    const FindCase& c = GetParam();
    for (int boxes = 0; boxes < boxesCount; ++boxes)
        EXPECT_EQ(MakeLayout(static_cast<Boxes>(boxes)).FindColourCell(c.colour), c.expected[boxes]) << boxes;
}

INSTANTIATE_TEST_SUITE_P(Colours, PaletteFindTest,
                         ::testing::Values(FindCase{CLR_DEFAULT, {D, D, C, N}},
                                           FindCase{MakeColour(1, 2, 3), {C, N, C, N}},
                                           // Blue and red told apart by the channel order.
                                           FindCase{MakeColour(0, 0, 255), {13, 13, 13, 13}},
                                           FindCase{MakeColour(255, 0, 0), {16, 16, 16, 16}}));

// The cells tile eight columns between the default box above and the custom box below, inside
// the window; a point hits exactly what lies under it.
TEST(ColourPaletteLayoutTest, CellsAndBoxesTileTheWindowAndHitTestsFindThem)
{
    // The same checks run for every box combination, so the grid's position may shift with the
    // boxes but never its shape.
    for (int boxes = 0; boxes < boxesCount; ++boxes)
    {
        const CColourPaletteLayout layout = MakeLayout(static_cast<Boxes>(boxes));
        const int cell = layout.GetCellSize();
        const CRect first = layout.GetRect(0);
        for (int i = 0; i < kPaletteColourCount; ++i)
        {
            const CRect r = layout.GetRect(i);
            ASSERT_EQ(r.Width(), cell);
            ASSERT_EQ(r.Height(), cell);
            // The position is derived from the index: cell 19 sits at column 19 % 8 = 3 and row 19
            // / 8 = 2, that is three cells right of and two cells below cell 0.
            EXPECT_EQ(r.left, first.left + (i % 8) * cell) << i;
            EXPECT_EQ(r.top, first.top + (i / 8) * cell) << i;
            EXPECT_EQ(layout.HitTest((r.left + r.right) / 2, (r.top + r.bottom) / 2), i);
            EXPECT_EQ(layout.HitTest(r.left, r.top), i);
            // The right and bottom edges are exclusive. Right - 1 and bottom - 1 still hit the
            // cell, and the next cell begins at right.
            EXPECT_EQ(layout.HitTest(r.right - 1, r.bottom - 1), i);
        }
        const CRect last = layout.GetRect(kPaletteColourCount - 1);
        EXPECT_LE(last.right, layout.GetWidth());
        EXPECT_LE(last.bottom, layout.GetHeight());
        const CRect defaultBox = layout.GetRect(D);
        const CRect customBox = layout.GetRect(C);
        // An absent box is reported as an empty rectangle, not left out.
        EXPECT_EQ(defaultBox.IsEmpty(), !layout.HasDefaultBox());
        EXPECT_EQ(customBox.IsEmpty(), !layout.HasCustomBox());
        if (layout.HasDefaultBox())
        {
            EXPECT_LE(defaultBox.bottom, first.top);
            // The 5-pixel offsets stay inside the box's corner, so this checks that hit testing
            // reaches the box and not just its centre.
            EXPECT_EQ(layout.HitTest(defaultBox.left + 5, defaultBox.top + 5), D);
        }
        if (layout.HasCustomBox())
        {
            EXPECT_GE(customBox.top, last.bottom);
            EXPECT_LE(customBox.bottom, layout.GetHeight());
            EXPECT_EQ(layout.HitTest(customBox.right - 5, customBox.bottom - 5), C);
        }
        // The margin around everything hits nothing.
        EXPECT_EQ(layout.HitTest(0, 0), N);
        // Both window corners lie in the margin for every combination, including the one where the
        // custom box is near the bottom.
        EXPECT_EQ(layout.HitTest(layout.GetWidth() - 1, layout.GetHeight() - 1), N);
    }
}

TEST(ColourPaletteLayoutTest, AWideBoxTextWidensTheWindowAndItsBoxes)
{
    const CColourPaletteLayout narrow = MakeLayout(both, 20);
    const CColourPaletteLayout wide = MakeLayout(both, 400);
    EXPECT_GT(wide.GetWidth(), 400);
    // The narrow layout's width equals the wide layout's grid extent plus one margin. This shows
    // that the grid's left edge doesn't move with the text width, and that narrow text leaves the
    // grid to set the width.
    EXPECT_EQ(narrow.GetWidth(), wide.GetRect(0).left + 8 * wide.GetCellSize() + wide.GetMargin());
    EXPECT_GE(wide.GetRect(D).Width(), 400);
    EXPECT_EQ(wide.GetRect(C).Width(), wide.GetRect(D).Width());
}

struct PlaceCase
{
    const char* name;
    int x;
    int y;
    int expectedX;
    int expectedY;
};

class PalettePlaceTest : public ::testing::TestWithParam<PlaceCase>
{
};

// A 150 x 130 popup under a 20-pixel button on a 1280 x 1024 screen.
TEST_P(PalettePlaceTest, PopupStaysOnTheScreen)
{
    const PlaceCase& c = GetParam();
    int x = c.x;
    int y = c.y;
    // x and y are changed in place, and the 20 passed here is the button height from the comment
    // above.
    PlacePalettePopup(x, y, 150, 130, 20, CRect{0, 0, 1280, 1024});
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
}

// Worked cases: JustFits ends exactly at 1130 + 150 = 1280 and 894 + 130 = 1024, so touching an
// edge is allowed. BeyondTheRightEdge is pulled back to 1280 - 150 = 1130. BelowTheBottom flips to
// 900 - 130 - 20 = 750. BottomRightCorner does both, giving 1130 and 1000 - 150 = 850. The lambda
// gives each case its name as the gtest suffix.
INSTANTIATE_TEST_SUITE_P(Cases, PalettePlaceTest,
                         ::testing::Values(PlaceCase{"Fits", 100, 200, 100, 200},
                                           PlaceCase{"JustFits", 1130, 894, 1130, 894},
                                           PlaceCase{"BeyondTheRightEdge", 1200, 200, 1130, 200},
                                           PlaceCase{"LeftOfTheScreen", -40, 200, 0, 200},
                                           // Above the button: its own height and the button's.
                                           PlaceCase{"BelowTheBottom", 100, 900, 100, 750},
                                           PlaceCase{"BottomRightCorner", 1250, 1000, 1130, 850}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
