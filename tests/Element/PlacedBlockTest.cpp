#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "Element/PlacedBlock.h"
#include "support/ArchiveBytes.h"

namespace
{
CBoxData Goods300x400x500()
{
    CBoxData g;
    g.LOAD_LENGTH = 300;
    g.LOAD_WIDTH = 400;
    g.LOAD_HEIGHT = 500;
    g.REAL_LENGTH = 290;
    g.REAL_WIDTH = 390;
    g.REAL_HEIGHT = 490;
    g.NET_WEIGHT = 1000;
    g.NAME = "纸箱";
    g.ID = CGuid("0000000000000000000000000000ABCD");
    g.ORIENT[1].SUPPORT_STACK_CLASS = 6;
    return g;
}

// A block of 1 x 1 x 1 cartons of 100 mm cubes at the given corner.
CPlacedBlock CubeAt(double x, double y, double z)
{
    CBoxData g;
    g.LOAD_LENGTH = g.LOAD_WIDTH = g.LOAD_HEIGHT = 100;
    return CPlacedBlock(g, 0, 1, 1, 1, CPoint3D(x, y, z));
}

std::vector<CPoint3D> Positions(const CPlacedBlockArray& blocks)
{
    std::vector<CPoint3D> result;
    for (const CPlacedBlock& b : blocks)
        result.push_back(b.position);
    return result;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(PlacedBlock, ExtentsOfTheExampleBlock)
{
    const CPlacedBlock b(Goods300x400x500(), 1, 2, 3, 4, CPoint3D(100, 0, 0));
    EXPECT_EQ(b.GetLoadUnitX(), 400);
    EXPECT_EQ(b.GetLoadUnitY(), 300);
    EXPECT_EQ(b.GetLoadUnitZ(), 500);
    EXPECT_EQ(b.GetRealUnitX(), 390);
    EXPECT_EQ(b.GetRealUnitY(), 290);
    EXPECT_EQ(b.GetRealUnitZ(), 490);
    EXPECT_EQ(b.GetLoadSizeX(), 800);
    EXPECT_EQ(b.GetLoadSizeY(), 900);
    EXPECT_EQ(b.GetLoadSizeZ(), 2000);
    EXPECT_EQ(b.GetLoadFarX(), 900);
    EXPECT_EQ(b.GetLoadFarY(), 900);
    EXPECT_EQ(b.GetLoadFarZ(), 2000);
    EXPECT_EQ(b.GetBoxCount(), 24u);
    EXPECT_EQ(b.GetLoadVolume(), 24 * 60000000.0);
    EXPECT_EQ(b.GetNetWeight(), 24000);
    EXPECT_EQ(b.GetSupportStackClass(), 6);
}

TEST(PlacedBlock, DefaultBlock)
{
    const CPlacedBlock b;
    EXPECT_EQ(b.GetGoods(), CBoxData());
    EXPECT_EQ(b.orient, 0);
    EXPECT_EQ(b.GetBoxCount(), 0u);
    EXPECT_EQ(b.position, CPoint3D());
    EXPECT_EQ(b.GetLoadVolume(), 0);

    // Elements made by array growth are default blocks with a goods record too.
    CPlacedBlockArray list;
    list.SetSize(3);
    for (const CPlacedBlock& e : list)
        EXPECT_EQ(e, CPlacedBlock());
}

TEST(PlacedBlock, CopiesShareTheGoodsAndKeepValueSemantics)
{
    CPlacedBlock a(Goods300x400x500(), 0, 1, 1, 1, CPoint3D());
    CPlacedBlock copy = a;
    EXPECT_EQ(copy.GetSharedGoods().get(), a.GetSharedGoods().get());

    // A block made from the shared record uses it as it is.
    const CPlacedBlock sibling(a.GetSharedGoods(), 2, 1, 1, 1, CPoint3D());
    EXPECT_EQ(sibling.GetSharedGoods().get(), a.GetSharedGoods().get());

    // Giving the copy other goods leaves the original's alone.
    CBoxData other = Goods300x400x500();
    other.NAME = "other";
    copy.SetGoods(other);
    EXPECT_EQ(copy.GetGoods().NAME, "other");
    EXPECT_EQ(a.GetGoods().NAME, "纸箱");
    EXPECT_NE(copy, a);
    copy.SetGoods(Goods300x400x500());
    EXPECT_EQ(copy, a);  // compared by value

    // Moving leaves a usable block behind.
    CPlacedBlock moved = std::move(copy);
    EXPECT_EQ(copy.GetGoods().NAME, "纸箱");
    EXPECT_EQ(moved, a);

    // Array growth and removal keep every goods record.
    CPlacedBlockArray list;
    for (int i = 0; i < 20; ++i)
        list.Add(CPlacedBlock(a.GetSharedGoods(), 0, 1, 1, static_cast<std::uint32_t>(i + 1), CPoint3D()));
    list.RemoveAt(3, 5);
    list.InsertAt(1, a);
    for (const CPlacedBlock& b : list)
        EXPECT_EQ(b.GetGoods().NAME, "纸箱");
}

TEST(PlacedBlock, AddRefusesBlocksWithoutCartons)
{
    struct Case
    {
        std::uint32_t nx, ny, nz;
        int index;
    };
    const Case cases[] = {{3, 0, 2, -1}, {0, 1, 1, -1}, {1, 1, 0, -1}, {0, 0, 0, -1}, {1, 1, 1, 1}, {3, 2, 2, 1}};
    for (const Case& c : cases)
    {
        CPlacedBlockArray list;
        list.Add(CubeAt(0, 0, 0));
        CPlacedBlock b = CubeAt(5, 5, 5);
        b.nx = c.nx;
        b.ny = c.ny;
        b.nz = c.nz;
        EXPECT_EQ(list.Add(b), c.index) << c.nx << " " << c.ny << " " << c.nz;
        EXPECT_EQ(list.GetSize(), c.index < 0 ? 1 : 2);
    }
}

TEST(PlacedBlock, IntersectsNeedsPositiveOverlapOnEveryAxis)
{
    // Block: 300 x 400 x 500 cartons, A, 2 x 1 x 1 at (100, 200, 300): x 100..700, y 200..600, z 300..800.
    const CPlacedBlock b(Goods300x400x500(), 0, 2, 1, 1, CPoint3D(100, 200, 300));
    struct Case
    {
        CPlacement space;
        bool overlaps;
    };
    const Case cases[] = {
        {CPlacement(1000, 1000, 1000, 700, 200, 300, 0), false},    // touches the far x face
        {CPlacement(100, 1000, 1000, 0, 200, 300, 0), false},       // touches the near x face
        {CPlacement(1000, 1000, 1000, 100, 600, 300, 0), false},    // touches the far y face
        {CPlacement(1000, 1000, 1000, 100, 200, 800, 0), false},    // touches the top
        {CPlacement(1000, 1000, 300, 100, 200, 0, 0), false},       // touches the bottom
        {CPlacement(1000, 1000, 1000, 699.5, 599.5, 799.5, 0), true},  // 0.5 mm into the far corner
        {CPlacement(100.5, 200.5, 300.5, 0, 0, 0, 0), true},           // 0.5 mm into the near corner
        {CPlacement(10, 10, 10, 300, 300, 500, 0), true},               // inside
        {CPlacement(2000, 2000, 2000, 0, 0, 0, 0), true},               // around it
        {CPlacement(1000, 1000, 1000, 699.5, 599.5, 800, 0), false},   // overlaps on x and y only
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.Intersects(c.space), c.overlaps)
            << c.space.origin.x << " " << c.space.origin.y << " " << c.space.origin.z;
}

TEST(PlacedBlock, ListSums)
{
    CPlacedBlockArray list;
    EXPECT_EQ(list.GetBoxCount(), 0);
    EXPECT_EQ(list.GetLoadVolume(), 0);
    EXPECT_EQ(list.GetLoadExtentX(), 0);

    list.Add(CPlacedBlock(Goods300x400x500(), 0, 2, 3, 4, CPoint3D(5000, 0, 0)));  // x 5000..5600
    list.Add(CPlacedBlock(Goods300x400x500(), 4, 2, 1, 1, CPoint3D(6000, 0, 0)));  // E: 500 along x, 6000..7000
    EXPECT_EQ(list.GetBoxCount(), 26);
    EXPECT_EQ(list.GetLoadVolume(), 26 * 60000000.0);
    EXPECT_EQ(list.GetLoadExtentX(), 7000);

    // A block behind the back wall stretches the extent from its own x.
    list.Add(CPlacedBlock(Goods300x400x500(), 0, 1, 1, 1, CPoint3D(-100, 0, 0)));
    EXPECT_EQ(list.GetLoadExtentX(), 7100);
}

TEST(PlacedBlock, BoxCountsWrapAsUnsigned32Bit)
{
    CPlacedBlock big = CubeAt(0, 0, 0);
    big.nx = 65536;
    big.ny = 32768;
    big.nz = 1;
    EXPECT_EQ(big.GetBoxCount(), 2147483648u);
    CPlacedBlockArray list;
    list.Add(big);
    list.Add(CubeAt(0, 0, 0));
    EXPECT_EQ(list.GetBoxCount(), -2147483647);  // 2^31 + 1 as a signed 32-bit number

    big.nz = 2;
    EXPECT_EQ(big.GetBoxCount(), 0u);
}

TEST(PlacedBlock, SortExample)
{
    CPlacedBlockArray list;
    list.Add(CubeAt(0, 0, 500));
    list.Add(CubeAt(0, 300, 0));
    list.Add(CubeAt(0, 0, 0));
    list.Add(CubeAt(400, 0, 0));
    list.SortByPosition();
    const std::vector<CPoint3D> expected = {CPoint3D(0, 0, 0), CPoint3D(0, 300, 0), CPoint3D(0, 0, 500),
                                            CPoint3D(400, 0, 0)};
    EXPECT_EQ(Positions(list), expected);
}

TEST(PlacedBlock, SortComparesWholeMillimetresAndKeepsTheOrderOfEquals)
{
    // 10.0 and 10.4 share a millimetre: they keep their order, and with different x they are no
    // run, so their z does not reorder them.
    CPlacedBlockArray list;
    list.Add(CubeAt(10.4, 0, 0));
    list.Add(CubeAt(10.0, 0, 500));
    list.Add(CubeAt(10.0, 0, 0));
    list.Add(CubeAt(9.9, 0, 900));
    list.SortByPosition();
    const std::vector<CPoint3D> expected = {CPoint3D(9.9, 0, 900), CPoint3D(10.4, 0, 0), CPoint3D(10.0, 0, 0),
                                            CPoint3D(10.0, 0, 500)};
    EXPECT_EQ(Positions(list), expected);
}

TEST(PlacedBlock, SortIsAConsistentOrderForAnyCoordinates)
{
    // Sub-millimetre chains, values past 32 bits, infinities and NaN: the sort must stay well
    // defined and give x, then z, then y on whole millimetres within exact runs.
    const double values[] = {0, 0.3, 0.6, 0.9, 1.2, -0.0, -0.5, 5e9, -5e9, 1e300, INFINITY, -INFINITY, kNaN, 7};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(values)) - 1);
    CPlacedBlockArray list;
    for (int i = 0; i < 400; ++i)
    {
        CPlacedBlock b = CubeAt(values[pick(random)], values[pick(random)], values[pick(random)]);
        b.nz = static_cast<std::uint32_t>(i + 1);  // a tag to check nothing is lost
        list.Add(b);
    }
    list.SortByPosition();
    ASSERT_EQ(list.GetSize(), 400);

    std::vector<std::uint32_t> tags;
    for (const CPlacedBlock& b : list)
        tags.push_back(b.nz);
    std::sort(tags.begin(), tags.end());
    for (std::uint32_t i = 0; i < 400; ++i)
        ASSERT_EQ(tags[i], i + 1);

    // floor key with NaN after every number
    auto notAfter = [](double a, double b) {
        const double fa = std::floor(a), fb = std::floor(b);
        if (std::isnan(fb))
            return true;
        return !std::isnan(fa) && fa <= fb;
    };
    for (int i = 0; i + 1 < list.GetSize(); ++i)
    {
        const CPoint3D& p = list[i].position;
        const CPoint3D& q = list[i + 1].position;
        ASSERT_TRUE(notAfter(p.x, q.x)) << i;
    }
    // Within a run of exactly equal x, z never goes down; within equal x and z, y never does.
    for (int start = 0; start < list.GetSize();)
    {
        int end = start + 1;
        while (end < list.GetSize() && list[end].position.x == list[start].position.x)
            ++end;
        for (int i = start; i + 1 < end; ++i)
            ASSERT_TRUE(notAfter(list[i].position.z, list[i + 1].position.z)) << i;
        start = end;
    }
    for (int start = 0; start < list.GetSize();)
    {
        int end = start + 1;
        while (end < list.GetSize() && list[end].position.x == list[start].position.x &&
               list[end].position.z == list[start].position.z)
            ++end;
        for (int i = start; i + 1 < end; ++i)
            ASSERT_TRUE(notAfter(list[i].position.y, list[i + 1].position.y)) << i;
        start = end;
    }
}

TEST(PlacedBlock, ArchiveFormAndRoundTrip)
{
    const CPlacedBlock b(CBoxData(), 1, 2, 3, 4, CPoint3D(100, 0, 0));
    const auto bytes = StoredBytes(b);
    ASSERT_EQ(bytes.size(), 308u);
    EXPECT_EQ(CPlacedBlock::kMinArchiveBytes, 308u);
    // The goods record, then position, nx, ny, nz and the orientation.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 271), StoredBytes(CBoxData()));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 271, bytes.end()),
              HexBytes("0000000000005940 0000000000000000 0000000000000000 02000000 03000000 04000000 01"));

    CPlacedBlock loaded;
    LoadBytes(bytes, loaded);
    EXPECT_EQ(loaded, b);
    ExpectEveryPrefixFails<CPlacedBlock>(bytes);
}

TEST(PlacedBlock, OrientationAbove5IsABadFormat)
{
    const auto good = StoredBytes(CPlacedBlock(Goods300x400x500(), 5, 1, 1, 1, CPoint3D()));
    CPlacedBlock five;
    LoadBytes(good, five);
    EXPECT_EQ(five.orient, 5);

    for (std::uint8_t code : {6, 7, 128, 255})
    {
        auto bytes = good;
        bytes.back() = code;
        EXPECT_EQ(LoadFailureCause<CPlacedBlock>(bytes), CArchiveException::badFormat) << int(code);

        // Inside a list too.
        CPlacedBlockArray list;
        list.Add(CPlacedBlock(Goods300x400x500(), 5, 1, 1, 1, CPoint3D()));
        list.Add(CPlacedBlock(Goods300x400x500(), 0, 1, 1, 1, CPoint3D()));
        auto listBytes = StoredBytes(list);
        listBytes.back() = code;
        EXPECT_EQ(LoadFailureCause<CPlacedBlockArray>(listBytes), CArchiveException::badFormat) << int(code);
    }
}

TEST(PlacedBlock, ListRoundTripKeepsOrderAndBytes)
{
    CPlacedBlockArray list;
    CBoxData second = Goods300x400x500();
    second.NAME = "李";
    second.ID = CGuid("000000000000000000000000000000EF");
    list.Add(CPlacedBlock(Goods300x400x500(), 3, 2, 1, 1, CPoint3D(0, 0, 500)));
    list.Add(CPlacedBlock(second, 0, 1, 2, 3, CPoint3D(0, 0, 0)));
    list.Add(CPlacedBlock(Goods300x400x500(), 5, 4, 1, 2, CPoint3D(1200.5, 300.25, 0)));
    const auto bytes = StoredBytes(list);

    CPlacedBlockArray loaded;
    loaded.Add(CubeAt(1, 1, 1));
    LoadBytes(bytes, loaded);
    ASSERT_EQ(loaded.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[i], list[i]) << i;
    EXPECT_EQ(StoredBytes(loaded), bytes);

    ExpectEveryPrefixRefused<CPlacedBlockArray>(bytes);
}

TEST(PlacedBlock, BoxCountsNoPlanHoldsAreABadFormat)
{
    const auto good = StoredBytes(CPlacedBlock(Goods300x400x500(), 0, 1, 1, 1, CPoint3D()));
    // The counts nx, ny, nz are the 12 bytes before the orientation byte.
    auto withCounts = [&](std::uint32_t nx, std::uint32_t ny, std::uint32_t nz) {
        auto bytes = good;
        const std::size_t at = bytes.size() - 13;
        for (int i = 0; i < 4; ++i)
        {
            bytes[at + i] = std::uint8_t(nx >> (8 * i));
            bytes[at + 4 + i] = std::uint8_t(ny >> (8 * i));
            bytes[at + 8 + i] = std::uint8_t(nz >> (8 * i));
        }
        return bytes;
    };
    const struct { std::uint32_t nx, ny, nz; bool refused; } cases[] = {
        {46340, 46340, 1, false},           // 2147395600 boxes
        {2147483647u, 1, 1, false},
        {65536, 32768, 1, true},            // 2^31
        {1, 1, 2147483648u, true},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
        // No boxes: Add would refuse such a block, so loading does too, whatever the other counts.
        {4294967295u, 4294967295u, 0, true},
        {0, 1, 1, true},
        {1, 0, 1, true},
        {0, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        const auto bytes = withCounts(c.nx, c.ny, c.nz);
        if (c.refused)
        {
            EXPECT_EQ(LoadFailureCause<CPlacedBlock>(bytes), CArchiveException::badFormat) << c.nx << " " << c.ny << " " << c.nz;
        }
        else
        {
            CPlacedBlock block;
            LoadBytes(bytes, block);
            EXPECT_EQ(block.nx, c.nx);
            EXPECT_EQ(block.nz, c.nz);
        }
    }
}
