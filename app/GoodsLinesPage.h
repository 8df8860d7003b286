#pragma once

#include <cstdint>
#include <vector>

#include "app/GoodsPage.h"

class CTaskGoodsArray;

// A goods page whose task holds goods lines: the volume-ratio, many-goods and open-quantity
// kinds. Catalogue records become lines, lines are removed, edited, written back, added to the
// catalogue and moved. A kind may keep one value per line beside the lines (a ratio, a flag);
// every insert, removal and exchange of lines does the same to those values.
class CGoodsLinesPage : public CGoodsPage
{
public:
    static constexpr std::int32_t kNewGoodsQuantity = 100;

    void RefreshTaskGrid() override;
    void Select() override;
    void Unselect() override;
    void Modify() override;
    void ImportToDatabase() override;
    void MoveUp() override;
    void MoveDown() override;

protected:
    bool HasChosenLine() override { return SelectedLine() >= 0; }
    virtual CTaskGoodsArray& Lines() = 0;
    // The quantity of a new set line.
    virtual std::int32_t NewSetQuantity() const = 0;
    // The kind's values beside the lines; the base keeps none.
    virtual void InsertLineValue(int /*index*/) {}
    virtual void RemoveLineValue(int /*index*/) {}
    virtual void SwapLineValues(int /*first*/, int /*second*/) {}
    // String ids of the headers after the row-number column; the first three are name, colour
    // and description.
    virtual std::vector<int> HeaderIds() const = 0;
    // The kind's value cells (from column 4) of the row that shows the line.
    virtual void FillValueCells(int row, int line) = 0;

    // The line a task-grid row shows, or -1.
    int LineOfRow(int row);
    // The line of the selected row, or -1.
    int SelectedLine();

    // The cells every kind shows: the quantity (1 to 10000) and the space order (0 to 99).
    void SetQuantityCell(int row, int col, int line);
    void SetSpaceOrderCell(int row, int col, int line);
    // Store the edited cell's number in the row's line when it is a quantity above 0 or a
    // space order of 0 or more; other texts leave the line as it was.
    void StoreQuantity(int row, int col);
    void StoreSpaceOrder(int row, int col);

private:
    // The task grid after a change: refilled, the line's row selected.
    void ShowLine(int line);
};
