#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "presentation/ZoneSplit.h"

namespace
{
constexpr COLORREF kColour = MakeColour(10, 20, 30);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SplitCase
{
    const char* name;
    CBoxData goods;
    int orientation;
    std::uint32_t nx, ny, nz;
    CPoint3D at;
};

// Corner-fitting zones of a 2000 x 1000 x 1000 container: 600 x 300 x 250 under the ceiling at
// the back wall, one at each side.
const CPlacement kNear(600, 300, 250, 0, 0, 750, 0);
const CPlacement kFar(600, 300, 250, 0, 700, 750, 0);

// Every box of the parts is classed as the box on its own would be: inside when it intersects
// either zone. The parts cover the block's boxes exactly once.
TEST(ZoneSplit, PartsClassEveryBoxAsItsOwnTestDoes)
{
    const CBoxData box = MakeGoods("box", 100, 100, 100, kColour);
    const SplitCase cases[] = {
        {"whole-millimetre boxes across both zones", box, 0, 8, 10, 10, CPoint3D(0, 0, 0)},
        {"a block inside one zone", box, 0, 2, 2, 2, CPoint3D(100, 0, 800)},
        {"boxes ending on a zone face", box, 0, 3, 3, 3, CPoint3D(600, 0, 450)},
        {"fractional sizes", MakeGoods("odd", 133.3, 77.7, 61.9, kColour), 2, 7, 13, 17, CPoint3D(0.4, 0.2, 0.1)},
        {"rotated", MakeGoods("flat", 500, 300, 120, kColour), 4, 3, 4, 6, CPoint3D(0, 0, 300)},
        {"zones wider than half the block", box, 0, 4, 5, 3, CPoint3D(0, 200, 800)},
        {"negative sizes", MakeGoods("neg", -100, -80, -50, kColour), 0, 5, 5, 5, CPoint3D(400, 400, 1000)},
        {"zero sizes", MakeGoods("flat", 0, 100, 0, kColour), 0, 4, 4, 4, CPoint3D(10, 10, 800)},
        {"infinite size", MakeGoods("inf", INFINITY, 100, 100, kColour), 0, 3, 2, 2, CPoint3D(0, 0, 800)},
        {"no-number position", box, 0, 3, 3, 3, CPoint3D(kNaN, 0, 800)},
    };
    for (const SplitCase& c : cases)
    {
        const CPlacedBlock block(c.goods, static_cast<std::uint8_t>(c.orientation), c.nx, c.ny, c.nz, c.at);
        const std::vector<CZonePart> parts = SplitAtZones(block, kNear, kFar);
        EXPECT_LE(parts.size(), 13u) << c.name;

        // Box (i, j, k) of the block: 0 not yet seen, 1 seen outside, 2 seen inside.
        std::vector<int> seen(std::size_t(c.nx) * c.ny * c.nz, 0);
        for (const CZonePart& part : parts)
        {
            for (std::uint32_t i = part.firstX; i < part.firstX + part.block.nx; ++i)
                for (std::uint32_t j = part.firstY; j < part.firstY + part.block.ny; ++j)
                    for (std::uint32_t k = part.firstZ; k < part.firstZ + part.block.nz; ++k)
                    {
                        int& mark = seen[(std::size_t(i) * c.ny + j) * c.nz + k];
                        EXPECT_EQ(mark, 0) << c.name << ": box " << i << ", " << j << ", " << k << " twice";
                        mark = part.inZone ? 2 : 1;
                    }
        }
        CPlacedBlock box = block;
        box.nx = box.ny = box.nz = 1;
        for (std::uint32_t i = 0; i < c.nx; ++i)
            for (std::uint32_t j = 0; j < c.ny; ++j)
                for (std::uint32_t k = 0; k < c.nz; ++k)
                {
                    box.position = CPoint3D(c.at.x + i * block.GetLoadUnitX(), c.at.y + j * block.GetLoadUnitY(),
                                            c.at.z + k * block.GetLoadUnitZ());
                    const int expected = box.Intersects(kNear) || box.Intersects(kFar) ? 2 : 1;
                    EXPECT_EQ(seen[(std::size_t(i) * c.ny + j) * c.nz + k], expected)
                        << c.name << ": box " << i << ", " << j << ", " << k;
                }
    }
}

// A block of two billion 1 mm boxes across a 100 mm corner zone: a few parts, the zone's part
// exactly the boxes inside it.
TEST(ZoneSplit, AHugeBlockSplitsIntoAFewParts)
{
    const CPlacedBlock block(MakeGoods("mm", 1, 1, 1, kColour), 0, 46340, 46340, 1, CPoint3D(0, 0, 2392));
    const CPlacement nearZone(100, 100, 100, 0, 0, 2293, 0);
    const CPlacement farZone(100, 100, 100, 0, 2252, 2293, 0);
    const std::vector<CZonePart> parts = SplitAtZones(block, nearZone, farZone);
    EXPECT_LE(parts.size(), 13u);
    std::uint64_t inZone = 0, all = 0;
    for (const CZonePart& part : parts)
    {
        all += part.block.GetBoxCount();
        if (part.inZone)
            inZone += part.block.GetBoxCount();
    }
    EXPECT_EQ(all, block.GetBoxCount());
    // Boxes 0 .. 99 along x, and along y 0 .. 99 and 2252 .. 2351 (the zone ends at 2352).
    EXPECT_EQ(inZone, 100u * 200u);
}
}  // namespace
