#pragma once

#include <cstdint>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"
#include "tasks/LoadTaskDoc.h"

// The single-goods task: one goods or one goods set and several container types; solving loads
// each container type on its own with as much of it as fits, for comparison.
class CSBMCDoc : public CLoadTaskDoc
{
public:
    // What the task holds.
    static constexpr std::int32_t kModeNone = 0;
    static constexpr std::int32_t kModeGoods = 1;
    static constexpr std::int32_t kModeSet = 2;

    CSBMCDoc() : CLoadTaskDoc("SBMC") {}

    // The header, the mode, the goods record (mode 1) or the set (mode 2), the containers, the
    // results. Loading refuses any other mode.
    void Serialize(CArchive& ar) override;
    // Runs the kind's computation on this document's inputs into its results.
    int Compute() override;
    void Solve() override { SolveSequence(); }
    CResultArray& GetResults() override { return results; }

    std::int32_t mode = kModeNone;
    CBoxData goods;          // meaningful in mode 1
    CGoodsSet set;           // meaningful in mode 2
    CContainerArray containers;
    CResultArray results;    // one loaded container per container type, in their order

protected:
    bool CheckInputs() override;
    std::unique_ptr<CLoadTaskDoc> CreateEmpty() const override;
    void CopyInputsTo(CLoadTaskDoc& target) const override;
    void TakeContents(CLoadTaskDoc& loaded) override;
};
