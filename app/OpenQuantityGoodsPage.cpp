/*
 * Keeps the task's open flags in step with its goods lines and shows each line's tick and quantity
 * cell from its flag. Create binds left clicks on the task grid to OnGridClick, which reads the
 * check cell, stores a changed flag, redraws the row and marks the task modified. OnEndEdit stores
 * a quantity only for a fixed line, so an open line's hidden quantity is kept.
 */
#include "app/OpenQuantityGoodsPage.h"

#include <wx/grid.h>

#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "tasks/MBLFDoc.h"

namespace
{
constexpr int kOpenColumn = 4;
constexpr int kQuantityColumn = 5;
constexpr int kSpaceOrderColumn = 6;
// Flags are stored as these values, but IsFlagged counts any value other than kFixed as open.
constexpr std::int32_t kFixed = 0;
constexpr std::int32_t kOpen = 1;
constexpr int kFilledRadioBitmap = 169;
constexpr int kEmptyRadioBitmap = 170;
}  // namespace

bool CMBLFGoodsPage::Create(wxWindow* parent, CMBLFDoc& task)
{
    m_task = &task;
    if (!CreatePage(parent, task, true))
        return false;
    // Images 2 and 3 of the task grid, after the goods and set pictures; no cell shows them.
    m_gridImages.AddBitmap(kFilledRadioBitmap);
    m_gridImages.AddBitmap(kEmptyRadioBitmap);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
        // Skipping lets the click go on to the grid's other handlers as well.
        event.Skip();
        OnGridClick(event.GetRow(), event.GetCol());
    }, kTaskGridId);
    return true;
}

CTaskGoodsArray& CMBLFGoodsPage::Lines()
{
    return m_task->goodsLines;
}

void CMBLFGoodsPage::InsertLineValue(int index)
{
    // A new line starts fixed, with its quantity shown.
    m_task->openFlags.InsertAt(index, kFixed);
}

void CMBLFGoodsPage::RemoveLineValue(int index)
{
    // An index past the flags removes nothing, so a flags array shorter than the lines is left as
    // it is.
    if (index < m_task->openFlags.GetSize())
        m_task->openFlags.RemoveAt(index);
}

void CMBLFGoodsPage::SwapLineValues(int first, int second)
{
    if (first < m_task->openFlags.GetSize() && second < m_task->openFlags.GetSize())
        m_task->openFlags.Swap(first, second);
}

std::vector<int> CMBLFGoodsPage::HeaderIds() const
{
    return {63109, 63210, 63110, 63161, 63111, 63112};
}

bool CMBLFGoodsPage::IsFlagged(int line) const
{
    // A line outside the flags counts as fixed; for example the header row gives line -1.
    return line >= 0 && line < m_task->openFlags.GetSize() && m_task->openFlags[line] != kFixed;
}

void CMBLFGoodsPage::FillValueCells(int row, int line)
{
    ShowFlag(row, line);
    SetSpaceOrderCell(row, kSpaceOrderColumn, line);
}

void CMBLFGoodsPage::ShowFlag(int row, int line)
{
    CGridCtrl& grid = *GetTaskGrid();
    SetCheckCell(grid, row, kOpenColumn, IsFlagged(line) ? 1 : 0);
    SetCellReadOnly(grid, row, kOpenColumn, false, wxNullColour, wxNullColour);
    if (IsFlagged(line))
    {
        // The quantity stays stored, ready for when the tick is cleared.
        grid.SetItemText(row, kQuantityColumn, "");
        SetCellReadOnly(grid, row, kQuantityColumn, true, ReadOnlyCellBackground(), ReadOnlyCellText());
    }
    else
    {
        SetQuantityCell(row, kQuantityColumn, line);
    }
}

void CMBLFGoodsPage::OnGridClick(int row, int col)
{
    const int line = row - 1;
    // Both arrays are checked because the flags and the lines may differ in length.
    if (col == kOpenColumn && line >= 0 && line < m_task->openFlags.GetSize() && line < Lines().GetSize())
    {
        const std::int32_t ticked = GetCheckCell(*GetTaskGrid(), row, col) != 0 ? kOpen : kFixed;
        // Only a changed tick changes the line.
        if (ticked != m_task->openFlags[line])
        {
            m_task->openFlags[line] = ticked;
            ShowFlag(row, line);
            MarkModified();
        }
    }
    // The grid is redrawn after every click, also one outside the open column.
    GetTaskGrid()->ForceRefresh();
}

void CMBLFGoodsPage::OnEndEdit(int row, int col)
{
    // An open line's quantity cell is blank and read-only; an edit to it is not stored over the
    // kept quantity.
    if (col == kQuantityColumn && !IsFlagged(row - 1))
        StoreQuantity(row, col);
    else if (col == kSpaceOrderColumn)
        StoreSpaceOrder(row, col);
}
