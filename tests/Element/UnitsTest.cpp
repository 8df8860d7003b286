/*
 * Tests the unit tables. Length codes 1 to 6 and weight codes 1 to 4 map to short names, parse
 * back from those exact names, and convert to and from millimetres or grams. Codes outside the
 * tables give the name "Invalid" and convert to 0. Texts that are not an exact, case-matching name
 * parse to kUnknownUnit. ConvertLength and ConvertWeight take the target unit first, then the
 * value, then the source unit.
 */
#include <gtest/gtest.h>

#include "Element/Units.h"

TEST(Units, NamesAndParsingFollowTheTables)
{
    const char* lengths[] = {"mm", "cm", "dm", "m", "in", "ft"};
    for (int code = 1; code <= 6; ++code)
    {
        EXPECT_EQ(GetLengthUnitName(code), lengths[code - 1]);
        EXPECT_EQ(ParseLengthUnit(lengths[code - 1]), code);
    }
    const char* weights[] = {"g", "kg", "t", "lbs"};
    for (int code = 1; code <= 4; ++code)
    {
        EXPECT_EQ(GetWeightUnitName(code), weights[code - 1]);
        EXPECT_EQ(ParseWeightUnit(weights[code - 1]), code);
    }
}

TEST(Units, CodesOutsideTheTablesAreInvalid)
{
    // The values probe both ends of the table (0 and 7), negatives, and values above a byte.
    for (int code : {0, 7, 255, -1, 256, 1000})
    {
        EXPECT_EQ(GetLengthUnitName(code), "Invalid") << code;
        EXPECT_EQ(LengthToMMValue(5, code), 0.0) << code;
        EXPECT_EQ(MMToLength(5, code), 0.0) << code;
    }
    for (int code : {0, 5, 6, 255, -1, 256})
    {
        EXPECT_EQ(GetWeightUnitName(code), "Invalid") << code;
        EXPECT_EQ(WeightToGramValue(5, code), 0.0) << code;
        EXPECT_EQ(GramToWeight(5, code), 0.0) << code;
    }
}

TEST(Units, TextsThatNameNoUnit)
{
    // Matching is exact: case, surrounding spaces and longer words all fail, and a weight name is
    // not a length.
    for (const char* text : {"MM", "mm ", " mm", "", "Mm", "lbs", "millimetre"})
        EXPECT_EQ(ParseLengthUnit(text), kUnknownUnit) << text;
    for (const char* text : {"G", "kg ", "", "mm", "lb", "T"})
        EXPECT_EQ(ParseWeightUnit(text), kUnknownUnit) << text;
    // "m" still parses to 4, so the comparison is on the whole text rather than a prefix.
    EXPECT_EQ(ParseLengthUnit("m"), 4);
    EXPECT_EQ(kUnknownUnit, 0xFF);
}

TEST(Units, Conversions)
{
    const struct
    {
        int target;
        double value;
        int source;
        double expected;
    } lengths[] = {
        {2, 1000, 1, 100}, {6, 304.8, 1, 1}, {1, 5, 7, 0}, {7, 5, 1, 0}, {1, 2, 4, 2000},
        {1, 1, 5, 25.4},   {4, 1, 4, 1},     {1, 3, 3, 300}, {0, 5, 1, 0}, {1, 5, 0, 0},
    };
    for (const auto& c : lengths)
        EXPECT_EQ(ConvertLength(c.target, c.value, c.source), c.expected)
            << c.target << " " << c.value << " " << c.source;

    const struct
    {
        int target;
        double value;
        int source;
        double expected;
    } weights[] = {
        {1, 2, 3, 2000000}, {4, 453.6, 1, 1}, {1, 1, 4, 453.6}, {3, 1000, 2, 1}, {1, 5, 5, 0}, {5, 5, 1, 0},
    };
    for (const auto& c : weights)
        EXPECT_EQ(ConvertWeight(c.target, c.value, c.source), c.expected)
            << c.target << " " << c.value << " " << c.source;
}

TEST(Units, UnitFirstFormsMatchValueFirstForms)
{
    // LengthToMM takes the unit first, so this is 2 in = 50.8 mm. LengthToMMValue takes the value
    // first.
    EXPECT_EQ(LengthToMM(5, 2), 50.8);
    EXPECT_EQ(LengthToMM(2, 2), LengthToMMValue(2, 2));
    EXPECT_EQ(WeightToGram(2, 1.5), 1500);
    EXPECT_EQ(WeightToGram(4, 2), WeightToGramValue(2, 4));
    EXPECT_EQ(MMToLength(1000, 4), 1);
    EXPECT_EQ(GramToWeight(1000, 2), 1);
}
