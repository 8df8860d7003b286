#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Element/BoxData.h"
#include "Element/BoxList.h"
#include "Element/Guid.h"
#include "Element/NumberArrays.h"
#include "platform/Array.h"

class CArchive;
class CGoodsQtyArray;

// A named group of goods shipped together. Member i holds amounts[i] pieces per set; the base
// member (BASE_ID) is loaded in whole cartons and the other members follow from it.
class CGoodsSet
{
public:
    // SET_ID, two empty texts, BASE_ID, two empty counts.
    static constexpr std::size_t kMinArchiveBytes = 16 + 1 + 1 + 16 + 4 + 4;

    // A new set: a fresh SET_ID, no members, a zero BASE_ID.
    CGoodsSet();

    // Appends the member and its amount; the first member becomes the base. Returns 1.
    int AddBox(const CBoxData& goods, std::int32_t amount);
    // Removes member n and its amount; when it was the base, the first remaining member becomes
    // the base (zero when none remains). Returns 1.
    int RemoveBox(int n);

    CBoxData& GetBoxAt(int n) { return members[n]; }
    const CBoxData& GetBoxAt(int n) const { return members[n]; }
    CBoxData& GetBox(int n) { return members[n]; }
    const CBoxData& GetBox(int n) const { return members[n]; }
    std::int32_t& GetAmountAt(int n) { return amounts[n]; }
    std::uint32_t GetAmount(int n) const { return static_cast<std::uint32_t>(amounts[n]); }
    int GetBoxCount() const { return members.GetSize(); }

    // Index of the first member whose ID is BASE_ID, or -1.
    int GetBaseIndex() const;
    void SetBaseIndex(int n) { BASE_ID = members[n].ID; }

    // LOAD volume of one set: the sum over the members of amount x carton volume / pieces per
    // carton (below 1 counting as 1); 0 without members.
    double GetLoadVolume() const;

    // Replaces output with the cartons of every member for n sets, counted from the base
    // member's cartons rounded up; every item gets space order 0.
    void ExpandToItems(CGoodsQtyArray& output, std::int32_t n) const;

    // Loading refuses a set whose amount count differs from its member count (badFormat).
    void Serialize(CArchive& ar);

    CGuid SET_ID;
    std::string SET_NAME;
    std::string SET_DESCRIPTION;
    CGuid BASE_ID;        // ID of the base member; zero while there is none
    CBoxList members;     // its query text stays empty and is never stored
    CAmountArray amounts; // pieces per set, index for index with members

private:
    // The base member, or member 0 when no member has BASE_ID (a catalogue join or a file can
    // leave it so). Needs at least one member.
    int GetBaseIndexOrFirst() const;
};

// A list of goods sets as the catalogue fills it: the sets plus the query that filled them. The
// query text is copied with the list but never archived.
class CGoodsSetList : public CRecordArray<CGoodsSet>
{
public:
    using CRecordArray<CGoodsSet>::CRecordArray;

    // Index of the first set with this SET_ID, or -1.
    int FindById(const CGuid& setId) const;

    const std::string& GetSQL() const { return m_strSQL; }
    void SetSQL(std::string sql) { m_strSQL = std::move(sql); }

private:
    std::string m_strSQL;
};
