/*
 * Caches one chosen wall, with its loaded volume and chooser-call count, per key in a map guarded
 * by one mutex. Keys describe a space's sizes and floor, the level, the stack table and the goods
 * lines. Goods records become small numbers by their position in a list of distinct goods, so keys
 * compare as integers. The caller builds a key with KeyFor, then calls Find, and after choosing a
 * wall calls Keep. A Use object makes a store reachable through OfThisThread on its thread and
 * restores the previous store when it ends.
 */
#include "Element/FillSpace/SharedWallChoices.h"

#include <bit>
#include <functional>
#include <utility>

namespace
{
// Null unless a Use is alive on this thread; each thread has its own pointer.
thread_local CSharedWallChoices* t_shared = nullptr;

void Mix(std::size_t& hash, std::uint64_t value)
{
    // The running hash is shifted into each step, so the same values in another order usually hash
    // differently, as the line order in keys requires.
    hash ^= std::hash<std::uint64_t>()(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}
}  // namespace

CSharedWallChoices::Key CSharedWallChoices::KeyFor(const CPlacement& space, const CGoodsQtyArray& goods,
                                                   const CAlgoSettings& settings, const CStackTable* table)
{
    Key key;
    key.L = space.L;
    key.W = space.W;
    key.H = space.H;
    key.floorClass = space.floorClass;
    key.level = settings.ComputeLevel;
    key.table = table;
    key.lines.reserve(2 * static_cast<std::size_t>(goods.GetSize()));
    // The lock covers the goods loop because GoodsNumber appends to the distinct-goods list shared
    // by all threads of the search.
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const CGoodsQty& line : goods)
    {
        // Goods A, B, A with counts 5, 2, 7 give lines {0,5, 1,2, 0,7}: the same record always
        // gets the same number.
        key.lines.push_back(GoodsNumber(line.goods));
        key.lines.push_back(line.count);
    }
    return key;
}

bool CSharedWallChoices::Find(const Key& key, CWallPattern& wall, double& volume, std::uint64_t& chooserCalls)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_choices.find(key);
    if (found == m_choices.end())
        return false;
    wall = found->second.wall;
    volume = found->second.volume;
    chooserCalls = found->second.chooserCalls;
    return true;
}

void CSharedWallChoices::Keep(Key key, const CWallPattern& wall, double volume, std::uint64_t chooserCalls)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // At the cap, new keys are dropped silently. emplace never replaces an existing key, so the
    // first choice kept for a key stays.
    if (m_choices.size() < kMostChoices)
        m_choices.emplace(std::move(key), Choice{wall, volume, chooserCalls});
}

CSharedWallChoices* CSharedWallChoices::OfThisThread()
{
    return t_shared;
}

CSharedWallChoices::Use::Use(CSharedWallChoices& shared) : m_previous(t_shared)
{
    // Remembering the previous pointer lets Uses nest; each restores what was there when it began.
    t_shared = &shared;
}

CSharedWallChoices::Use::~Use()
{
    t_shared = m_previous;
}

std::size_t CSharedWallChoices::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = 0;
    // Sizes by their bits: the spaces of one search have positive sizes, whose bits are equal when
    // they are.
    Mix(hash, std::bit_cast<std::uint64_t>(key.L));
    Mix(hash, std::bit_cast<std::uint64_t>(key.W));
    Mix(hash, std::bit_cast<std::uint64_t>(key.H));
    Mix(hash, key.floorClass);
    Mix(hash, static_cast<std::uint64_t>(key.level));
    // The stack table enters by address, matching the pointer equality of the defaulted
    // operator==.
    Mix(hash, reinterpret_cast<std::uintptr_t>(key.table));
    for (const std::uint32_t value : key.lines)
        Mix(hash, value);
    return hash;
}

// Goods with the same ID are nearly always the same record; the full comparison tells apart the
// rare ones that are not (the same goods turned about the vertical, say).
std::uint32_t CSharedWallChoices::GoodsNumber(const CBoxData& goods)
{
    // Numbers are indices into a list that only grows, so a number never changes once given. The
    // caller must hold m_mutex.
    for (std::size_t i = 0; i < m_distinctGoods.size(); ++i)
        if (m_distinctGoods[i].ID == goods.ID && m_distinctGoods[i] == goods)
            return static_cast<std::uint32_t>(i);
    m_distinctGoods.push_back(goods);
    return static_cast<std::uint32_t>(m_distinctGoods.size() - 1);
}
