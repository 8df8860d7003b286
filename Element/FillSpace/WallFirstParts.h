#pragma once
// What stands first in the walls of two and three blocks: block 1 as a base that the next blocks
// stand on, or as high as it may stand with the next blocks on the floor beside it.

#include <algorithm>
#include <cstdint>

#include "Element/FillSpace/WallTypeSearch.h"

namespace wall
{
// What every first part shares: blocks 2 and 3 are tried from every line, nothing is counted ahead.
class FirstPartRules
{
public:
    explicit FirstPartRules(const WallStart& at) : at(at) {}

    int SecondFrom() const { return 0; }
    int ThirdFrom(int) const { return 0; }
    void ForFirst(const FirstPart&) {}

protected:
    const WallStart& at;
};

// A first part beside which blocks 2 and 3 stand on the floor, no deeper than it.
class FloorBesideFirst : public FirstPartRules
{
public:
    using FirstPartRules::FirstPartRules;

    bool SecondStands(int line) const { return at.boxes.OnFloor(line); }

protected:
    double RoomBeside(const FirstPart& first) const
    {
        return RoomVolume(first.x, at.space.W - first.y, at.space.H);
    }
};

// Block 1 a number of rows wide, as many layers high as the search tries: a base that blocks 2 and
// 3 stand on, reaching beyond it by their overhang.
class BaseOfWidth : public FirstPartRules
{
public:
    BaseOfWidth(const WallStart& at, std::uint32_t rows) : FirstPartRules(at), ny1(rows) {}

    std::uint32_t FirstSteps() const { return ny1 == 0 ? 0 : Min(at.q / ny1, Layers(at.space.H, at.b1)); }
    bool First(std::uint32_t nz1, FirstPart& first) const
    {
        if (!MakeFirstPart(at, {Min(at.depth1, Div(at.q, ny1, nz1)), ny1, nz1}, first))
            return false;
        first.room = RoomVolume(first.reachX, first.reachY, at.space.H - first.z);
        return true;
    }
    bool SecondStands(int line) const { return at.boxes.CarriedByFirst(line); }

protected:
    std::uint32_t ny1;
};

// Block 1 across the whole width of the space.
class FullWidthBase : public BaseOfWidth
{
public:
    explicit FullWidthBase(const WallStart& at) : BaseOfWidth(at, Rows(at.space.W, at.b1)) {}
};

// Block 1 as high as it may stand, as many rows wide as the search tries: blocks 2 and 3 stand on
// the floor in the strip beside it, no deeper than it.
class BesideFullHeight : public FloorBesideFirst
{
public:
    explicit BesideFullHeight(const WallStart& at) : FloorBesideFirst(at), nz1(Layers(at.space.H, at.b1)) {}

    std::uint32_t FirstSteps() const
    {
        return nz1 == 0 ? 0 : Min(at.q / nz1, Rows(at.space.W, at.b1));
    }
    bool First(std::uint32_t ny1, FirstPart& first) const
    {
        if (!MakeFirstPart(at, {Min(at.depth1, Div(at.q, ny1, nz1)), ny1, nz1}, first))
            return false;
        first.room = RoomBeside(first);
        return true;
    }

private:
    std::uint32_t nz1;
};

// A wall of two blocks: block 2 follows from the first part alone, in one step.
template <class First>
struct TwoBlocks : First
{
    static constexpr bool kThirdBlock = false;
    using First::First;

    std::uint32_t SecondSteps(const BoxInOrient&, std::uint32_t, const FirstPart&) const { return 1; }
};

// Block 2 on block 1, reaching beyond it by its overhang: as many rows as fit, as many layers as the
// boxes left and the room above allow, then `deep` boxes deep at the most.
inline BlockCounts BlockOnFirst(const WallStart& at, const BoxInOrient& b2, std::uint32_t r2, const FirstPart& first,
                                std::uint32_t deep)
{
    const std::uint32_t ny2 = Rows(std::min(at.space.W, first.y + b2.OY), b2);
    if (ny2 == 0)
        return {};
    const std::uint32_t nz2 = Min(r2 / ny2, Layers(at.space.H - first.z, b2));
    if (nz2 == 0)
        return {};
    return {Min(Div(r2, ny2, nz2), deep), ny2, nz2};
}
}  // namespace wall
