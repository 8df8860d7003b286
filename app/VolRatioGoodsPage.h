#pragma once

#include "app/GoodsLinesPage.h"

class CVolRatioDoc;

// The goods page of the volume-ratio task: goods lines, each with its volume ratio and space
// order. Only the goods tab is offered; set lines a task already holds are shown and edited.
class CVolRatioGoodsPage : public CGoodsLinesPage
{
public:
    // Builds the page in parent for the task; false when a window cannot be made.
    bool Create(wxWindow* parent, CVolRatioDoc& task);

protected:
    CTaskGoodsArray& Lines() override;
    std::int32_t NewSetQuantity() const override { return 1; }  // this kind uses no quantities
    void InsertLineValue(int index) override;
    void RemoveLineValue(int index) override;
    void SwapLineValues(int first, int second) override;
    std::vector<int> HeaderIds() const override;
    void FillValueCells(int row, int line) override;
    void OnEndEdit(int row, int col) override;

private:
    CVolRatioDoc* m_task = nullptr;
};
