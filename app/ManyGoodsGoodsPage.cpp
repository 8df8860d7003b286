/*
 * Fills the many-goods columns of the shared goods-lines page: the task's goods lines supply the
 * rows, column 4 holds a quantity and column 5 a space order, and a stored edit goes back through
 * the store call of the column it came from.
 */
#include "app/ManyGoodsGoodsPage.h"

#include "tasks/MBMCDoc.h"

namespace
{
constexpr int kQuantityColumn = 4;
constexpr int kSpaceOrderColumn = 5;
}  // namespace

bool CMBMCGoodsPage::Create(wxWindow* parent, CMBMCDoc& task)
{
    m_task = &task;
    return CreatePage(parent, task, false);
}

CTaskGoodsArray& CMBMCGoodsPage::Lines()
{
    return m_task->goodsLines;
}

std::vector<int> CMBMCGoodsPage::HeaderIds() const
{
    return {63109, 63210, 63110, 63111, 63112};
}

void CMBMCGoodsPage::FillValueCells(int row, int line)
{
    SetQuantityCell(row, kQuantityColumn, line);
    SetSpaceOrderCell(row, kSpaceOrderColumn, line);
}

void CMBMCGoodsPage::OnEndEdit(int row, int col)
{
    if (col == kQuantityColumn)
        StoreQuantity(row, col);
    else if (col == kSpaceOrderColumn)
        StoreSpaceOrder(row, col);
}
