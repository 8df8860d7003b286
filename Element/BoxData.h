#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Element/Guid.h"
#include "Element/Orientation.h"
#include "platform/Array.h"

class CArchive;

// The loading rule of one orientation of a goods type.
class CBoxOrient
{
public:
    // 4 + 1 + 4 + 4 + 4 + 1 + 1 + 1 + 1 bytes.
    static constexpr std::size_t kMinArchiveBytes = 21;
    // A stored limit of this value (or 0) means "no limit".
    static constexpr std::int32_t kNoLimit = 999999;

    void Serialize(CArchive& ar);

    bool operator==(const CBoxOrient&) const = default;

    std::int32_t ALLOW = 1;                // 0 never, 1 may, 2 must; the engine takes non-zero as allowed
    std::uint8_t SUPPORT_STACK_CLASS = 1;  // what the top face carries: upper STACK_CLASS >= this
    std::int32_t MAX_PLACE_DEEP = kNoLimit;  // most cartons along x
    std::int32_t MAX_PLACE_HORZ = kNoLimit;  // most cartons along y
    std::int32_t MAX_PLACE_VERT = kNoLimit;  // most cartons stacked along z
    std::uint8_t BOTTOM = 1;  // layer flags: stored and carried, read by no packing rule
    std::uint8_t TOP = 1;
    std::uint8_t HEAD = 1;
    std::uint8_t TAIL = 1;
};

// One goods type (a carton). Lengths in mm, weights in g, whatever units the user picked.
// Orientation arguments are codes 0 to 5; the accessors assert a valid code.
class CBoxData
{
public:
    // Archive form with every text empty: six rules of 21 bytes included.
    static constexpr std::size_t kMinArchiveBytes = 271;
    // Overhang allowed when a support fraction is exactly 0.
    static constexpr double kUnlimitedOverhang = 99999999.0;

    // Puts the new-goods values into an already constructed record: a new ID, 300 x 400 x 500,
    // 1000 g, units mm and kg, a random colour, support 0.7, price 1, one piece, stack class 1,
    // an empty name. DESCRIPTION, the orientation rules and the reserved fields stay.
    static CBoxData& InitNew(CBoxData& record);

    void Serialize(CArchive& ar);

    bool operator==(const CBoxData&) const = default;

    double GetLoadVolume() const { return LOAD_LENGTH * LOAD_WIDTH * LOAD_HEIGHT; }
    double GetRealVolume() const { return REAL_LENGTH * REAL_WIDTH * REAL_HEIGHT; }
    double GetMinLoadSize() const;

    // The LOAD or REAL field of one carton dimension.
    double GetLoadSize(BoxDim dim) const
    {
        return dim == BoxDim::L ? LOAD_LENGTH : dim == BoxDim::W ? LOAD_WIDTH : LOAD_HEIGHT;
    }
    double GetRealSize(BoxDim dim) const
    {
        return dim == BoxDim::L ? REAL_LENGTH : dim == BoxDim::W ? REAL_WIDTH : REAL_HEIGHT;
    }
    // The support fraction of one carton dimension.
    double GetSupportPct(BoxDim dim) const
    {
        return dim == BoxDim::L ? SUPPORT_PCT_LENGTH : dim == BoxDim::W ? SUPPORT_PCT_WIDTH : SUPPORT_PCT_HEIGHT;
    }

    // Size of the carton along x, y and z when it stands in orientation o.
    double GetLoadDeep(std::uint8_t o) const { return GetLoadSize(GetOrientationDim(o, Axis::X)); }
    double GetLoadHorz(std::uint8_t o) const { return GetLoadSize(GetOrientationDim(o, Axis::Y)); }
    double GetLoadVert(std::uint8_t o) const { return GetLoadSize(GetOrientationDim(o, Axis::Z)); }
    double GetRealDeep(std::uint8_t o) const { return GetRealSize(GetOrientationDim(o, Axis::X)); }
    double GetRealHorz(std::uint8_t o) const { return GetRealSize(GetOrientationDim(o, Axis::Y)); }
    double GetRealVert(std::uint8_t o) const { return GetRealSize(GetOrientationDim(o, Axis::Z)); }

    // The rule of orientation o.
    CBoxOrient& GetOrient(std::uint8_t o)
    {
        assert(IsValidOrientation(o));
        return ORIENT[o];
    }
    const CBoxOrient& GetOrient(std::uint8_t o) const
    {
        assert(IsValidOrientation(o));
        return ORIENT[o];
    }

    std::int32_t GetAllow(std::uint8_t o) const { return GetOrient(o).ALLOW; }
    std::uint8_t GetSupportStackClass(std::uint8_t o) const { return GetOrient(o).SUPPORT_STACK_CLASS; }

    // The stored limits, except that a stored 0 reads as 999999 (no limit).
    std::int32_t GetMaxPlaceDeep(std::uint8_t o) const { return ReadLimit(GetOrient(o).MAX_PLACE_DEEP); }
    std::int32_t GetMaxPlaceHorz(std::uint8_t o) const { return ReadLimit(GetOrient(o).MAX_PLACE_HORZ); }
    std::int32_t GetMaxPlaceVert(std::uint8_t o) const { return ReadLimit(GetOrient(o).MAX_PLACE_VERT); }
    // Whether the stored MAX_PLACE_VERT differs from 999999 (a stored 0 counts as a limit here).
    bool HasMaxPlaceVert(std::uint8_t o) const { return GetOrient(o).MAX_PLACE_VERT != CBoxOrient::kNoLimit; }
    void ClearMaxPlaceVert(std::uint8_t o) { GetOrient(o).MAX_PLACE_VERT = CBoxOrient::kNoLimit; }

    // Support fraction of the dimension that orientation o puts along x, y and z.
    double GetSupportPctDeep(std::uint8_t o) const { return GetSupportPct(GetOrientationDim(o, Axis::X)); }
    double GetSupportPctHorz(std::uint8_t o) const { return GetSupportPct(GetOrientationDim(o, Axis::Y)); }
    double GetSupportPctVert(std::uint8_t o) const { return GetSupportPct(GetOrientationDim(o, Axis::Z)); }

    // How far a carton in orientation o may reach beyond its support along each axis:
    // size x (1 - fraction), or 99999999 when the fraction is exactly 0.
    double GetMaxOverhangX(std::uint8_t o) const { return Overhang(GetSupportPctDeep(o), GetLoadDeep(o)); }
    double GetMaxOverhangY(std::uint8_t o) const { return Overhang(GetSupportPctHorz(o), GetLoadHorz(o)); }
    double GetMaxOverhangZ(std::uint8_t o) const { return Overhang(GetSupportPctVert(o), GetLoadVert(o)); }

    // Whether a carton of the upper goods may stand on one of these standing in orientation o.
    bool CanStackWith(std::uint8_t o, const CBoxData& upper, const CStackTable* table = nullptr) const
    {
        return CanStackOn(upper.STACK_CLASS, GetSupportStackClass(o), table) != 0;
    }

    double LOAD_LENGTH = 0;  // sizes used for packing
    double LOAD_WIDTH = 0;
    double LOAD_HEIGHT = 0;
    double REAL_LENGTH = 0;  // nominal sizes: volumes in statistics, drawing
    double REAL_WIDTH = 0;
    double REAL_HEIGHT = 0;
    CGuid ID;
    std::string NAME;
    std::string DESCRIPTION;
    std::uint8_t DIMENSION_UNIT = 1;  // the user's length unit, for display only
    std::uint8_t WEIGHT_UNIT = 1;     // the user's weight unit, for display only
    double NET_WEIGHT = 0;
    double GROSS_WEIGHT = 0;
    std::uint32_t COLOR = 0;  // red in the low byte, then green, then blue
    CBoxOrient ORIENT[kOrientationCount];  // indexed by orientation code
    double SUPPORT_PCT_LENGTH = 1.0;  // least supported part of the bottom, per carton dimension
    double SUPPORT_PCT_WIDTH = 1.0;
    double SUPPORT_PCT_HEIGHT = 1.0;
    double PRICE = 0;
    std::int32_t PCS_COUNT = 0;    // pieces per carton
    std::uint8_t STACK_CLASS = 0;  // the carton's own stack class
    std::int32_t R_D_0 = 0;  // reserved: carried and stored
    std::int32_t R_D_1 = 0;
    std::int32_t R_D_2 = 0;
    std::int32_t R_D_3 = 0;
    std::string R_S_0;
    std::string R_S_1;
    std::string R_S_2;
    std::string R_S_3;

private:
    static std::int32_t ReadLimit(std::int32_t stored) { return stored == 0 ? CBoxOrient::kNoLimit : stored; }
    static double Overhang(double supportPct, double size)
    {
        return supportPct == 0.0 ? kUnlimitedOverhang : size * (1.0 - supportPct);
    }
};

// A list of goods records.
class CBoxDataArray : public CRecordArray<CBoxData>
{
public:
    using CRecordArray<CBoxData>::CRecordArray;

    // Index of the first record with this ID, or -1.
    int FindById(const CGuid& id) const;
};
