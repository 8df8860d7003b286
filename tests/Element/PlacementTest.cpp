/*
 * Tests CPlacement, a box region made of three sizes, an origin point and a floor class, and
 * CPlacementArray, its list. The tests cover construction order, volume and smallest size, and the
 * 48-byte archive form. They also show that loading a list over existing elements keeps their
 * floor classes, and that the non-empty filters append only regions whose three sizes are all
 * greater than zero. Archive checks compare the StoredBytes output against fixed hex strings and
 * try every truncated prefix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Element/Placement.h"
#include "Element/Point3D.h"
#include "support/ArchiveBytes.h"

namespace
{
// Origin (1, 2, 3), sizes 4 x 5 x 6: six doubles, origin first; no floor class.
const char* const kSpaceHex =
    "000000000000F03F 0000000000000040 0000000000000840"
    "0000000000001040 0000000000001440 0000000000001840";

// NaN fails every comparison, so a NaN size is refused just like a zero or negative one.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(Placement, ConstructionTakesSizesThenOriginThenClass)
{
    // Arguments go L, W, H, then origin x, y, z, then floor class. The volume is 4*5*6 = 120 and
    // the smallest size is 4.
    const CPlacement s(4, 5, 6, 1, 2, 3, 7);
    EXPECT_EQ(s.L, 4);
    EXPECT_EQ(s.W, 5);
    EXPECT_EQ(s.H, 6);
    EXPECT_EQ(s.origin, CPoint3D(1, 2, 3));
    EXPECT_EQ(s.floorClass, 7);
    EXPECT_EQ(s.GetVolume(), 120);
    EXPECT_EQ(s.GetMinSize(), 4);

    CPlacement set;
    set.Set(4, 5, 6, CPoint3D(1, 2, 3), 7);
    EXPECT_EQ(set, s);

    EXPECT_EQ(CPlacement(), CPlacement(0, 0, 0, 0, 0, 0, 0));
    // The smallest size is taken over all three sizes, so a width of 0.5 wins over 9 and 3.
    EXPECT_EQ(CPlacement(9, 0.5, 3, 0, 0, 0, 0).GetMinSize(), 0.5);
}

TEST(Placement, ArchiveFormIs48BytesAndKeepsTheFloorClassOfTheTarget)
{
    const auto bytes = StoredBytes(CPlacement(4, 5, 6, 1, 2, 3, 7));
    EXPECT_EQ(bytes, HexBytes(kSpaceHex));
    EXPECT_EQ(CPlacement::kMinArchiveBytes, 48u);

    CPlacement target(0, 0, 0, 0, 0, 0, 9);
    // Loading writes the sizes and the origin but leaves the target's floor class 9 in place, so
    // the result carries 9 rather than the stored 7.
    LoadBytes(bytes, target);
    EXPECT_EQ(target, CPlacement(4, 5, 6, 1, 2, 3, 9));

    // A point stores as three doubles matching the first 24 bytes of the placement, so the origin
    // comes first.
    EXPECT_EQ(StoredBytes(CPoint3D(1, 2, 3)), HexBytes("000000000000F03F 0000000000000040 0000000000000840"));
    ExpectEveryPrefixFails<CPlacement>(bytes);
}

TEST(Placement, ListLoadedIntoExistingElementsKeepsTheirFloorClasses)
{
    CPlacementArray stored;
    stored.Add(CPlacement(4, 5, 6, 1, 2, 3, 7));
    stored.Add(CPlacement(10, 20, 30, 0, 0, 0, 8));
    stored.Add(CPlacement(1, 1, 1, 5, 5, 5, 9));
    const auto bytes = StoredBytes(stored);
    // A 4-byte header comes ahead of three 48-byte elements, 148 bytes in all.
    EXPECT_EQ(bytes.size(), 4 + 3 * 48u);

    CPlacementArray target;
    target.Add(CPlacement(1, 1, 1, 0, 0, 0, 3));
    target.Add(CPlacement(1, 1, 1, 0, 0, 0, 5));
    // The two existing elements are overwritten in place and keep floor classes 3 and 5. Only the
    // third is newly made.
    LoadBytes(bytes, target);
    ASSERT_EQ(target.GetSize(), 3);
    EXPECT_EQ(target[0], CPlacement(4, 5, 6, 1, 2, 3, 3));
    EXPECT_EQ(target[1], CPlacement(10, 20, 30, 0, 0, 0, 5));
    EXPECT_EQ(target[2], CPlacement(1, 1, 1, 5, 5, 5, 0));  // a new element starts at class 0

    ExpectEveryPrefixRefused<CPlacementArray>(bytes);
}

TEST(Placement, AddNonEmptyRefusesEmptyRegions)
{
    struct Case
    {
        double L, W, H;
        bool appended;
    };
    // Zero, negative, negative-zero or NaN in any size means refusal. Tiny positive and infinite
    // sizes are appended.
    const Case cases[] = {
        {1000, 0, 500, false},    {-1, 5, 5, false},     {5, 5, -0.0, false}, {kNaN, 5, 5, false},
        {5, kNaN, 5, false},      {5, 5, kNaN, false},   {0, 0, 0, false},    {1000, 0.001, 500, true},
        {1e-9, 1e-9, 1e-9, true}, {INFINITY, 1, 1, true},
    };
    for (const Case& c : cases)
    {
        CPlacementArray list;
        list.Add(CPlacement(1, 1, 1, 0, 0, 0, 0));
        // AddNonEmpty returns the new element's index, or -1 when nothing was appended.
        const int index = list.AddNonEmpty(CPlacement(c.L, c.W, c.H, 1, 2, 3, 4));
        if (c.appended)
        {
            EXPECT_EQ(index, 1) << c.L << " " << c.W << " " << c.H;
            ASSERT_EQ(list.GetSize(), 2);
            // The width 0.001 is kept exactly as given, and the floor class 4 is kept too.
            EXPECT_EQ(list[1].W, c.W);
            EXPECT_EQ(list[1].floorClass, 4);
        }
        else
        {
            EXPECT_EQ(index, -1) << c.L << " " << c.W << " " << c.H;
            EXPECT_EQ(list.GetSize(), 1);
        }
    }
}

TEST(Placement, AddAllNonEmptyAppendsTheNonEmptyInOrder)
{
    CPlacementArray other;
    other.Add(CPlacement(1, 1, 1, 0, 0, 0, 1));
    other.Add(CPlacement(0, 1, 1, 0, 0, 0, 2));
    other.Add(CPlacement(2, 2, 2, 0, 0, 0, 3));
    other.Add(CPlacement(3, 3, kNaN, 0, 0, 0, 4));

    CPlacementArray list;
    list.Add(CPlacement(9, 9, 9, 0, 0, 0, 9));
    // Class 2 (length 0) and class 4 (NaN height) are skipped, so classes 1 and 3 follow the
    // existing class-9 element in their original order.
    list.AddAllNonEmpty(other);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[1].floorClass, 1);
    EXPECT_EQ(list[2].floorClass, 3);

    // Appending a list to itself doubles it (the count is taken before growing).
    list.AddAllNonEmpty(list);
    ASSERT_EQ(list.GetSize(), 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list[i + 3], list[i]) << i;
}
