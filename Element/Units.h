#pragma once

#include <cstdint>
#include <string>

// Lengths are held in millimetres and weights in grams; every goods and container record also
// keeps the units its user chose, as these codes. Length codes: 1 mm, 2 cm, 3 dm, 4 m, 5 in,
// 6 ft. Weight codes: 1 g, 2 kg, 3 t, 4 lbs.

// The code of a text that names no unit.
constexpr std::uint8_t kUnknownUnit = 0xFF;

// The unit's short text ("mm", "kg", ...), or "Invalid" for a code outside the table.
std::string GetLengthUnitName(int code);
std::string GetWeightUnitName(int code);

// The code whose text equals the whole text exactly (case-sensitive, no trimming); kUnknownUnit
// when none does.
std::uint8_t ParseLengthUnit(const std::string& text);
std::uint8_t ParseWeightUnit(const std::string& text);

// Conversions to and from millimetres; 0 for a code outside the table.
double LengthToMMValue(double value, int code);
double MMToLength(double value, int code);
double LengthToMM(int code, double value);
double ConvertLength(int targetCode, double value, int sourceCode);

// Conversions to and from grams; 0 for a code outside the table.
double WeightToGramValue(double value, int code);
double GramToWeight(double value, int code);
double WeightToGram(int code, double value);
double ConvertWeight(int targetCode, double value, int sourceCode);
