/*
 * Fits the shared goods-lines page to the volume-ratio task. The base page calls these overrides
 * to reach the task's goods lines and to keep the ratios array in step as lines are inserted,
 * removed or swapped. It also calls them to fill each row's ratio and space-order cells and to
 * store edits. Create must run before any override, since each one reads m_task.
 */
#include "app/VolRatioGoodsPage.h"

#include "Element/Helpers.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "tasks/VLRTDoc.h"

namespace
{
constexpr int kRatioColumn = 4;
constexpr int kSpaceOrderColumn = 5;
// A line that has no stored ratio, whether new or past the end of the array, gets 1.0. The edit
// cell is given 1 to 100 as its bounds.
constexpr double kNewRatio = 1.0;
constexpr double kMinRatio = 1.0;
constexpr double kMaxRatio = 100.0;
}  // namespace

bool CVolRatioGoodsPage::Create(wxWindow* parent, CVolRatioDoc& task)
{
    m_task = &task;
    return CreatePage(parent, task, false);
}

CTaskGoodsArray& CVolRatioGoodsPage::Lines()
{
    return m_task->goodsLines;
}

void CVolRatioGoodsPage::InsertLineValue(int index)
{
    m_task->ratios.InsertAt(index, kNewRatio);
}

void CVolRatioGoodsPage::RemoveLineValue(int index)
{
    // The ratios array may be shorter than the lines, so a line beyond its end is removed without
    // touching it.
    if (index < m_task->ratios.GetSize())
        m_task->ratios.RemoveAt(index);
}

void CVolRatioGoodsPage::SwapLineValues(int first, int second)
{
    if (first < m_task->ratios.GetSize() && second < m_task->ratios.GetSize())
        m_task->ratios.Swap(first, second);
}

std::vector<int> CVolRatioGoodsPage::HeaderIds() const
{
    return {63109, 63210, 63110, 63158, 63112};
}

void CVolRatioGoodsPage::FillValueCells(int row, int line)
{
    const double ratio = line < m_task->ratios.GetSize() ? m_task->ratios[line] : kNewRatio;
    SetRealEditCell(*GetTaskGrid(), row, kRatioColumn, ratio, kMinRatio, kMaxRatio);
    SetSpaceOrderCell(row, kSpaceOrderColumn, line);
}

void CVolRatioGoodsPage::OnEndEdit(int row, int col)
{
    if (col == kSpaceOrderColumn)
    {
        StoreSpaceOrder(row, col);
        return;
    }
    if (col != kRatioColumn)
        return;
    const double ratio = TextToReal(GetTaskGrid()->GetItemText(row, col));
    const int line = row - 1;
    if (line < 0 || line >= m_task->ratios.GetSize())
        return;
    // A zero or negative ratio leaves the stored value alone, and the cell is then rewritten with
    // that old value.
    if (ratio > 0)
    {
        m_task->ratios[line] = ratio;
        MarkModified();
    }
    // The cell shows the stored ratio as the others do ("2.50", not the "2.5" typed).
    GetTaskGrid()->SetItemText(row, col, FormatDouble(m_task->ratios[line], 2));
}
