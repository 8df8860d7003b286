#pragma once
// The walls that the greedy step chose in one wall search, shared between the branches of that
// search: plans that meet a free space of the same sizes and floor with the same goods left choose
// the same wall there, so the first to get there chooses it for all. The choice depends on nothing
// else (not on where the space stands), so what is shared is exactly what each would choose.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Element/BoxData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/WallPattern.h"
#include "Element/GoodsQty.h"
#include "Element/Placement.h"

class CSharedWallChoices
{
public:
    // What a choice depends on: the space's sizes and floor, every line's goods and count in list
    // order, the level and the stack table.
    struct Key
    {
        double L = 0.0;
        double W = 0.0;
        double H = 0.0;
        std::uint8_t floorClass = 0;
        std::int32_t level = 0;
        const CStackTable* table = nullptr;
        std::vector<std::uint32_t> lines;  // per line: the goods' number among the distinct goods, its count

        bool operator==(const Key&) const = default;
    };

    Key KeyFor(const CPlacement& space, const CGoodsQtyArray& goods, const CAlgoSettings& settings,
               const CStackTable* table);
    // The wall chosen for the key, with its loaded volume and the chooser calls that choosing it
    // took; false when none is known yet.
    bool Find(const Key& key, CWallPattern& wall, double& volume, std::uint64_t& chooserCalls);
    void Keep(Key key, const CWallPattern& wall, double volume, std::uint64_t chooserCalls);

    // The store of the calling thread's search, or null outside one.
    static CSharedWallChoices* OfThisThread();

    // Makes a store the calling thread's while it lives.
    class Use
    {
    public:
        explicit Use(CSharedWallChoices& shared);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        CSharedWallChoices* m_previous;
    };

private:
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };
    struct Choice
    {
        CWallPattern wall;
        double volume = 0.0;
        std::uint64_t chooserCalls = 0;
    };
    // Past this many choices no more are kept (a search of that size keeps its memory bounded).
    static constexpr std::size_t kMostChoices = 200000;

    std::uint32_t GoodsNumber(const CBoxData& goods);

    std::mutex m_mutex;
    std::vector<CBoxData> m_distinctGoods;
    std::unordered_map<Key, Choice, KeyHash> m_choices;
};
