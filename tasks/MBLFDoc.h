#pragma once

#include "Element/ContainerLimit.h"
#include "Element/LoadResult.h"
#include "Element/NumberArrays.h"
#include "Element/TaskGoods.h"
#include "tasks/LoadTaskDoc.h"

// The open-quantity task: goods lines of fixed or open quantity and container types, each
// loaded on its own with the fixed goods and then as many open goods as fit.
class CMBLFDoc : public CLoadTaskDoc
{
public:
    CMBLFDoc() : CLoadTaskDoc("MBLF") {}

    // The header, then results, container types, goods lines, open-quantity flags. Loading
    // refuses a flag count that differs from the number of goods lines.
    void Serialize(CArchive& ar) override;
    // Runs the kind's computation on this document's inputs into its results.
    int Compute() override;
    void Solve() override { SolveSequence(); }
    CResultArray& GetResults() override { return results; }

    CTaskGoodsArray goodsLines;          // an open line keeps its quantity, unused
    CContainerLimitArray containerTypes; // the count limits are kept, unused
    CResultArray results;                // one loaded container per type, in their order
    COpenFlagArray openFlags;            // per goods line: 1 open quantity, 0 fixed

protected:
    bool CheckInputs() override;
    std::unique_ptr<CLoadTaskDoc> CreateEmpty() const override;
    void CopyInputsTo(CLoadTaskDoc& target) const override;
    void TakeContents(CLoadTaskDoc& loaded) override;
};
