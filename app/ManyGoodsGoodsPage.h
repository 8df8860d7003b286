#pragma once

#include "app/GoodsLinesPage.h"

class CMBMCDoc;

// The goods page of the many-goods task: goods lines with a quantity and a space order each.
// Only the goods tab is offered; set lines a task already holds are shown and edited.
class CMBMCGoodsPage : public CGoodsLinesPage
{
public:
    // Builds the page in parent for the task; false when a window cannot be made.
    bool Create(wxWindow* parent, CMBMCDoc& task);

protected:
    CTaskGoodsArray& Lines() override;
    std::int32_t NewSetQuantity() const override { return 1; }
    std::vector<int> HeaderIds() const override;
    void FillValueCells(int row, int line) override;
    void OnEndEdit(int row, int col) override;

private:
    CMBMCDoc* m_task = nullptr;
};
