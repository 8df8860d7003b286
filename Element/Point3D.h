#pragma once

#include <cstddef>

#include "platform/Archive.h"

// A point in the container, mm: x along the length (0 at the back wall), y across, z upward.
class CPoint3D
{
public:
    static constexpr std::size_t kMinArchiveBytes = 24;

    CPoint3D() = default;
    CPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    void Set(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
    }

    // x, y, z as 8-byte doubles.
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
            ar << x << y << z;
        else
            ar >> x >> y >> z;
    }

    bool operator==(const CPoint3D&) const = default;

    double x = 0;
    double y = 0;
    double z = 0;
};
