/*
 * Keeps the single-goods task's one goods or one set in a one-row task grid, and m_task->mode
 * tells which record, if any, counts. Select copies the chosen catalogue record into the task and
 * sets the mode, while Unselect clears only the mode. Each change redraws the grid through
 * RefreshTaskGrid before NotifyGoodsChanged. Modify and ImportToDatabase act on whichever record
 * the mode names. Create must run first, because every method reads m_task.
 */
#include "app/SingleGoodsGoodsPage.h"

#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "platform/MessageHook.h"
#include "tasks/SBMCDoc.h"

namespace
{
constexpr int kAlreadyChosen = 63139;
}  // namespace

bool CSBMCGoodsPage::Create(wxWindow* parent, CSBMCDoc& task)
{
    m_task = &task;
    if (!CreatePage(parent, task, true))
        return false;
    // The task holds one record, so the move buttons would have nothing to reorder.
    FindWindow(kMoveUpId)->Hide();
    FindWindow(kMoveDownId)->Hide();
    return true;
}

void CSBMCGoodsPage::RefreshTaskGrid()
{
    const bool chosen = m_task->mode == CSBMCDoc::kModeGoods || m_task->mode == CSBMCDoc::kModeSet;
    // Two rows when a record counts and one otherwise; the record always goes in row 1.
    ShapeTaskGrid(chosen ? 2 : 1, {63109, 63210, 63110});
    if (chosen)
    {
        const bool isSet = m_task->mode == CSBMCDoc::kModeSet;
        CGridCtrl& grid = *GetTaskGrid();
        grid.SetItemText(1, 0, "1");
        // Image 1 marks a set and image 0 a goods.
        grid.SetItemImage(1, 0, isSet ? 1 : 0);
        SetReadOnlyText(1, 1, isSet ? m_task->set.SET_NAME : m_task->goods.NAME);
        SetColourCell(1, 2, isSet ? nullptr : &m_task->goods);
        SetReadOnlyText(1, 3, isSet ? m_task->set.SET_DESCRIPTION : m_task->goods.DESCRIPTION);
    }
    FinishTaskGrid(false);
}

void CSBMCGoodsPage::Select()
{
    // Only one record may count, so a second choice is refused with a warning until Unselect
    // clears the mode.
    if (m_task->mode != CSBMCDoc::kModeNone)
    {
        ShowMessage(kAlreadyChosen, MessageButtons::ok, MessageIcon::warning);
        return;
    }
    // tab starts at the goods tab and is read after the call to learn which list the record
    // indexes; a negative record means nothing was chosen.
    Tab tab = kGoodsTab;
    const int record = SelectedCatalogueRecord(tab);
    if (record < 0)
        return;
    if (tab == kSetTab)
    {
        m_task->set = GetSetGrid()->GetList()[record];
        m_task->mode = CSBMCDoc::kModeSet;
    }
    else
    {
        m_task->goods = GetGoodsGrid()->GetList()[record];
        m_task->mode = CSBMCDoc::kModeGoods;
    }
    RefreshTaskGrid();
    NotifyGoodsChanged();
}

void CSBMCGoodsPage::Unselect()
{
    if (m_task->mode == CSBMCDoc::kModeNone || SelectedTaskRow() < 0)
        return;
    // The record stays in the task, but no mode counts it.
    m_task->mode = CSBMCDoc::kModeNone;
    RefreshTaskGrid();
    NotifyGoodsChanged();
}

void CSBMCGoodsPage::Modify()
{
    // The edit routines call this back to redraw the row after a change.
    const auto show = [this] { RefreshTaskGrid(); };
    if (m_task->mode == CSBMCDoc::kModeGoods)
        ModifyGoods(m_task->goods, show);
    else if (m_task->mode == CSBMCDoc::kModeSet)
        ModifySet(m_task->set, show);
}

void CSBMCGoodsPage::ImportToDatabase()
{
    if (m_task->mode == CSBMCDoc::kModeGoods)
        ImportGoods(m_task->goods, true);
    else if (m_task->mode == CSBMCDoc::kModeSet)
        ImportSet(m_task->set, true);
}

bool CSBMCGoodsPage::HasRecordToChange()
{
    return m_task->mode == CSBMCDoc::kModeGoods || m_task->mode == CSBMCDoc::kModeSet;
}
