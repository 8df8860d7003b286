/*
 * Carries the volume-ratio document through the load-task base's steps: storing its four members,
 * checking that it has goods lines and containers, handing its inputs to a fresh document of the
 * same kind, taking in all of another one, and computing. Compute expands the goods lines into one
 * share per goods and appends one packed container per container type to results.
 */
#include "tasks/VLRTDoc.h"

#include "Element/GoodsQty.h"
#include "platform/Archive.h"
#include "platform/MessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/PackingEngine.h"
#include "tasks/SolvableLines.h"
#include "tasks/TaskMessages.h"
#include "tasks/VolRatioCompute.h"

void CVolRatioDoc::Serialize(CArchive& ar)
{
    CLoadTaskDoc::Serialize(ar);
    goodsLines.Serialize(ar);
    ratios.Serialize(ar);
    // Each ratio is read by the goods line at its index, so a file whose counts differ is refused
    // before containers and results are read.
    if (ar.IsLoading() && ratios.GetSize() != goodsLines.GetSize())
        throw CArchiveException(CArchiveException::badFormat, "ratio count differs from the goods line count");
    containers.Serialize(ar);
    results.Serialize(ar);
}

bool CVolRatioDoc::CheckInputs()
{
    if (goodsLines.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoGoods, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    if (containers.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoContainer, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // The ratios, not the lines' counts, decide how much of each goods is loaded.
    return CheckSolvableLines(goodsLines, [](int) { return false; });
}

std::unique_ptr<CLoadTaskDoc> CVolRatioDoc::CreateEmpty() const
{
    return std::make_unique<CVolRatioDoc>();
}

void CVolRatioDoc::CopyInputsTo(CLoadTaskDoc& target) const
{
    // target must be a CVolRatioDoc, such as the one CreateEmpty makes; results are not copied.
    CVolRatioDoc& work = static_cast<CVolRatioDoc&>(target);
    work.containers = containers;
    work.goodsLines = goodsLines;
    work.ratios = ratios;
}

void CVolRatioDoc::TakeContents(CLoadTaskDoc& loaded)
{
    const CVolRatioDoc& source = static_cast<const CVolRatioDoc&>(loaded);
    ratios = source.ratios;
    goodsLines = source.goodsLines;
    containers = source.containers;
    results = source.results;
}

int CVolRatioDoc::Compute()
{
    CGoodsQtyArray goods;
    CRatioArray goodsRatios;
    BuildVolRatioGoods(goodsLines, ratios, goods, goodsRatios);
    ComputeVolRatio(goods, goodsRatios, containers, results, theConfig, GetPackingEngine());
    return 0;
}
