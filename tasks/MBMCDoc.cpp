/*
 * Holds the many-goods task and ties it to ComputeMBMC. After the base header, the archive holds
 * results, then container types, then goods lines, and loading reads them in that same order. The
 * input check stops at the first missing input, showing one warning. CopyInputsTo and TakeContents
 * move fields between documents of this kind.
 */
#include "tasks/MBMCDoc.h"

#include "Element/GoodsQty.h"
#include "platform/MessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/MBMCCompute.h"
#include "tasks/PackingEngine.h"
#include "tasks/SolvableLines.h"
#include "tasks/TaskMessages.h"
#include "tasks/UnloadedGoods.h"

void CMBMCDoc::Serialize(CArchive& ar)
{
    CLoadTaskDoc::Serialize(ar);
    results.Serialize(ar);
    containerTypes.Serialize(ar);
    goodsLines.Serialize(ar);
}

bool CMBMCDoc::CheckInputs()
{
    if (goodsLines.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoGoods, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    if (containerTypes.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoContainer, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // The predicate accepts every line index, so every goods line goes through the solvability
    // check.
    return CheckSolvableLines(goodsLines, [](int) { return true; });
}

std::unique_ptr<CLoadTaskDoc> CMBMCDoc::CreateEmpty() const
{
    return std::make_unique<CMBMCDoc>();
}

void CMBMCDoc::CopyInputsTo(CLoadTaskDoc& target) const
{
    // The target must be a CMBMCDoc; the static_cast does not check this.
    CMBMCDoc& work = static_cast<CMBMCDoc&>(target);
    work.containerTypes.Copy(containerTypes);
    work.goodsLines.Copy(goodsLines);
}

bool CMBMCDoc::AfterResultsTaken()
{
    // When every box was loaded, no message is shown and false is returned.
    if (!HasUnloadedGoods(goodsLines, results))
        return false;
    ShowMessage(TaskMessage::kGoodsLeftOver, MessageButtons::ok, MessageIcon::none);
    return true;
}

void CMBMCDoc::TakeContents(CLoadTaskDoc& loaded)
{
    const CMBMCDoc& source = static_cast<const CMBMCDoc&>(loaded);
    goodsLines = source.goodsLines;
    containerTypes = source.containerTypes;
    results = source.results;
}

int CMBMCDoc::Compute()
{
    CGoodsQtyArray goods;
    // Goods lines are expanded into per-goods quantities, the form ComputeMBMC takes.
    goodsLines.Expand(goods);
    ComputeMBMC(goods, containerTypes, results, theConfig, GetPackingEngine());
    return 0;
}
