#pragma once

#include <cstdint>

#include "app/TaskTreeCtrl.h"

class CBoxData;
class CGoodsSet;

// The trees of the four kinds of task; they differ only in what their sections list.

// Many-goods task: goods lines, container types with count limits, "集装箱 n" plans.
class CMBMCTree : public CTaskTreeCtrl
{
public:
    using CTaskTreeCtrl::CTaskTreeCtrl;
    void FillGoodsSection(const CTaskGoodsArray& goodsLines) { FillGoodsLines(goodsLines); }
};

// Open-quantity task: as the many-goods one.
class CMBLFTree : public CTaskTreeCtrl
{
public:
    using CTaskTreeCtrl::CTaskTreeCtrl;
    void FillGoodsSection(const CTaskGoodsArray& goodsLines) { FillGoodsLines(goodsLines); }
};

// Volume-ratio task: goods lines, plain container records, plans named after their container.
class CVolRatioTree : public CTaskTreeCtrl
{
public:
    using CTaskTreeCtrl::CTaskTreeCtrl;
    void FillGoodsSection(const CTaskGoodsArray& goodsLines) { FillGoodsLines(goodsLines); }
    void FillContainerSection(const CContainerArray& containers) { FillContainerRecords(containers); }
    void FillPlanSection(const CResultArray& results) { FillPlanItems(results, true); }
};

// Single-goods task: the one goods (mode 1) or set (mode 2); containers and plans as the
// volume-ratio task.
class CSBMCTree : public CTaskTreeCtrl
{
public:
    using CTaskTreeCtrl::CTaskTreeCtrl;
    void FillGoodsSection(std::int32_t mode, const CBoxData& goods, const CGoodsSet& set);
    void FillContainerSection(const CContainerArray& containers) { FillContainerRecords(containers); }
    void FillPlanSection(const CResultArray& results) { FillPlanItems(results, true); }
};
