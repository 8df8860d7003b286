/*
 * Checks a goods record against the dialog's field ranges after converting its stored millimetre
 * and gram values into the unit its codes name.
 */
#include "Element/GoodsRanges.h"

#include "Element/BoxData.h"
#include "Element/Units.h"

std::uint8_t ShownLengthUnit(std::uint8_t code)
{
    // Codes outside 1 to 6 fall back to 1; weights do the same with 1 to 4.
    return code >= 1 && code <= 6 ? code : 1;
}

std::uint8_t ShownWeightUnit(std::uint8_t code)
{
    return code >= 1 && code <= 4 ? code : 1;
}

bool HasSizesInRange(const CBoxData& goods)
{
    const std::uint8_t unit = ShownLengthUnit(goods.DIMENSION_UNIT);
    for (double mm : {goods.REAL_LENGTH, goods.REAL_WIDTH, goods.REAL_HEIGHT, goods.LOAD_LENGTH, goods.LOAD_WIDTH,
                      goods.LOAD_HEIGHT})
    {
        const double shown = ConvertLength(unit, mm, 1);
        // The range test is negated so that a NaN size, for which both comparisons are false, also
        // fails.
        if (!(shown >= GoodsRange::kMinSize && shown <= GoodsRange::kMaxSize))
            return false;
    }
    return true;
}

bool IsWeightInRange(const CBoxData& goods, double grams)
{
    const double shown = ConvertWeight(ShownWeightUnit(goods.WEIGHT_UNIT), grams, 1);
    return shown >= GoodsRange::kMinWeight && shown <= GoodsRange::kMaxWeight;
}
