/*
 * Checks the six orientation codes: which carton dimension lies along x, y and z for each code,
 * the load and real sizes CBoxData reports per axis, each code's name text, the functions that
 * exchange two axes, the valid range 0 to 5, and the stacking rule with and without a table. kAxes
 * is written by hand, and Letters reads the same mapping back through GetOrientationDim, so the
 * two are compared code by code.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Element/BoxData.h"
#include "Element/Orientation.h"
#include "platform/StringTable.h"

namespace
{
// Which carton dimension lies along x, y, z per code, written out independently of the code.
struct AxisRow
{
    char x, y, z;
    const char* name;
};
const AxisRow kAxes[6] = {
    {'L', 'W', 'H', "立放,正向"}, {'W', 'L', 'H', "立放,横向"}, {'L', 'H', 'W', "侧放,正向"},
    {'H', 'L', 'W', "侧放,横向"}, {'H', 'W', 'L', "卧放,正向"}, {'W', 'H', 'L', "卧放,横向"},
};

// Maps a BoxDim to its letter; any value that is neither L nor W gives 'H'.
char DimLetter(BoxDim d)
{
    return d == BoxDim::L ? 'L' : d == BoxDim::W ? 'W' : 'H';
}

std::array<char, 3> Letters(std::uint8_t o)
{
    return {DimLetter(GetOrientationDim(o, Axis::X)), DimLetter(GetOrientationDim(o, Axis::Y)),
            DimLetter(GetOrientationDim(o, Axis::Z))};
}
}  // namespace

TEST(Orientation, AxisTableAndNamesForEveryCode)
{
    CBoxData goods;
    goods.LOAD_LENGTH = 300;
    goods.LOAD_WIDTH = 400;
    goods.LOAD_HEIGHT = 500;
    goods.REAL_LENGTH = 290;
    goods.REAL_WIDTH = 390;
    goods.REAL_HEIGHT = 490;
    // Every dimension has its own load and real size, so each getter's result shows which
    // dimension it chose.
    auto load = [&](char d) { return d == 'L' ? 300.0 : d == 'W' ? 400.0 : 500.0; };
    auto real = [&](char d) { return d == 'L' ? 290.0 : d == 'W' ? 390.0 : 490.0; };

    for (std::uint8_t o = 0; o < 6; ++o)
    {
        SCOPED_TRACE(int(o));
        const AxisRow& row = kAxes[o];
        EXPECT_EQ(Letters(o), (std::array<char, 3>{row.x, row.y, row.z}));
        EXPECT_EQ(goods.GetLoadDeep(o), load(row.x));
        EXPECT_EQ(goods.GetLoadHorz(o), load(row.y));
        EXPECT_EQ(goods.GetLoadVert(o), load(row.z));
        EXPECT_EQ(goods.GetRealDeep(o), real(row.x));
        EXPECT_EQ(goods.GetRealHorz(o), real(row.y));
        EXPECT_EQ(goods.GetRealVert(o), real(row.z));
        // The names sit at consecutive string ids starting at kOrientationNameId.
        EXPECT_EQ(LoadResString(kOrientationNameId + o), row.name);
    }
}

TEST(Orientation, DAndFExamples)
{
    CBoxData goods;
    goods.LOAD_LENGTH = 300;
    goods.LOAD_WIDTH = 400;
    goods.LOAD_HEIGHT = 500;
    // Code 3 puts H along x, L along y and W along z, giving 500, 300, 400; code 5 puts W, H, L
    // along them, giving 400, 500, 300.
    EXPECT_EQ(goods.GetLoadDeep(3), 500);
    EXPECT_EQ(goods.GetLoadHorz(3), 300);
    EXPECT_EQ(goods.GetLoadVert(3), 400);
    EXPECT_EQ(goods.GetLoadDeep(5), 400);
    EXPECT_EQ(goods.GetLoadHorz(5), 500);
    EXPECT_EQ(goods.GetLoadVert(5), 300);
}

TEST(Orientation, ExchangeTables)
{
    // Rows: code -> after exchanging y/z, x/z, x/y.
    const std::uint8_t expected[6][3] = {{2, 4, 1}, {5, 3, 0}, {0, 5, 3}, {4, 1, 2}, {3, 0, 5}, {1, 2, 4}};
    for (std::uint8_t o = 0; o < 6; ++o)
    {
        SCOPED_TRACE(int(o));
        EXPECT_EQ(RotateOrientYZ(o), expected[o][0]);
        EXPECT_EQ(RotateOrientXZ(o), expected[o][1]);
        EXPECT_EQ(RotateOrientXY(o), expected[o][2]);

        // The result is the orientation whose axes are the original's with the two exchanged.
        const std::array<char, 3> a = Letters(o);
        EXPECT_EQ(Letters(RotateOrientYZ(o)), (std::array<char, 3>{a[0], a[2], a[1]}));
        EXPECT_EQ(Letters(RotateOrientXZ(o)), (std::array<char, 3>{a[2], a[1], a[0]}));
        EXPECT_EQ(Letters(RotateOrientXY(o)), (std::array<char, 3>{a[1], a[0], a[2]}));

        // Each exchange undoes itself, so applying it twice returns the original code.
        EXPECT_EQ(RotateOrientXZ(RotateOrientXZ(o)), o);
        EXPECT_EQ(RotateOrientYZ(RotateOrientYZ(o)), o);
        EXPECT_EQ(RotateOrientXY(RotateOrientXY(o)), o);
    }
}

TEST(Orientation, ValidCodes)
{
    // Every byte value is tried, and only 0 through 5 may be valid.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(IsValidOrientation(static_cast<std::uint8_t>(code)), code <= 5) << code;
}

TEST(Orientation, StackClassRule)
{
    struct Case
    {
        std::uint8_t upper, support;
        bool allowed;
    };
    // Without a table, every case fits the rule that the upper class must be at least the support
    // class: 2 on 1 and 255 on 0 are allowed, 1 on 2 and 254 on 255 are not, and equal classes
    // pass.
    const Case cases[] = {
        {1, 1, true},   {1, 2, false},  {99, 100, false}, {0, 100, false}, {100, 100, true},
        {0, 0, true},   {255, 0, true}, {254, 255, false}, {255, 255, true}, {2, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanStackOn(c.upper, c.support, nullptr) != 0, c.allowed) << int(c.upper) << " on " << int(c.support);
}

TEST(Orientation, StackTableEntryIsReturnedAsStored)
{
    // Row = upper class, column = support class; the table may forbid what the plain rule allows.
    CStackTable table;
    // Only two entries are set. CanStackOn returns the stored integer itself, so 7 comes back as 7
    // and not as a plain yes or no.
    table.SetSize(3);
    for (CIntegerArray& row : table)
        row.SetSize(3);
    table[2][1] = 0;
    table[1][2] = 7;
    EXPECT_EQ(CanStackOn(2, 1, &table), 0);
    EXPECT_EQ(CanStackOn(1, 2, &table), 7);
}
