/*
 * Turns unit codes into text, text into codes, and values to and from millimetres or grams, using
 * one table for lengths and one for weights. Each public function picks a table and hands it to a
 * template. FindUnit checks the code's range and returns the entry at code minus 1, so all the
 * templates share one idea of which codes are valid.
 */
#include "Element/Units.h"

#include <cstddef>

namespace
{
struct UnitInfo
{
    const char* text;
    double factor;  // millimetres or grams per unit
};

// Index = code - 1.
constexpr UnitInfo kLengthUnits[] = {
    {"mm", 1.0}, {"cm", 10.0}, {"dm", 100.0}, {"m", 1000.0}, {"in", 25.4}, {"ft", 304.8},
};
constexpr UnitInfo kWeightUnits[] = {
    {"g", 1.0}, {"kg", 1000.0}, {"t", 1000000.0}, {"lbs", 453.6},
};

// Valid codes run from 1 to N. Code 0, code 7 for lengths and code 5 for weights all give null.
template <std::size_t N>
const UnitInfo* FindUnit(const UnitInfo (&table)[N], int code)
{
    if (code < 1 || code > static_cast<int>(N))
        return nullptr;
    return &table[code - 1];
}

template <std::size_t N>
std::string UnitName(const UnitInfo (&table)[N], int code)
{
    const UnitInfo* unit = FindUnit(table, code);
    return unit ? unit->text : "Invalid";
}

template <std::size_t N>
std::uint8_t ParseUnit(const UnitInfo (&table)[N], const std::string& text)
{
    // Returns index plus 1 so that the code found here is the same one FindUnit accepts.
    for (std::size_t i = 0; i < N; ++i)
        if (text == table[i].text)
            return static_cast<std::uint8_t>(i + 1);
    return kUnknownUnit;
}

template <std::size_t N>
double ToBase(const UnitInfo (&table)[N], double value, int code)
{
    const UnitInfo* unit = FindUnit(table, code);
    return unit ? value * unit->factor : 0.0;
}

// Divides by the factor, so 50.8 mm with code 5 gives 2 inches.
template <std::size_t N>
double FromBase(const UnitInfo (&table)[N], double value, int code)
{
    const UnitInfo* unit = FindUnit(table, code);
    return unit ? value / unit->factor : 0.0;
}
}  // namespace

std::string GetLengthUnitName(int code)
{
    return UnitName(kLengthUnits, code);
}

std::string GetWeightUnitName(int code)
{
    return UnitName(kWeightUnits, code);
}

std::uint8_t ParseLengthUnit(const std::string& text)
{
    return ParseUnit(kLengthUnits, text);
}

std::uint8_t ParseWeightUnit(const std::string& text)
{
    return ParseUnit(kWeightUnits, text);
}

double LengthToMMValue(double value, int code)
{
    return ToBase(kLengthUnits, value, code);
}

double MMToLength(double value, int code)
{
    return FromBase(kLengthUnits, value, code);
}

// Same as LengthToMMValue with the arguments in the other order.
double LengthToMM(int code, double value)
{
    return LengthToMMValue(value, code);
}

// Goes through millimetres: 2 ft is 609.6 mm, which is 24 in. An invalid code on either side gives
// 0.
double ConvertLength(int targetCode, double value, int sourceCode)
{
    return MMToLength(LengthToMMValue(value, sourceCode), targetCode);
}

double WeightToGramValue(double value, int code)
{
    return ToBase(kWeightUnits, value, code);
}

double GramToWeight(double value, int code)
{
    return FromBase(kWeightUnits, value, code);
}

double WeightToGram(int code, double value)
{
    return WeightToGramValue(value, code);
}

// Goes through grams: 1 kg is 1000 g, which divided by 453.6 is about 2.2046 lbs.
double ConvertWeight(int targetCode, double value, int sourceCode)
{
    return GramToWeight(WeightToGramValue(value, sourceCode), targetCode);
}
