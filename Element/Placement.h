#pragma once

#include <cstddef>
#include <cstdint>

#include "Element/Point3D.h"
#include "platform/Array.h"

// A free space: an axis-aligned box region of the container and the stack class of its floor.
class CPlacement
{
public:
    // Origin and sizes; the floor class is not stored.
    static constexpr std::size_t kMinArchiveBytes = 48;

    CPlacement() = default;
    // Sizes first, then the origin, then the floor class.
    CPlacement(double l, double w, double h, double x, double y, double z, std::uint8_t floor)
        : origin(x, y, z), L(l), W(w), H(h), floorClass(floor)
    {
    }

    void Set(double l, double w, double h, const CPoint3D& at, std::uint8_t floor)
    {
        origin = at;
        L = l;
        W = w;
        H = h;
        floorClass = floor;
    }

    double GetVolume() const { return L * W * H; }
    double GetMinSize() const;

    // Origin x, y, z, then L, W, H. Loading keeps the element's floorClass.
    void Serialize(CArchive& ar);

    bool operator==(const CPlacement&) const = default;

    CPoint3D origin;  // minimum corner
    double L = 0;     // size along x
    double W = 0;     // size along y
    double H = 0;     // size along z
    std::uint8_t floorClass = 0;  // 0 on the container floor, else the support class below
};

// A list of free spaces.
class CPlacementArray : public CRecordArray<CPlacement>
{
public:
    using CRecordArray<CPlacement>::CRecordArray;

    // Appends a copy and returns its index, or returns -1 and appends nothing when L, W or H is
    // not greater than 0 (zero, negative and NaN sizes alike).
    int AddNonEmpty(const CPlacement& space);
    // AddNonEmpty for each space of the other list, in order.
    void AddAllNonEmpty(const CPlacementArray& other);
};
