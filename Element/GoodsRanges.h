#pragma once

#include <cstdint>

class CBoxData;

// What the goods dialog takes for each field, in the unit the dialog shows it in (sizes in the
// record's length unit, weights in its weight unit). Whatever else makes goods (an import) keeps
// to the same ranges, so every goods can be opened and confirmed in the dialog unchanged.
namespace GoodsRange
{
constexpr double kMinSize = 0.0001;
constexpr double kMaxSize = 10000;
constexpr double kMaxTolerance = 10000;
constexpr double kMinSupport = 1;  // percent
constexpr double kMaxSupport = 100;
constexpr double kMinWeight = 0.000001;
constexpr double kMaxWeight = 10000000;
constexpr double kMaxPrice = 100000;
constexpr int kMinStackClass = 1;
constexpr int kMaxStackClass = 99;
constexpr double kMinPieces = 1;
constexpr double kMaxPieces = 100000;
}  // namespace GoodsRange

// The unit a record's code is shown and saved in: the code itself when it names a unit, else
// mm or g.
std::uint8_t ShownLengthUnit(std::uint8_t code);
std::uint8_t ShownWeightUnit(std::uint8_t code);

// Whether the real and load sizes, shown in the record's length unit, lie in the dialog's range.
bool HasSizesInRange(const CBoxData& goods);
// Whether a weight in grams, shown in the record's weight unit, lies in the dialog's range.
bool IsWeightInRange(const CBoxData& goods, double grams);
