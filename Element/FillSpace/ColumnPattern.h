#pragma once

#include <cstdint>

#include "platform/Array.h"

class CBoxData;

// The best four-block arrangement of one goods type in the length-height section of a space,
// mixing an orientation o with o', the orientation with x and z exchanged:
//   back-lower  (o)  on the floor at the back;
//   back-upper  (o') on the back-lower block, may overhang its front;
//   front-lower (o') on the floor in front of the back-lower block, no higher than it;
//   front-upper (o)  on the front-lower block, starting behind whichever back block reaches further.
// All counts 0 means that no arrangement was found; a found one has every count at least 1.
struct CColumnPattern
{
    std::uint32_t backLowerNx = 0;
    std::uint32_t backLowerNz = 0;
    std::uint32_t backUpperNx = 0;
    std::uint32_t backUpperNz = 0;
    std::uint32_t frontUpperNx = 0;
    std::uint32_t frontUpperNz = 0;
    std::uint32_t frontLowerNx = 0;
    std::uint32_t frontLowerNz = 0;

    std::uint32_t GetBoxCount() const
    {
        return backLowerNx * backLowerNz + backUpperNx * backUpperNz + frontUpperNx * frontUpperNz +
               frontLowerNx * frontLowerNz;
    }
};

// Six patterns, indexed by orientation code.
class CColumnPatternArray : public CArray<CColumnPattern>
{
public:
    using CArray<CColumnPattern>::CArray;
};

// Sets patterns to six elements: the best section of every allowed orientation for a space of
// length L and height H, all zero for the others. An orientation whose top face may not carry the
// goods itself gets one layer in each of its blocks.
void BuildColumnPatterns(CColumnPatternArray& patterns, const CBoxData& goods, double L, double H);

// The pattern of one orientation as BuildColumnPatterns computes it (all zero when not allowed).
CColumnPattern BuildColumnPattern(const CBoxData& goods, std::uint8_t o, double L, double H);

// Exhaustive search for one orientation: d and v are the box's sizes along x and z in o; MD, MV the
// count limits of o along x and z, MDr, MVr those of o'; ovX how far a box in o may overhang along
// x, ovZ how far a box in o' may. Among equal totals the last one found wins.
CColumnPattern BestFourBlockSection(double d, double v, double L, double H, std::int32_t MD, std::int32_t MV,
                                    std::int32_t MDr, std::int32_t MVr, double ovX, double ovZ);
