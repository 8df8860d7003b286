/*
 * Fills containers under the open-quantity rule: fixed lines must load in full, open lines get as
 * many units as fit. ComputeMBLF runs FillContainerMBLF once per container type; it packs the
 * fixed lines, estimates each open line's count from the free volume and hands the candidates to
 * AcceptLineByLine, whose probe packs fixed plus accepted lines through PackTaskLines.
 * PackTaskLines tries all lines at once, then the goods lines alone, then set lines chosen by the
 * engine's SolveOpenQuantityLP, again through AcceptLineByLine. Every trial is judged by
 * LoadsExactly, so a plan counts only when it holds each goods' boxes exactly.
 */
#include "tasks/MBLFCompute.h"

#include <functional>

#include "Element/GoodsQty.h"
#include "tasks/AlgoConfig.h"
#include "tasks/GoodsBalance.h"
#include "tasks/PackingEngine.h"
#include "tasks/WholeCount.h"

namespace
{
bool IsOpen(const COpenFlagArray& flags, int line)
{
    return line < flags.GetSize() && flags[line] != 0;
}

CGoodsQtyArray Expanded(const CTaskGoodsArray& lines)
{
    CGoodsQtyArray goods;
    lines.Expand(goods);
    return goods;
}

// The lines' goods with the counts of each goods added up.
CGoodsQtyArray Merged(const CTaskGoodsArray& lines)
{
    CGoodsQtyArray merged;
    for (const CTaskGoods& line : lines)
    {
        CGoodsQtyArray one;
        line.Expand(one);
        merged.Merge(one);
    }
    return merged;
}

CTaskGoodsArray Joined(const CTaskGoodsArray& first, const CTaskGoodsArray& second)
{
    CTaskGoodsArray joined = first;
    for (const CTaskGoods& line : second)
        joined.Add(line);
    return joined;
}

// Tries the lines of accepted one after another on top of what is already there (probe packs a
// trial and tells whether it loaded every box): a line that loads is kept; at the first that
// does not, its quantity is bisected and the rest are never tried. Returns the plan of the last
// trial that loaded everything, or best when none did.
CLoadResult AcceptLineByLine(const CTaskGoodsArray& candidates, CLoadResult best,
                             const std::function<bool(const CTaskGoodsArray&, CLoadResult&)>& probe)
{
    CTaskGoodsArray accepted;
    for (const CTaskGoods& candidate : candidates)
    {
        accepted.Add(candidate);
        CLoadResult plan;
        if (probe(accepted, plan))
        {
            best = std::move(plan);
            continue;
        }
        // Bisection on the misfit's quantity; when it is 1 the single probe repeats the trial.
        std::int32_t& quantity = accepted[accepted.GetSize() - 1].quantity;
        // Example for a misfit of 10: step 5 gives 5; if that loads, direction turns up, step 2
        // gives 7; if 7 fails, step 1 gives 6; step then reaches 0, and keep holds the plan at 6
        // if it loaded, else the plan at 5.
        std::int32_t step = quantity / 2;
        std::int32_t direction = -1;
        // keep starts as best, so when no bisection trial loads, the result is the plan from
        // before the misfit.
        CLoadResult keep = best;
        do
        {
            quantity += direction * step;
            CLoadResult trial;
            if (probe(accepted, trial))
            {
                keep = std::move(trial);
                direction = 1;
            }
            else
            {
                direction = -1;
            }
            step /= 2;
        } while (step != 0);
        // Returns after the first misfit, so later candidates never reach accepted.
        return keep;
    }
    return best;
}
}  // namespace

int PackTaskLines(const CTaskGoodsArray& lines, const CContainerData& container, CLoadResult& out,
                  const CAlgoSettings& settings, CPackingEngine& engine)
{
    CTaskGoodsArray goodsLines;
    CTaskGoodsArray setLines;
    // Lines of any other kind join neither list, though Merged(lines) still counts them in all.
    for (const CTaskGoods& line : lines)
    {
        if (line.kind == CTaskGoods::kGoodsLine)
            goodsLines.Add(line);
        else if (line.kind == CTaskGoods::kSetLine)
            setLines.Add(line);
    }
    const CGoodsQtyArray all = Merged(lines);
    const CGoodsQtyArray single = Merged(goodsLines);

    CLoadResult whole = PackedResult(container, all, settings, engine);
    if (LoadsExactly(all, whole.placedBlocks))
    {
        out = std::move(whole);
        return 0;
    }
    CLoadResult singles = PackedResult(container, single, settings, engine);
    // When the goods lines alone do not fit, no set is tried and out is that partial plan.
    if (!LoadsExactly(single, singles.placedBlocks))
    {
        out = std::move(singles);
        return 0;
    }

    // The volume left after the goods lines is the bound given to the set-quantity choice.
    const double free = container.GetVolume() - singles.GetLoadVolume();
    CTaskGoodsArray chosen;
    engine.SolveOpenQuantityLP(free, 1.0, setLines, chosen);

    // best starts as whole, so when no chosen set line loads, out is the not-exact plan of all
    // lines; each probe repacks from scratch the goods lines plus the sets accepted so far.
    out = AcceptLineByLine(chosen, std::move(whole), [&](const CTaskGoodsArray& accepted, CLoadResult& plan) {
        CGoodsQtyArray goods = single;
        goods.Merge(Merged(accepted));
        plan = PackedResult(container, goods, settings, engine);
        return LoadsExactly(goods, plan.placedBlocks);
    });
    return 0;
}

int FillContainerMBLF(const CTaskGoodsArray& lines, const COpenFlagArray& flags, const CContainerData& container,
                      CLoadResult& result, const CAlgoSettings& settings, CPackingEngine& engine)
{
    // The blocks and free spaces are emptied so every path below fills from nothing; other members
    // of result are left as they were.
    result.container = container;
    result.placedBlocks.RemoveAll();
    result.freeSpaces.RemoveAll();

    // A single open line goes straight to the engine with no estimate or bisection; a line of
    // neither kind leaves the result empty.
    if (lines.GetSize() == 1 && IsOpen(flags, 0))
    {
        const CTaskGoods& line = lines[0];
        if (line.kind == CTaskGoods::kGoodsLine)
            engine.PackSingleGoods(line.goods, container, result.placedBlocks, result.freeSpaces, settings);
        else if (line.kind == CTaskGoods::kSetLine)
            engine.PackGoodsSet(line.set, container, result.placedBlocks, result.freeSpaces, settings);
        return 0;
    }

    CTaskGoodsArray fixed;
    CTaskGoodsArray open;
    bool fixedHasSet = false;
    for (int i = 0; i < lines.GetSize(); ++i)
    {
        if (IsOpen(flags, i))
        {
            open.Add(lines[i]);
            continue;
        }
        fixed.Add(lines[i]);
        fixedHasSet = fixedHasSet || lines[i].kind == CTaskGoods::kSetLine;
    }
    if (open.GetSize() == 0)
        return PackTaskLines(fixed, container, result, settings, engine);

    const CGoodsQtyArray fixedGoods = Expanded(fixed);
    CLoadResult base = PackedResult(container, fixedGoods, settings, engine);
    // When the fixed lines do not fit, no open line is tried; with a set among them they are
    // repacked by PackTaskLines, goods lines first and sets whole, else base stays as packed.
    if (!LoadsExactly(fixedGoods, base.placedBlocks))
    {
        if (fixedHasSet)
            PackTaskLines(fixed, container, base, settings, engine);
        result = std::move(base);
        return 0;
    }

    // Every estimate starts from the same free volume.
    const double free = container.GetVolume() - base.GetLoadVolume();
    CTaskGoodsArray candidates;
    for (const CTaskGoods& line : open)
    {
        // Each line's estimate uses the whole free volume: free 12 and a unit volume of 5 give 2.4
        // before TruncateToCount. With several open lines the estimates overlap, and the bisection
        // of the first misfit trims them.
        const std::int32_t estimate = TruncateToCount(free / line.GetUnitLoadVolume());
        if (estimate <= 0)
            continue;
        CTaskGoods candidate = line;
        candidate.quantity = estimate;
        candidates.Add(candidate);
    }

    // base is the starting plan, so when not even the first candidate loads in any bisected count,
    // the result holds the fixed lines only.
    result = AcceptLineByLine(candidates, std::move(base), [&](const CTaskGoodsArray& accepted, CLoadResult& plan) {
        const CTaskGoodsArray trial = Joined(fixed, accepted);
        PackTaskLines(trial, container, plan, settings, engine);
        return LoadsExactly(Expanded(trial), plan.placedBlocks);
    });
    return 0;
}

int ComputeMBLF(const CTaskGoodsArray& lines, const COpenFlagArray& flags, const CContainerLimitArray& types,
                CResultArray& results, CIniFile& config, CPackingEngine& engine)
{
    const CAlgoSettings settings = ReadAlgoSettings(config, false);
    // results is cleared, then gets one result per type in type order; FillContainerMBLF's return
    // value is not used.
    results.RemoveAll();
    for (const CContainerLimit& type : types)
    {
        CLoadResult result;
        FillContainerMBLF(lines, flags, type.container, result, settings, engine);
        results.Add(result);
    }
    return 0;
}
