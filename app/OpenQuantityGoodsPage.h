#pragma once

#include "app/GoodsLinesPage.h"

class CMBLFDoc;

// The goods page of the open-quantity task: goods and set lines, each of fixed quantity or
// ticked "load as many as fit", which hides its quantity until the tick is cleared again.
class CMBLFGoodsPage : public CGoodsLinesPage
{
public:
    // Builds the page in parent for the task; false when a window cannot be made.
    bool Create(wxWindow* parent, CMBLFDoc& task);

protected:
    CTaskGoodsArray& Lines() override;
    std::int32_t NewSetQuantity() const override { return kNewGoodsQuantity; }
    void InsertLineValue(int index) override;
    void RemoveLineValue(int index) override;
    void SwapLineValues(int first, int second) override;
    std::vector<int> HeaderIds() const override;
    void FillValueCells(int row, int line) override;
    void OnEndEdit(int row, int col) override;

private:
    // A click on a cell of the task grid; the grid has toggled a check cell already.
    void OnGridClick(int row, int col);
    // The tick and the quantity cell as the line's flag says.
    void ShowFlag(int row, int line);
    bool IsFlagged(int line) const;

    CMBLFDoc* m_task = nullptr;
};
