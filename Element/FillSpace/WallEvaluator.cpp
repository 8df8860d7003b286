/*
 * Scores walls, keeps a short ranked list per evaluator, and builds the set of evaluators each
 * ComputeLevel uses. Consider scores a new wall with the virtual Score, inserts it in descending
 * order and trims the list to the keep count. The scores range from plain volume to volume times
 * fill raised to a fixed power or to a power that depends on depth.
 */
#include "Element/FillSpace/WallEvaluator.h"

#include <cmath>

namespace
{
// Gives the fill over the wall's depth; for example, volume 6 in a wall 2 deep, in a container 2
// wide and 2 high, gives 6 / 8 = 0.75.
double Fill(double volume, const CWallPattern& pattern, const CGoodsQtyArray& goods, const CContainerData& container)
{
    return volume / (pattern.GetExtentX(goods) * container.REAL_W * container.REAL_H);
}
}  // namespace

void CWallEvaluator::SetKeep(std::int32_t keep)
{
    m_keep = keep;
    // The size test stops at an empty list, so a keep of 0 or below empties it.
    while (GetSize() > 0 && GetSize() > m_keep)
        RemoveAt(GetSize() - 1);
}

void CWallEvaluator::Consider(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                              const CContainerData& container)
{
    // An empty list takes the wall without scoring it.
    if (IsEmpty())
    {
        Add(pattern);
        return;
    }
    // Scores are not cached: at most four walls are kept.
    const double s = Score(pattern, goods, space, container);
    // Walks back from the end to the last kept wall that scores strictly above s. With scores 9,
    // 5, 5 and s = 5, it stops at 9, so the new wall goes second, before the walls of equal score;
    // with s = 4, it stops at the last wall and returns.
    int higher = GetSize() - 1;
    while (higher >= 0 && !(Score((*this)[higher], goods, space, container) > s))
        --higher;
    if (higher == GetSize() - 1)
        return;
    InsertAt(higher + 1, pattern);
    while (GetSize() > 0 && GetSize() > m_keep)
        RemoveAt(GetSize() - 1);
}

double CWallEvaluator::Score(const CWallPattern&, const CGoodsQtyArray&, const CPlacement&,
                             const CContainerData&) const
{
    // Every wall scores the same here, so each new wall goes first.
    return 0.0;
}

double CVolumeEvaluator::Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement&,
                               const CContainerData&) const
{
    return pattern.GetLoadedVolume(goods);
}

double CFillPowEvaluator::Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement&,
                                const CContainerData& container) const
{
    const double v = pattern.GetLoadedVolume(goods);
    // A higher exponent lowers a poorly filled wall more: volume 6 at fill 0.75 scores 6 x 0.42 =
    // 2.53 with an exponent of 3.
    return v * std::pow(Fill(v, pattern, goods, container), m_exponent);
}

double CAdaptiveEvaluator::Exponent(const CPlacement& space, const CContainerData& container)
{
    // For example, an inner length of 12 and width of 2.4 give b = 18, so a space at x = 0 gets an
    // exponent of 18 and one at x = 6 gets 15.
    const double a = space.origin.x / container.REAL_L;
    const double b = 90.0 * container.REAL_W / container.REAL_L;
    return (3.0 - a) * b / 3.0;
}

double CAdaptiveEvaluator::Score(const CWallPattern& pattern, const CGoodsQtyArray& goods, const CPlacement& space,
                                 const CContainerData& container) const
{
    const double v = pattern.GetLoadedVolume(goods);
    return v * std::pow(Fill(v, pattern, goods, container), Exponent(space, container));
}

void CWallEvaluatorList::DeleteAll()
{
    // Clearing the unique pointers deletes every evaluator.
    m_evaluators.clear();
}

void CreateEvaluators(CWallEvaluatorList& list, const CAlgoSettings& settings)
{
    // Evaluators are appended, so any already in the list stay.
    switch (settings.ComputeLevel)
    {
    case 1:
        list.Add(std::make_unique<CFillPow3Evaluator>(1));
        break;
    case 2:
        list.Add(std::make_unique<CFillPow3Evaluator>(1));
        list.Add(std::make_unique<CFillPow5Evaluator>(2));
        break;
    case 3:
        list.Add(std::make_unique<CFillPow05Evaluator>(1));
        list.Add(std::make_unique<CFillPow3Evaluator>(2));
        list.Add(std::make_unique<CFillPow5Evaluator>(2));
        break;
    case 4:
        list.Add(std::make_unique<CFillPow05Evaluator>(1));
        list.Add(std::make_unique<CFillPow3Evaluator>(3));
        list.Add(std::make_unique<CFillPow5Evaluator>(3));
        list.Add(std::make_unique<CFillPow8Evaluator>(1));
        break;
    case 5:
        list.Add(std::make_unique<CVolumeEvaluator>(1));
        list.Add(std::make_unique<CFillPow05Evaluator>(1));
        list.Add(std::make_unique<CFillPow3Evaluator>(3));
        list.Add(std::make_unique<CFillPow5Evaluator>(4));
        list.Add(std::make_unique<CFillPow8Evaluator>(2));
        list.Add(std::make_unique<CAdaptiveEvaluator>(1));
        break;
    default:
        break;
    }
}

void CreateSubSpaceEvaluators(CWallEvaluatorList& list, const CAlgoSettings& settings)
{
    // Levels other than 4 and 5 add no look-ahead evaluators, leaving the list unchanged.
    switch (settings.ComputeLevel)
    {
    case 4:
        list.Add(std::make_unique<CVolumeEvaluator>(2));
        list.Add(std::make_unique<CFillPow3Evaluator>(1));
        list.Add(std::make_unique<CFillPow5Evaluator>(1));
        break;
    case 5:
        list.Add(std::make_unique<CVolumeEvaluator>(3));
        list.Add(std::make_unique<CFillPow3Evaluator>(2));
        list.Add(std::make_unique<CFillPow5Evaluator>(1));
        break;
    default:
        break;
    }
}
