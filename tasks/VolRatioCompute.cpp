/*
 * Turns the volume-ratio goods lines into one goods entry and one share per goods, then, for each
 * container, turns the shares into whole box counts and packs them. BuildVolRatioGoods keeps goods
 * and ratios aligned by index, which UsableRatio and ComputeVolRatio rely on.
 */
#include "tasks/VolRatioCompute.h"

#include <cmath>

#include "tasks/AlgoConfig.h"
#include "tasks/PackingEngine.h"
#include "tasks/WholeCount.h"

namespace
{
// A share that takes part in the split: positive and finite.
double UsableRatio(const CRatioArray& ratios, int index)
{
    if (index >= ratios.GetSize())
        return 0.0;
    const double ratio = ratios[index];
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 0.0;
}
}  // namespace

void BuildVolRatioGoods(const CTaskGoodsArray& lines, const CRatioArray& lineRatios, CGoodsQtyArray& goods,
                        CRatioArray& ratios)
{
    for (int i = 0; i < lines.GetSize(); ++i)
    {
        const CTaskGoods& line = lines[i];
        const double lineRatio = i < lineRatios.GetSize() ? lineRatios[i] : 0.0;
        if (line.kind == CTaskGoods::kGoodsLine)
        {
            goods.Add(CGoodsQty(line.goods, 1, line.spaceOrder));
            ratios.Add(lineRatio);
        }
        else if (line.kind == CTaskGoods::kSetLine)
        {
            const CGoodsSet& set = line.set;
            double setVolume = 0.0;
            for (int m = 0; m < set.GetBoxCount(); ++m)
                setVolume += set.amounts[m] * set.GetBoxAt(m).GetLoadVolume();
            for (int m = 0; m < set.GetBoxCount(); ++m)
            {
                goods.Add(CGoodsQty(set.GetBoxAt(m), 1, line.spaceOrder));
                // Example: line ratio 2 and a set with amounts 1 and 2 and load volumes 10 and 20
                // give setVolume 50 and member shares 2·10/50 = 0.4 and 2·40/50 = 1.6, which add
                // back up to the line's 2.
                ratios.Add(lineRatio * set.amounts[m] * set.GetBoxAt(m).GetLoadVolume() / setVolume);
            }
        }
    }
}

int ComputeVolRatio(const CGoodsQtyArray& goods, const CRatioArray& ratios, const CContainerArray& containers,
                    CResultArray& results, CIniFile& config, CPackingEngine& engine)
{
    const CAlgoSettings settings = ReadAlgoSettings(config, false);
    // The sum uses the same filtered shares as the counts, so a dropped ratio neither counts
    // itself nor shrinks the others.
    double sum = 0.0;
    for (int i = 0; i < goods.GetSize(); ++i)
        sum += UsableRatio(ratios, i);

    for (const CContainerData& container : containers)
    {
        const double volume = container.GetVolume();
        CGoodsQtyArray counted = goods;
        for (int i = 0; i < counted.GetSize(); ++i)
        {
            // Example: ratios 1 and 3, container volume 8,000,000 and carton load volume 100,000
            // give 1/4·8,000,000/100,000 = 20 boxes and 60 for the other. A sum of 0 gives a
            // non-finite quotient that TruncateToCount turns into 0.
            const double count = UsableRatio(ratios, i) / sum * volume / counted[i].goods.GetLoadVolume();
            counted[i].count = static_cast<std::uint32_t>(TruncateToCount(count));
        }
        results.Add(PackedResult(container, counted, settings, engine));
    }
    return 1;
}
