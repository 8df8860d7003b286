/*
 * Shows and edits the count limit of each container type of a many-goods task in the task grid,
 * where row 0 holds the headers and type i sits in row i + 1. RefreshTaskGrid fills every row from
 * the task's container types, and ShowLimit sets a row's limit cell to match its tick. A click on
 * the no-limit column switches a type between no limit and the least limit, and a stored edit in
 * the limit column writes a positive count back. Create must run first, since every handler reads
 * the types through m_types.
 */
#include "app/ManyGoodsContainerPage.h"

#include <algorithm>

#include "Element/ContainerLimit.h"
#include "Element/Helpers.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "tasks/MBMCDoc.h"

namespace
{
constexpr int kAlreadyChosenId = 63144;
constexpr int kNoLimitHeaderId = 63214;
constexpr int kLimitHeaderId = 63215;
constexpr unsigned kLeastLimit = 1;
constexpr unsigned kMostLimit = 10000;
}  // namespace

CMBMCContainerPage::CMBMCContainerPage()
    : CContainerPage({kAlreadyChosenId, MessageIcon::none}, CContainerLimit::kNoLimit)
{
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
        // The grid goes on to move its focus and selection.
        event.Skip();
        OnGridClick(event);
    }, kTaskGridId);
    // Only an edit the grid has stored arrives here, so an edit that is cancelled leaves the limit
    // as it was.
    Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) { OnGridEndEdit(event); }, kTaskGridId);
}

bool CMBMCContainerPage::Create(wxWindow* parent, CMBMCDoc& task, CTaskDocView* view)
{
    // The page fills its grid as it is made, so the limits must be known first.
    m_types = &task.containerTypes;
    return CreatePage(parent, task, task.containerTypes, view);
}

void CMBMCContainerPage::RefreshTaskGrid()
{
    FillContainerColumns(kColumnCount);
    CGridCtrl& grid = *GetTaskGrid();
    grid.SetItemText(0, kNoLimitColumn, LoadResString(kNoLimitHeaderId));
    grid.SetItemText(0, kLimitColumn, LoadResString(kLimitHeaderId));
    // Every type gets both cells set on each refresh, so a row never keeps a read-only state from
    // an earlier fill.
    for (int i = 0; i < m_types->GetSize(); ++i)
    {
        const int row = i + 1;
        const int limit = (*m_types)[i].countLimit;
        SetCheckCell(grid, row, kNoLimitColumn, limit == CContainerLimit::kNoLimit ? 1 : 0);
        SetCellReadOnly(grid, row, kNoLimitColumn, false, wxNullColour, wxNullColour);
        ShowLimit(row, limit);
    }
    FitTaskGrid();
}

void CMBMCContainerPage::ShowLimit(int row, int limit)
{
    CGridCtrl& grid = *GetTaskGrid();
    if (limit == CContainerLimit::kNoLimit)
    {
        // An unlimited type shows no number; the read-only colours show that the cell cannot be
        // typed in while the tick is set.
        grid.SetItemText(row, kLimitColumn, "");
        SetCellReadOnly(grid, row, kLimitColumn, true, ReadOnlyCellBackground(), ReadOnlyCellText());
        return;
    }
    // A limit below 1 comes only from a damaged file; it shows as 0 rather than wrapping round.
    SetUIntEditCell(grid, row, kLimitColumn, static_cast<unsigned>(std::max(limit, 0)), kLeastLimit, kMostLimit);
    SetCellReadOnly(grid, row, kLimitColumn, false, wxNullColour, wxNullColour);
}

void CMBMCContainerPage::OnGridClick(wxGridEvent& event)
{
    CGridCtrl& grid = *GetTaskGrid();
    const int row = event.GetRow();
    const int index = row - 1;
    // A click on the header row (index -1) or below the last type changes nothing, but the grid is
    // still redrawn.
    if (event.GetCol() == kNoLimitColumn && index >= 0 && index < m_types->GetSize())
    {
        const bool ticked = GetCheckCell(grid, row, kNoLimitColumn) != 0;
        const bool hadNoLimit = (*m_types)[index].countLimit == CContainerLimit::kNoLimit;
        // Only a tick that changed changes the limit: a typed limit outlives a click that left it.
        if (ticked != hadNoLimit)
        {
            (*m_types)[index].countLimit = ticked ? CContainerLimit::kNoLimit : static_cast<int>(kLeastLimit);
            // Unticking a type that had no limit gives it the least limit, 1, shown as an editable
            // 1; ticking one stores kNoLimit and empties its cell.
            SetCheckCell(grid, row, kNoLimitColumn, ticked ? 1 : 0);
            ShowLimit(row, (*m_types)[index].countLimit);
            MarkModified();
        }
    }
    grid.Refresh(false);
}

void CMBMCContainerPage::OnGridEndEdit(wxGridEvent& event)
{
    const int index = event.GetRow() - 1;
    if (event.GetCol() != kLimitColumn || index < 0 || index >= m_types->GetSize())
        return;
    // A count of 0 or less is not stored, so the type keeps its earlier limit; a typed 12 becomes
    // the limit 12.
    const int limit = TextToInt(GetTaskGrid()->GetItemText(event.GetRow(), kLimitColumn));
    if (limit <= 0)
        return;
    (*m_types)[index].countLimit = limit;
    MarkModified();
}
