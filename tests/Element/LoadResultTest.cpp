/*
 * Checks CLoadResult: statistics summed over the placed blocks, remaining sizes measured from the
 * farthest block faces, the count of cartons reaching into the two top corner zones, block
 * sorting, and the archive form of one result and of a CResultArray. MakeGoods, MakeContainer and
 * Block build inputs whose load and real sizes are equal unless a test changes them. CornerResult
 * gives a 12000 x 2350 x 2380 container with 500 x 200 x 300 corner zones.
 * CountCornerBoxesOneByOne is a slow reference that tests each carton on its own, so
 * CountCornerBoxes is checked against it for blocks of many shapes and positions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Element/LoadResult.h"
#include "support/ArchiveBytes.h"

namespace
{
// ID.Create gives each goods record a fresh id, so records with the same name and size still
// differ.
CBoxData MakeGoods(const std::string& name, double l, double w, double h)
{
    CBoxData goods;
    goods.ID.Create();
    goods.NAME = name;
    goods.LOAD_LENGTH = goods.REAL_LENGTH = l;
    goods.LOAD_WIDTH = goods.REAL_WIDTH = w;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = h;
    return goods;
}

CContainerData MakeContainer(double l, double w, double h)
{
    CContainerData container;
    container.REAL_L = l;
    container.REAL_W = w;
    container.REAL_H = h;
    container.NET_WEIGHT = 5000000;
    return container;
}

CPlacedBlock Block(const CBoxData& goods, std::uint8_t orient, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz,
                   double x, double y, double z)
{
    return CPlacedBlock(goods, orient, nx, ny, nz, CPoint3D(x, y, z));
}

// Joins byte vectors in order; the archive tests use it to build expected images from their parts.
std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The standard container with top corner zones of 500 x 200 x 300.
CLoadResult CornerResult()
{
    CLoadResult result;
    result.container = MakeContainer(12000, 2350, 2380);
    result.container.CONNER_L = 500;
    result.container.CONNER_W = 200;
    result.container.CONNER_H = 300;
    return result;
}

// The corner count taken box by box with the block overlap test.
std::int32_t CountCornerBoxesOneByOne(const CLoadResult& result)
{
    const CContainerData& c = result.container;
    // The two corner zones sit at x = 0 at the top of the container, one at y = 0 and one against
    // the far wall at y = REAL_W - CONNER_W. For CornerResult both start at z = 2380 - 300 = 2080,
    // at y = 0 and y = 2350 - 200 = 2150.
    const CPlacement first(c.CONNER_L, c.CONNER_W, c.CONNER_H, 0, 0, c.REAL_H - c.CONNER_H, 0);
    const CPlacement second(c.CONNER_L, c.CONNER_W, c.CONNER_H, 0, c.REAL_W - c.CONNER_W, c.REAL_H - c.CONNER_H, 0);
    std::int32_t count = 0;
    for (const CPlacedBlock& block : result.placedBlocks)
        for (std::uint32_t i = 0; i < block.nx; ++i)
            for (std::uint32_t j = 0; j < block.ny; ++j)
                for (std::uint32_t k = 0; k < block.nz; ++k)
                {
                    // Each carton becomes a 1 x 1 x 1 block at the block's origin plus i, j and k
                    // load units along the axes. A carton that overlaps both zones still adds 1,
                    // because || stops at the first match.
                    const CPlacedBlock box(block.GetGoods(), block.orient, 1, 1, 1,
                                           CPoint3D(block.position.x + i * block.GetLoadUnitX(),
                                                    block.position.y + j * block.GetLoadUnitY(),
                                                    block.position.z + k * block.GetLoadUnitZ()));
                    if (box.Intersects(first) || box.Intersects(second))
                        ++count;
                }
    return count;
}
}  // namespace

TEST(LoadResult, NewResultIsAnEmptyContainer)
{
    CLoadResult result;
    result.container = MakeContainer(12000, 2350, 2380);
    // The corner zones are set, but with no blocks the corner count must still be 0.
    result.container.CONNER_L = result.container.CONNER_W = result.container.CONNER_H = 100;
    EXPECT_EQ(result.GetBlockCount(), 0);
    EXPECT_EQ(result.GetBoxCount(), 0);
    EXPECT_EQ(result.GetLoadVolume(), 0.0);
    EXPECT_EQ(result.GetRealVolume(), 0.0);
    EXPECT_EQ(result.GetVolumeRatio(), 0.0);
    EXPECT_EQ(result.GetNetLoadWeight(), 0.0);
    EXPECT_EQ(result.GetValue(), 0.0);
    EXPECT_EQ(result.GetGrossWeight(), 5000000.0);
    EXPECT_EQ(result.GetRemainingLength(), 12000.0);
    EXPECT_EQ(result.GetRemainingWidth(), 2350.0);
    EXPECT_EQ(result.GetRemainingHeight(), 2380.0);
    EXPECT_EQ(result.CountCornerBoxes(), 0);
}

TEST(LoadResult, StatisticsSumOverTheBlocks)
{
    CBoxData goods = MakeGoods("g", 300, 400, 500);
    goods.NET_WEIGHT = 1000;
    goods.GROSS_WEIGHT = 9999;  // not used
    goods.PRICE = 2.5;
    // The real length differs from the load length so the two volumes can be told apart: 24 * 300
    // * 400 * 500 against 24 * 250 * 400 * 500.
    goods.REAL_LENGTH = 250;
    CLoadResult result;
    result.container = MakeContainer(12000, 2350, 2380);
    result.placedBlocks.Add(Block(goods, 1, 2, 3, 4, 100, 0, 0));
    EXPECT_EQ(result.GetBlockCount(), 1);
    // 2 * 3 * 4 = 24 cartons, so the net weight is 24 * 1000 = 24000, the value 24 * 2.5 = 60 and
    // the gross weight 5000000 + 24000.
    EXPECT_EQ(result.GetBoxCount(), 24);
    EXPECT_EQ(result.GetNetLoadWeight(), 24000.0);
    EXPECT_EQ(result.GetValue(), 60.0);
    EXPECT_EQ(result.GetGrossWeight(), 5024000.0);
    EXPECT_EQ(result.GetLoadVolume(), 24.0 * 300 * 400 * 500);
    EXPECT_EQ(result.GetRealVolume(), 24.0 * 250 * 400 * 500);
    // Orientation B: 400 along x, 300 along y; the block reaches 900, 900 and 2000.
    EXPECT_EQ(result.GetRemainingLength(), 12000.0 - 900);
    EXPECT_EQ(result.GetRemainingWidth(), 2350.0 - 900);
    EXPECT_EQ(result.GetRemainingHeight(), 2380.0 - 2000);
}

TEST(LoadResult, VolumeRatioAndRemainingSizes)
{
    const CBoxData cube = MakeGoods("cube", 500, 500, 500);
    CLoadResult full;
    full.container = MakeContainer(1000, 1000, 1000);
    full.placedBlocks.Add(Block(cube, 0, 2, 2, 2, 0, 0, 0));
    // Eight 500 mm cubes fill the 1000 mm container exactly, so the ratio is 1 and no length or
    // height is left.
    EXPECT_EQ(full.GetVolumeRatio(), 1.0);
    EXPECT_EQ(full.GetRemainingLength(), 0.0);
    EXPECT_EQ(full.GetRemainingHeight(), 0.0);

    full.placedBlocks.Add(Block(cube, 0, 1, 1, 1, 800, 0, 0));  // sticks out by 300
    // The remaining length is not clamped at zero: 1000 - (800 + 500) = -300.
    EXPECT_EQ(full.GetRemainingLength(), -300.0);

    CLoadResult noVolume;
    noVolume.container = MakeContainer(1000, 0, 1000);
    noVolume.placedBlocks.Add(Block(cube, 0, 1, 1, 1, 0, 0, 0));
    // A container of zero width has zero volume, and the ratio comes out as 0.
    EXPECT_EQ(noVolume.GetVolumeRatio(), 0.0);
}

TEST(LoadResult, CornerBoxesAreCountedOnce)
{
    const CBoxData wide = MakeGoods("wide", 600, 2350, 300);
    struct Case
    {
        const char* what;
        double z;
        std::int32_t expected;
    };
    // The carton spans the full 2350 mm width, so it can overlap both zones and still counts as
    // one. At z 2080 it lies inside zones that start at 2080; at 1780 its top is exactly 2080,
    // which only touches; at 1780.5 it overlaps by 0.5 mm.
    const Case cases[] = {
        {"overlaps both zones", 2080, 1},
        {"top face at 2080 only touches", 1780, 0},
        {"overlaps by a little", 1780.5, 1},
    };
    for (const Case& k : cases)
    {
        CLoadResult result = CornerResult();
        result.placedBlocks.Add(Block(wide, 0, 1, 1, 1, 0, 0, k.z));
        EXPECT_EQ(result.CountCornerBoxes(), k.expected) << k.what;
    }

    CLoadResult noZones = CornerResult();
    // With a zero-width zone the block at z 2080 that counted 1 above now counts 0.
    noZones.container.CONNER_W = 0;
    noZones.placedBlocks.Add(Block(wide, 0, 1, 1, 1, 0, 0, 2080));
    EXPECT_EQ(noZones.CountCornerBoxes(), 0);
}

TEST(LoadResult, CornerCountAgreesWithCountingBoxByBox)
{
    const CBoxData goods = MakeGoods("g", 130, 170, 110);
    CLoadResult result = CornerResult();
    // The cases cover partial overlaps, fractional positions, a block starting exactly where the
    // zones end at x 500, and blocks starting below zero. A count derived from ranges must match
    // the carton-by-carton reference on each of them.
    const struct
    {
        std::uint8_t orient;
        std::uint32_t nx, ny, nz;
        double x, y, z;
    } blocks[] = {
        {0, 5, 14, 22, 0, 0, 0},           // fills the back wall to 2420 high
        {3, 3, 2, 4, 200.5, 2000, 1950},   // reaches into the second zone
        {5, 2, 3, 2, 450, 80, 2300},
        {1, 4, 1, 1, 0, 190, 2379.9},      // a hair inside the top
        {2, 1, 1, 1, 500, 0, 2200},        // starts where the zones end
        {4, 7, 9, 3, -260, -40, 2000},     // starts outside the container
    };
    for (const auto& b : blocks)
    {
        CLoadResult single = CornerResult();
        single.placedBlocks.Add(Block(goods, b.orient, b.nx, b.ny, b.nz, b.x, b.y, b.z));
        EXPECT_EQ(single.CountCornerBoxes(), CountCornerBoxesOneByOne(single)) << int(b.orient) << " at " << b.x;
        result.placedBlocks.Add(Block(goods, b.orient, b.nx, b.ny, b.nz, b.x, b.y, b.z));
    }
    EXPECT_GT(result.CountCornerBoxes(), 0);
    EXPECT_EQ(result.CountCornerBoxes(), CountCornerBoxesOneByOne(result));
}

TEST(LoadResult, CornerCountDoesNotVisitEveryBox)
{
    // 10^15 boxes of 10 mm from a file: 50 along x, 30 along z and 20 + 20 across.
    CLoadResult result = CornerResult();
    result.placedBlocks.SetSize(1);
    // With 100000 cartons per axis the block holds 10^15 cartons, far too many to visit one by
    // one, so the reference function is not used here.
    result.placedBlocks[0] = Block(MakeGoods("tiny", 10, 10, 10), 0, 100000, 100000, 100000, 0, 0, 0);
    // 50 cartons along x times 30 along z times 40 across gives 60000.
    EXPECT_EQ(result.CountCornerBoxes(), 50 * 30 * 40);
}

TEST(LoadResult, SortBlocksOrdersByXThenZThenY)
{
    const CBoxData goods = MakeGoods("g", 100, 100, 100);
    CLoadResult result;
    const double positions[][3] = {{0, 0, 500}, {0, 300, 0}, {0, 0, 0}, {400, 0, 0}};
    for (const auto& p : positions)
        result.placedBlocks.Add(Block(goods, 0, 1, 1, 1, p[0], p[1], p[2]));
    // The order is x first, then z, then y, so (0, 300, 0) with z 0 comes before (0, 0, 500).
    result.SortBlocks();
    const CPoint3D expected[] = {{0, 0, 0}, {0, 300, 0}, {0, 0, 500}, {400, 0, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(result.placedBlocks[i].position, expected[i]) << i;
}

TEST(LoadResultArchive, NewResultIs128BytesWithTheBlocksFirst)
{
    const CLoadResult empty;
    // A new result stores a zero block count, the default container record and a zero free-space
    // count. That makes 128 bytes, so the container record takes 120. Blocks come before the
    // container.
    EXPECT_EQ(StoredBytes(empty), Concat({HexBytes("00000000"), StoredBytes(CContainerData()), HexBytes("00000000")}));
    EXPECT_EQ(StoredBytes(empty).size(), 128u);

    CLoadResult result;
    result.container = MakeContainer(1000, 1000, 1000);
    result.placedBlocks.Add(Block(MakeGoods("g", 1, 2, 3), 2, 1, 2, 3, 4, 5, 6));
    result.freeSpaces.Add(CPlacement(1, 2, 3, 4, 5, 6, 7));
    // Each count is followed by its records, and the free spaces come after the container.
    EXPECT_EQ(StoredBytes(result),
              Concat({HexBytes("01000000"), StoredBytes(result.placedBlocks[0]), StoredBytes(result.container),
                      HexBytes("01000000"), StoredBytes(result.freeSpaces[0])}));
}

TEST(LoadResultArchive, ResultListKeepsBlockOrderAndRefusesEveryCut)
{
    CResultArray results;
    CLoadResult first;
    first.container = MakeContainer(12000, 2350, 2380);
    // The container and goods names use non-ASCII text, so the stored strings must round-trip
    // multi-byte characters.
    first.container.NAME = "20尺柜";
    const CBoxData tv = MakeGoods("电视机", 300, 400, 500);
    const CBoxData fridge = MakeGoods("冰箱", 700, 600, 1800);
    // Deliberately not in loading order.
    first.placedBlocks.Add(Block(tv, 4, 1, 2, 3, 900, 0, 0));
    first.placedBlocks.Add(Block(fridge, 0, 2, 1, 1, 0, 0, 0));
    first.placedBlocks.Add(Block(tv, 1, 3, 1, 1, 0, 0, 1800));
    first.freeSpaces.Add(CPlacement(100, 200, 300, 1, 2, 3, 1));
    results.Add(first);
    // An empty second result checks that a zero-block entry after a full one still loads.
    results.Add(CLoadResult());
    const std::vector<std::uint8_t> bytes = StoredBytes(results);

    CResultArray loaded;
    LoadBytes(bytes, loaded);
    ASSERT_EQ(loaded.GetSize(), 2);
    ASSERT_EQ(loaded[0].GetBlockCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[0].placedBlocks[i], first.placedBlocks[i]) << i;
    EXPECT_EQ(loaded[0].container, first.container);
    EXPECT_EQ(loaded[0].freeSpaces[0].L, 100.0);
    EXPECT_EQ(loaded[1].GetBlockCount(), 0);
    // Storing the loaded list again must give the same bytes.
    EXPECT_EQ(StoredBytes(loaded), bytes);

    // Every shorter prefix of the bytes must fail to load.
    ExpectEveryPrefixRefused<CResultArray>(bytes);
}
