/*
 * Stores and runs the single-goods task. The mode decides whether the goods record or the set is
 * serialized, copied, checked and computed, while containers and results follow in every mode.
 * Compute sends the work to ComputeSBMCGoods or ComputeSBMCSet. In kModeNone it returns 0 without
 * touching results.
 */
#include "tasks/SBMCDoc.h"

#include "platform/Archive.h"
#include "platform/MessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/PackingEngine.h"
#include "tasks/SBMCCompute.h"
#include "tasks/SolvableLines.h"
#include "tasks/TaskMessages.h"

void CSBMCDoc::Serialize(CArchive& ar)
{
    CLoadTaskDoc::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << mode;
    }
    else
    {
        // Read into a local, so an unknown mode throws before the document's mode changes.
        std::int32_t stored = 0;
        ar >> stored;
        if (stored != kModeNone && stored != kModeGoods && stored != kModeSet)
            throw CArchiveException(CArchiveException::badFormat, "unknown single-goods mode");
        mode = stored;
    }
    // The mode just written or read decides which record follows, so storing and loading agree; in
    // kModeNone neither record is in the archive.
    if (mode == kModeGoods)
        goods.Serialize(ar);
    else if (mode == kModeSet)
        set.Serialize(ar);
    containers.Serialize(ar);
    results.Serialize(ar);
}

bool CSBMCDoc::CheckInputs()
{
    if (mode != kModeGoods && mode != kModeSet)
    {
        ShowMessage(TaskMessage::kNoGoodsOrSet, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    if (containers.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoContainer, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    return mode == kModeGoods ? CheckSolvableGoods(goods) : CheckSolvableSet(set);
}

std::unique_ptr<CLoadTaskDoc> CSBMCDoc::CreateEmpty() const
{
    return std::make_unique<CSBMCDoc>();
}

void CSBMCDoc::CopyInputsTo(CLoadTaskDoc& target) const
{
    CSBMCDoc& work = static_cast<CSBMCDoc&>(target);
    // Only the record of the current mode is copied; the target's other record stays as it was.
    work.mode = mode;
    if (mode == kModeGoods)
        work.goods = goods;
    else if (mode == kModeSet)
        work.set = set;
    work.containers = containers;
}

void CSBMCDoc::TakeContents(CLoadTaskDoc& loaded)
{
    const CSBMCDoc& source = static_cast<const CSBMCDoc&>(loaded);
    mode = source.mode;
    // Unlike CopyInputsTo, both records are taken whatever the mode.
    goods = source.goods;
    set = source.set;
    containers = source.containers;
    results = source.results;
}

int CSBMCDoc::Compute()
{
    if (mode == kModeGoods)
        return ComputeSBMCGoods(goods, containers, results, theConfig, GetPackingEngine());
    if (mode == kModeSet)
        return ComputeSBMCSet(set, containers, results, theConfig, GetPackingEngine());
    return 0;
}
