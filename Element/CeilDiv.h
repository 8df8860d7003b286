#pragma once

#include <cstdint>

// Room for the product of three 32-bit counts (pieces x cartons x amounts) without overflow.
using WideCount = __int128;

// a / b rounded up for a >= 0: the quotient of a + b - 1 and b, truncated toward zero. A divisor
// below 1 counts as 1 (pieces per carton read from files or imports may be 0), and the sum is
// formed in 64 bits, so no argument divides by zero or overflows.
std::int32_t CeilDiv(std::int32_t a, std::int32_t b);

// The same rounding for carton counts computed from wide products: a divisor below 1 counts as
// 1, and the quotient is held to 0 .. 2^31 - 1, never wrapped.
std::int32_t CeilDivCount(WideCount a, WideCount b);
