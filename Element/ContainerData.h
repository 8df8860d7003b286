#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Element/Guid.h"
#include "platform/Array.h"

class CArchive;

// One container type. Lengths in mm, weights in g, whatever units the user picked.
class CContainerData
{
public:
    // Archive form with both texts empty.
    static constexpr std::size_t kMinArchiveBytes = 120;

    // Puts the new-container values into an already constructed record: a new ID,
    // 12000 x 2350 x 2380, light grey, tare 5 t, capacity 20 t, units mm and t, cost 100,
    // corner and door sizes 0, an empty name. DESCRIPTION stays.
    static CContainerData& InitNew(CContainerData& record);

    double GetVolume() const { return REAL_L * REAL_W * REAL_H; }

    void Serialize(CArchive& ar);

    bool operator==(const CContainerData&) const = default;

    double REAL_L = 0;  // inner length, along x
    double REAL_W = 0;  // inner width, along y
    double REAL_H = 0;  // inner height, along z
    CGuid ID;
    std::string NAME;
    std::string DESCRIPTION;
    std::uint32_t COLOR = 0;  // red in the low byte
    std::uint8_t DIM_UNIT = 1;     // the user's length unit, for display only
    std::uint8_t WEIGHT_UNIT = 1;  // the user's weight unit, for display only
    double NET_WEIGHT = 0;       // tare
    double WEIGHT_CAPACITY = 0;  // most weight it may carry
    double COST = 0;             // freight cost of one container
    double CONNER_L = 0;  // each of the two top corner-fitting zones
    double CONNER_W = 0;
    double CONNER_H = 0;
    double DOOR_L = 0;
    double DOOR_W = 0;
    double DOOR_H = 0;
};

// A list of container types.
class CContainerArray : public CRecordArray<CContainerData>
{
public:
    using CRecordArray<CContainerData>::CRecordArray;

    // Index of the first record with this ID, or -1.
    int FindById(const CGuid& id) const;
};

// A container list as the catalogue fills it: the records plus the query that filled them. The
// query text is copied with the list but never archived.
class CContainerList : public CContainerArray
{
public:
    using CContainerArray::CContainerArray;

    const std::string& GetSQL() const { return m_strSQL; }
    void SetSQL(std::string sql) { m_strSQL = std::move(sql); }

private:
    std::string m_strSQL;
};
