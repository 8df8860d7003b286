#pragma once

#include <cassert>
#include <cstdint>

#include "Element/NumberArrays.h"
#include "platform/Array.h"

// The six ways a carton can stand, codes 0 to 5 (A to F). Each code says which carton
// dimension lies along the container's x (length), y (width) and z (height).
//
//   code  x  y  z
//   0 A   L  W  H
//   1 B   W  L  H
//   2 C   L  H  W
//   3 D   H  L  W
//   4 E   H  W  L
//   5 F   W  H  L

inline constexpr int kOrientationCount = 6;

// A carton dimension of the goods record.
enum class BoxDim : std::uint8_t
{
    L = 0,  // LOAD_LENGTH / REAL_LENGTH
    W = 1,  // LOAD_WIDTH / REAL_WIDTH
    H = 2,  // LOAD_HEIGHT / REAL_HEIGHT
};

// A container axis.
enum class Axis : std::uint8_t
{
    X = 0,  // along the container's length
    Y = 1,  // across
    Z = 2,  // upward
};

// The first string-table id of the orientation names; code o is shown as id + o.
inline constexpr int kOrientationNameId = 63013;

inline constexpr BoxDim kOrientationAxes[kOrientationCount][3] = {
    {BoxDim::L, BoxDim::W, BoxDim::H},
    {BoxDim::W, BoxDim::L, BoxDim::H},
    {BoxDim::L, BoxDim::H, BoxDim::W},
    {BoxDim::H, BoxDim::L, BoxDim::W},
    {BoxDim::H, BoxDim::W, BoxDim::L},
    {BoxDim::W, BoxDim::H, BoxDim::L},
};

// Whether the code, taken as an unsigned byte, is 0 to 5.
constexpr bool IsValidOrientation(std::uint8_t code) { return code < kOrientationCount; }

// The carton dimension that orientation o puts along the axis. Asserts a valid code.
inline BoxDim GetOrientationDim(std::uint8_t o, Axis axis)
{
    assert(IsValidOrientation(o));
    return kOrientationAxes[o][static_cast<int>(axis)];
}

// The orientation after exchanging two container axes: the dimension that lay along one of them
// now lies along the other; the third keeps its dimension. Each is its own inverse.
std::uint8_t RotateOrientXZ(std::uint8_t code);
std::uint8_t RotateOrientYZ(std::uint8_t code);
std::uint8_t RotateOrientXY(std::uint8_t code);

// A stack table: row = the upper carton's stack class, column = the support class of the face
// it would stand on; a non-zero entry allows it.
using CStackTable = CArray<CIntegerArray>;

// Non-zero when a carton of stack class upperClass may stand on a face of support class
// supportClass. Without a table: upperClass >= supportClass. With a table: its entry, unchanged;
// the caller makes sure both indices exist.
std::int32_t CanStackOn(std::uint8_t upperClass, std::uint8_t supportClass, const CStackTable* table = nullptr);
