#pragma once

#include "Element/ContainerLimit.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"
#include "tasks/LoadTaskDoc.h"

// The many-goods task: goods lines with quantities and space orders, candidate container types
// with count limits; solving looks for the cheapest containers that take all the goods.
class CMBMCDoc : public CLoadTaskDoc
{
public:
    CMBMCDoc() : CLoadTaskDoc("MBMC") {}

    // The header, then results, container types, goods lines.
    void Serialize(CArchive& ar) override;
    // Runs the kind's computation on this document's inputs into its results.
    int Compute() override;
    void Solve() override { SolveSequence(); }
    CResultArray& GetResults() override { return results; }

    CTaskGoodsArray goodsLines;
    CContainerLimitArray containerTypes;
    CResultArray results;  // in the order the computation produced them

protected:
    bool CheckInputs() override;
    std::unique_ptr<CLoadTaskDoc> CreateEmpty() const override;
    void CopyInputsTo(CLoadTaskDoc& target) const override;
    // Warns when the results leave boxes of some goods unloaded.
    bool AfterResultsTaken() override;
    void TakeContents(CLoadTaskDoc& loaded) override;
};
