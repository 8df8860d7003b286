#pragma once

#include "Element/ContainerData.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"
#include "Element/TaskGoods.h"
#include "tasks/LoadTaskDoc.h"

// The volume-ratio task: goods lines, each with its share of the volume, and several container
// types; solving loads each container type on its own with goods in those proportions.
class CVolRatioDoc : public CLoadTaskDoc
{
public:
    CVolRatioDoc() : CLoadTaskDoc("VLRT") {}

    // The header, then goods lines, ratios, containers, results. Loading refuses a ratio count
    // that differs from the number of goods lines.
    void Serialize(CArchive& ar) override;
    // Runs the kind's computation on this document's inputs into its results.
    int Compute() override;
    void Solve() override { SolveSequence(); }
    CResultArray& GetResults() override { return results; }

    CRatioArray ratios;          // one per goods line, at the line's index
    CTaskGoodsArray goodsLines;  // their quantities are not used by this kind
    CContainerArray containers;
    CResultArray results;        // one loaded container per container type, in their order

protected:
    bool CheckInputs() override;
    std::unique_ptr<CLoadTaskDoc> CreateEmpty() const override;
    void CopyInputsTo(CLoadTaskDoc& target) const override;
    void TakeContents(CLoadTaskDoc& loaded) override;
};
