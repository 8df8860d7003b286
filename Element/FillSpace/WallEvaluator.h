#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Element/ContainerData.h"
#include "Element/FillSpace/AlgoSettings.h"
#include "Element/FillSpace/WallPattern.h"
#include "Element/GoodsQty.h"
#include "Element/Placement.h"
#include "platform/Array.h"

// Scores candidate walls and keeps the best few, best first. Several evaluators with different
// scores run side by side so that the kept walls differ in kind. The archive form is the kept
// list (a count, then each wall); the keep count is not stored.
class CWallEvaluator : public CRecordArray<CWallPattern>
{
public:
    explicit CWallEvaluator(std::int32_t keep) : m_keep(keep) {}

    std::int32_t GetKeep() const { return m_keep; }
    // Sets the keep count and drops walls from the end beyond it.
    void SetKeep(std::int32_t keep);

    // Offers a wall made for the goods list, for the space being filled. The kept list stays in
    // descending score; a new wall goes before kept ones of equal score; a wall scoring below the
    // last kept one is not kept, even when there is room.
    void Consider(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                  const CContainerData& container);

    virtual double Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                         const CContainerData& container) const;

private:
    std::int32_t m_keep;
};

// The wall's loaded volume V.
class CVolumeEvaluator : public CWallEvaluator
{
public:
    using CWallEvaluator::CWallEvaluator;
    double Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                 const CContainerData& container) const override;
};

// V x fill^k, fill = V / (wall depth x the container's inner width x height): how tightly the wall
// fills the container's cross-section over its depth.
class CFillPowEvaluator : public CWallEvaluator
{
public:
    CFillPowEvaluator(std::int32_t keep, double exponent) : CWallEvaluator(keep), m_exponent(exponent) {}
    double Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                 const CContainerData& container) const override;

private:
    double m_exponent;
};

class CFillPow05Evaluator : public CFillPowEvaluator
{
public:
    explicit CFillPow05Evaluator(std::int32_t keep) : CFillPowEvaluator(keep, 0.5) {}
};

class CFillPow3Evaluator : public CFillPowEvaluator
{
public:
    explicit CFillPow3Evaluator(std::int32_t keep) : CFillPowEvaluator(keep, 3.0) {}
};

class CFillPow5Evaluator : public CFillPowEvaluator
{
public:
    explicit CFillPow5Evaluator(std::int32_t keep) : CFillPowEvaluator(keep, 5.0) {}
};

class CFillPow8Evaluator : public CFillPowEvaluator
{
public:
    explicit CFillPow8Evaluator(std::int32_t keep) : CFillPowEvaluator(keep, 8.0) {}
};

// V x fill^k with k falling linearly with how deep into the container the space starts:
// k = (3 - a) x b / 3, a = space x / inner length, b = 90 x inner width / inner length.
class CAdaptiveEvaluator : public CWallEvaluator
{
public:
    using CWallEvaluator::CWallEvaluator;
    double Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                 const CContainerData& container) const override;

    static double Exponent(const CPlacement& space, const CContainerData& container);
};

// The evaluators of one search step. The list owns them: DeleteAll (also run by the destructor)
// deletes every evaluator and empties the list, so no pointer outlives its evaluator.
class CWallEvaluatorList
{
public:
    CWallEvaluatorList() = default;
    CWallEvaluatorList(const CWallEvaluatorList&) = delete;
    CWallEvaluatorList& operator=(const CWallEvaluatorList&) = delete;
    ~CWallEvaluatorList() { DeleteAll(); }

    void Add(std::unique_ptr<CWallEvaluator> evaluator) { m_evaluators.push_back(std::move(evaluator)); }
    void DeleteAll();

    int GetSize() const { return static_cast<int>(m_evaluators.size()); }
    CWallEvaluator& operator[](int i) { return *m_evaluators[static_cast<std::size_t>(i)]; }
    const CWallEvaluator& operator[](int i) const { return *m_evaluators[static_cast<std::size_t>(i)]; }

private:
    std::vector<std::unique_ptr<CWallEvaluator>> m_evaluators;
};

// The evaluators of the main step for the ComputeLevel, with their keep counts:
//   1: fill^3 (1)
//   2: fill^3 (1), fill^5 (2)
//   3: fill^0.5 (1), fill^3 (2), fill^5 (2)
//   4: fill^0.5 (1), fill^3 (3), fill^5 (3), fill^8 (1)
//   5: volume (1), fill^0.5 (1), fill^3 (3), fill^5 (4), fill^8 (2), adaptive (1)
// any other level: none.
void CreateEvaluators(CWallEvaluatorList& list, const CAlgoSettings& settings);

// The evaluators of the look-ahead step:
//   4: volume (2), fill^3 (1), fill^5 (1)
//   5: volume (3), fill^3 (2), fill^5 (1)
// any other level: none.
void CreateSubSpaceEvaluators(CWallEvaluatorList& list, const CAlgoSettings& settings);
