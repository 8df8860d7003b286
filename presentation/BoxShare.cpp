#include "presentation/BoxShare.h"

#include <algorithm>
#include <cmath>

std::uint64_t BoxesInShare(double fraction, std::uint64_t total)
{
    const double share = fraction >= 0 ? std::min(fraction, 1.0) : 0.0;
    const double exact = share * static_cast<double>(total);
    const double nearest = std::round(exact);
    // A few units of the last place, far below the step of one box for any count a double holds.
    const double tolerance = 1e-12 * std::max(1.0, exact);
    const double boxes = std::fabs(exact - nearest) <= tolerance ? nearest : std::floor(exact);
    return std::min(static_cast<std::uint64_t>(boxes), total);
}
