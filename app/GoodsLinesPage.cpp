/*
 * Keeps the task's goods lines and the task grid in step: row 0 is the header and row r shows line
 * r-1. Select turns the chosen catalogue goods or set into a new line, refusing one already
 * present. Every insert, removal and exchange of lines is followed by the matching call on the
 * kind's per-line values, so index i of those values always belongs to line i. Cell edits come
 * back through StoreQuantity and StoreSpaceOrder, and moves only mark the task changed, while
 * adds, removals and edits also tell the view.
 */
#include "app/GoodsLinesPage.h"

#include "Element/Helpers.h"
#include "Element/TaskGoods.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "platform/MessageHook.h"

namespace
{
constexpr int kGoodsPresent = 63142;
constexpr int kSetPresent = 63143;
constexpr int kGoodsImage = 0;
constexpr int kSetImage = 1;
constexpr unsigned kMinQuantity = 1;
}  // namespace

int CGoodsLinesPage::LineOfRow(int row)
{
    return row >= 1 && row - 1 < Lines().GetSize() ? row - 1 : -1;
}

int CGoodsLinesPage::SelectedLine()
{
    return LineOfRow(SelectedTaskRow());
}

void CGoodsLinesPage::SetQuantityCell(int row, int col, int line)
{
    SetUIntEditCell(*GetTaskGrid(), row, col, static_cast<unsigned>(Lines()[line].quantity), kMinQuantity,
                    CTaskGoods::kMaxQuantity);
    SetCellReadOnly(*GetTaskGrid(), row, col, false, wxNullColour, wxNullColour);
}

void CGoodsLinesPage::SetSpaceOrderCell(int row, int col, int line)
{
    SetUIntEditCell(*GetTaskGrid(), row, col, Lines()[line].spaceOrder, CTaskGoods::kMinSpaceOrder,
                    CTaskGoods::kMaxSpaceOrder);
}

void CGoodsLinesPage::StoreQuantity(int row, int col)
{
    const int line = LineOfRow(row);
    const std::int32_t quantity = TextToInt(GetTaskGrid()->GetItemText(row, col));
    // A non-positive number, such as "0", leaves the line's quantity as it was.
    if (line < 0 || quantity <= 0)
        return;
    Lines()[line].quantity = quantity;
    MarkModified();
}

void CGoodsLinesPage::StoreSpaceOrder(int row, int col)
{
    const int line = LineOfRow(row);
    const std::int32_t spaceOrder = TextToInt(GetTaskGrid()->GetItemText(row, col));
    // The sign is checked here, before the cast to unsigned, so a negative text never turns into a
    // huge order.
    if (line < 0 || spaceOrder < 0)
        return;
    Lines()[line].spaceOrder = static_cast<std::uint32_t>(spaceOrder);
    MarkModified();
}

void CGoodsLinesPage::RefreshTaskGrid()
{
    CTaskGoodsArray& lines = Lines();
    // One row per line plus the header row.
    ShapeTaskGrid(lines.GetSize() + 1, HeaderIds());
    CGridCtrl& grid = *GetTaskGrid();
    for (int line = 0; line < lines.GetSize(); ++line)
    {
        const CTaskGoods& goods = lines[line];
        const int row = line + 1;
        const bool isSet = goods.kind == CTaskGoods::kSetLine;
        grid.SetItemText(row, 0, FormatInt(line + 1));
        grid.SetItemImage(row, 0, isSet ? kSetImage : kGoodsImage);
        SetReadOnlyText(row, 1, goods.GetName());
        // Set lines have no colour of their own and get the read-only background instead.
        SetColourCell(row, 2, isSet ? nullptr : &goods.goods);
        SetReadOnlyText(row, 3, goods.GetDescription());
        FillValueCells(row, line);
    }
    FinishTaskGrid(false);
}

void CGoodsLinesPage::Select()
{
    // Overwritten by SelectedCatalogueRecord with the tab the record was chosen on.
    Tab tab = kGoodsTab;
    const int record = SelectedCatalogueRecord(tab);
    if (record < 0)
        return;
    CTaskGoodsArray& lines = Lines();
    CTaskGoods line;
    if (tab == kGoodsTab)
    {
        const CBoxData& goods = GetGoodsGrid()->GetList()[record];
        // Goods lines clash only with goods lines of the same ID, and set lines only with set
        // lines of the same SET_ID.
        for (const CTaskGoods& present : lines)
        {
            if (present.kind == CTaskGoods::kGoodsLine && present.goods.ID == goods.ID)
            {
                ShowMessage(kGoodsPresent);
                return;
            }
        }
        line.kind = CTaskGoods::kGoodsLine;
        line.goods = goods;
        line.quantity = kNewGoodsQuantity;
    }
    else
    {
        const CGoodsSet& set = GetSetGrid()->GetList()[record];
        for (const CTaskGoods& present : lines)
        {
            if (present.kind == CTaskGoods::kSetLine && present.set.SET_ID == set.SET_ID)
            {
                ShowMessage(kSetPresent);
                return;
            }
        }
        line.kind = CTaskGoods::kSetLine;
        line.set = set;
        line.quantity = NewSetQuantity();
    }
    line.spaceOrder = 0;

    // Before the selected line, else at the end.
    int index = SelectedLine();
    if (index >= 0)
        lines.InsertAt(index, line);
    else
        index = lines.Add(line);
    // Must follow the insert, so the kind's value is added at the same index as the line.
    InsertLineValue(index);
    ShowLine(index);
    NotifyGoodsChanged();
}

void CGoodsLinesPage::Unselect()
{
    const int line = SelectedLine();
    if (line < 0)
        return;
    Lines().RemoveAt(line);
    RemoveLineValue(line);
    // The grid is refilled with no row chosen, since the removed line's row is gone.
    RefreshTaskGrid();
    NotifyGoodsChanged();
}

void CGoodsLinesPage::Modify()
{
    const int index = SelectedLine();
    if (index < 0)
        return;
    CTaskGoods& line = Lines()[index];
    // Run only once the dialog is accepted: it refills the grid and chooses the edited row again.
    const auto show = [this, index] { ShowLine(index); };
    if (line.kind == CTaskGoods::kGoodsLine)
        ModifyGoods(line.goods, show);
    else if (line.kind == CTaskGoods::kSetLine)
        ModifySet(line.set, show);
}

void CGoodsLinesPage::ImportToDatabase()
{
    const int index = SelectedLine();
    if (index < 0)
        return;
    const CTaskGoods& line = Lines()[index];
    if (line.kind == CTaskGoods::kGoodsLine)
        ImportGoods(line.goods, false);
    else if (line.kind == CTaskGoods::kSetLine)
        ImportSet(line.set, false);
}

void CGoodsLinesPage::MoveUp()
{
    const int line = SelectedLine();
    if (line < 1)
        return;
    Lines().Swap(line, line - 1);
    SwapLineValues(line, line - 1);
    ShowLine(line - 1);
    MarkModified();
}

void CGoodsLinesPage::MoveDown()
{
    const int line = SelectedLine();
    // The last line, at GetSize() - 1, has nothing below it.
    if (line < 0 || line >= Lines().GetSize() - 1)
        return;
    Lines().Swap(line, line + 1);
    SwapLineValues(line, line + 1);
    ShowLine(line + 1);
    MarkModified();
}

void CGoodsLinesPage::ShowLine(int line)
{
    RefreshTaskGrid();
    // Line n is shown in row n + 1.
    GetTaskGrid()->ChooseRow(line + 1);
}
