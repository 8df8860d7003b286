/*
 * Checks that LoadResString gives the unit and orientation texts for ids 63003 to 63018, and an
 * empty string for ids with no text, including negative and very large ones.
 */
#include <gtest/gtest.h>

#include "platform/StringTable.h"

TEST(StringTable, GivesTheUnitAndOrientationTexts)
{
    const struct { int id; const char* text; } cases[] = {
        {63003, "克"}, {63004, "千克"}, {63005, "吨"}, {63006, "磅"},
        {63007, "毫米"}, {63008, "厘米"}, {63009, "分米"}, {63010, "米"}, {63011, "英寸"}, {63012, "英尺"},
        {63013, "立放,正向"}, {63014, "立放,横向"}, {63015, "侧放,正向"},
        {63016, "侧放,横向"}, {63017, "卧放,正向"}, {63018, "卧放,横向"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(StringTable, MissingIdGivesEmptyText)
{
    EXPECT_EQ(LoadResString(1), "");
    EXPECT_EQ(LoadResString(-5), "");
    EXPECT_EQ(LoadResString(99999), "");
}
