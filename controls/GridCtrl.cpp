#include "controls/GridCtrl.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/toplevel.h>

#include "controls/GridCellCheck.h"
#include "controls/GridTextRenderer.h"
#include "controls/TabStops.h"

CGridCtrl::CGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxGrid(parent, id, pos, size, style)
{
    // At the toolkit's default size a grid is shorter than its own scroll bars, which the toolkit
    // complains of when it places the grid before its owner has sized it.
    if (size == wxDefaultSize)
        SetSize(FromDIP(wxSize(160, 120)));
    CreateGrid(0, 0);
    HideRowLabels();
    HideColLabels();
    SetDefaultRenderer(new CGridTextRenderer);
    SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    DisableDragRowSize();

    Bind(wxEVT_KEY_DOWN, &CGridCtrl::OnKeyDown, this);
    Bind(wxEVT_GRID_SELECT_CELL, &CGridCtrl::OnSelectCell, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CGridCtrl::OnLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CGridCtrl::OnRightClick, this);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &CGridCtrl::OnEditorShown, this);
    Bind(wxEVT_GRID_CELL_CHANGING, &CGridCtrl::OnCellChanging, this);
    Bind(wxEVT_GRID_RANGE_SELECTED, &CGridCtrl::OnRangeSelected, this);
    Bind(wxEVT_SIZE, &CGridCtrl::OnSize, this);
}

void CGridCtrl::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int current = GetNumberRows();
    if (rows < current)
    {
        // The frozen part must stay inside the grid while rows go.
        UpdateFrozenArea(rows, GetNumberCols());
        DeleteRows(rows, current - rows);
        std::erase_if(m_itemImages, [rows](const auto& item) { return item.first.first >= rows; });
    }
    else if (rows > current)
    {
        AppendRows(rows - current);
        UpdateFrozenArea(rows, GetNumberCols());
    }
}

void CGridCtrl::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    const int current = GetNumberCols();
    if (columns < current)
    {
        UpdateFrozenArea(GetNumberRows(), columns);
        DeleteCols(columns, current - columns);
        std::erase_if(m_itemImages, [columns](const auto& item) { return item.first.second >= columns; });
    }
    else if (columns > current)
    {
        AppendCols(columns - current);
        UpdateFrozenArea(GetNumberRows(), columns);
    }
}

void CGridCtrl::SetFixedRowCount(int rows)
{
    m_fixedRows = std::max(rows, 0);
    UpdateFrozenArea(GetNumberRows(), GetNumberCols());
    ForceRefresh();
}

void CGridCtrl::SetFixedColumnCount(int columns)
{
    m_fixedColumns = std::max(columns, 0);
    UpdateFrozenArea(GetNumberRows(), GetNumberCols());
    ForceRefresh();
}

bool CGridCtrl::IsValidCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < GetNumberRows() && col < GetNumberCols();
}

bool CGridCtrl::IsFixedCell(int row, int col) const
{
    return IsValidCell(row, col) && (row < m_fixedRows || col < m_fixedColumns);
}

void CGridCtrl::SetItemText(int row, int col, const std::string& text)
{
    if (!IsValidCell(row, col))
        return;
    SetCellValue(row, col, wxString::FromUTF8(text));
    // SetCellValue repaints only the scrolling part; a frozen header cell needs its own refresh.
    RefreshBlock(row, col, row, col);
}

std::string CGridCtrl::GetItemText(int row, int col) const
{
    if (!IsValidCell(row, col))
        return {};
    return GetCellValue(row, col).utf8_string();
}

void CGridCtrl::SetImageList(wxImageList* images)
{
    m_images = images;
    ForceRefresh();
}

void CGridCtrl::SetItemImage(int row, int col, int image)
{
    if (!IsValidCell(row, col))
        return;
    if (image < 0)
        m_itemImages.erase({row, col});
    else
        m_itemImages[{row, col}] = image;
    RefreshBlock(row, col, row, col);
}

int CGridCtrl::GetItemImage(int row, int col) const
{
    const auto found = m_itemImages.find({row, col});
    return found == m_itemImages.end() ? -1 : found->second;
}

unsigned CGridCtrl::GetItemState(int row, int col) const
{
    if (!IsValidCell(row, col))
        return 0;
    return IsReadOnly(row, col) ? GVIS_READONLY : 0;
}

void CGridCtrl::SetItemState(int row, int col, unsigned state)
{
    if (IsValidCell(row, col))
        SetReadOnly(row, col, (state & GVIS_READONLY) != 0);
}

void CGridCtrl::SetItemBkColour(int row, int col, const wxColour& colour)
{
    if (!IsValidCell(row, col))
        return;
    SetCellBackgroundColour(row, col, colour);
    RefreshBlock(row, col, row, col);
}

void CGridCtrl::SetItemFgColour(int row, int col, const wxColour& colour)
{
    if (!IsValidCell(row, col))
        return;
    SetCellTextColour(row, col, colour);
    RefreshBlock(row, col, row, col);
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    CCellRange range{GetNumberRows(), GetNumberCols(), -1, -1};
    for (const wxGridBlockCoords& block : GetSelectedBlocks())
    {
        range.minRow = std::min(range.minRow, block.GetTopRow());
        range.minCol = std::min(range.minCol, block.GetLeftCol());
        range.maxRow = std::max(range.maxRow, block.GetBottomRow());
        range.maxCol = std::max(range.maxCol, block.GetRightCol());
    }
    return range;
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    if (!IsValidCell(minRow, minCol) || !IsValidCell(maxRow, maxCol))
        return;
    ClearSelection();
    SelectBlock(minRow, minCol, maxRow, maxCol);
}

void CGridCtrl::EnsureVisible(int row, int col)
{
    if (IsValidCell(row, col))
        MakeCellVisible(row, col);
}

void CGridCtrl::ChooseCell(int row, int col)
{
    MoveChoice(row, col, GetListMode());
}

void CGridCtrl::ChooseRow(int row)
{
    MoveChoice(row, GetGridCursorCol(), true);
}

void CGridCtrl::ChooseNothing()
{
    ClearSelection();
    if (IsFixedCell(0, 0) && (GetGridCursorRow() != 0 || GetGridCursorCol() != 0))
    {
        m_choosing = true;
        SetGridCursor(0, 0);
        m_choosing = false;
    }
    ForceRefresh();
}

int CGridCtrl::GetChosenRow() const
{
    const int row = GetGridCursorRow();
    if (row < m_fixedRows || row >= GetNumberRows())
        return -1;
    const CCellRange selected = GetSelectedCellRange();
    return row >= selected.minRow && row <= selected.maxRow ? row : -1;
}

void CGridCtrl::MoveChoice(int row, int col, bool wholeRow)
{
    if (row < m_fixedRows || row >= GetNumberRows() || m_fixedColumns >= GetNumberCols())
        return;
    col = col < m_fixedColumns ? FirstTypingColumn(row) : std::min(col, GetNumberCols() - 1);
    if (row != GetGridCursorRow() || col != GetGridCursorCol())
    {
        m_choosing = true;
        SetGridCursor(row, col);
        m_choosing = false;
    }
    MakeCellVisible(row, col);
    ClearSelection();
    if (wholeRow)
        SelectBlock(row, 0, row, GetNumberCols() - 1);
    else
        SelectBlock(row, col, row, col);
    ForceRefresh();
}

int CGridCtrl::FirstTypingColumn(int row) const
{
    for (int col = m_fixedColumns; col < GetNumberCols(); ++col)
        if (!IsReadOnly(row, col) && FindCheckCell(*this, row, col) == nullptr)
            return col;
    return m_fixedColumns;
}

void CGridCtrl::SelectFocusRow(int row, int col)
{
    if (!m_singleRow)
        return;
    const CCellRange selected = GetSelectedCellRange();
    if (row < m_fixedRows || row >= GetNumberRows() || col < 0 || col >= GetNumberCols())
    {
        if (selected.maxRow >= 0)
            ClearSelection();
        return;
    }
    // A selection of that row alone holding the focus cell is the choice already (a list's
    // whole row, or the cell or row in a grid of cells).
    if (selected.minRow == row && selected.maxRow == row && selected.minCol <= col && col <= selected.maxCol &&
        (!GetListMode() || (selected.minCol == 0 && selected.maxCol == GetNumberCols() - 1)))
        return;
    ClearSelection();
    if (GetListMode())
        SelectBlock(row, 0, row, GetNumberCols() - 1);
    else
        SelectBlock(row, col, row, col);
}

void CGridCtrl::SelectFocusRowLater()
{
    if (m_selectLater)
        return;
    m_selectLater = true;
    CallAfter([this] {
        m_selectLater = false;
        SelectFocusRow(GetGridCursorRow(), GetGridCursorCol());
    });
}

void CGridCtrl::SetListMode(bool on)
{
    SetSelectionMode(on ? wxGridSelectRows : wxGridSelectCells);
}

bool CGridCtrl::GetListMode() const
{
    return GetSelectionMode() == wxGridSelectRows;
}

void CGridCtrl::SetSingleRowSelection(bool on)
{
    m_singleRow = on;
    if (on)
        ShrinkSelectionToCursorRow();
}

void CGridCtrl::SetColumnWidth(int col, int width)
{
    if (col >= 0 && col < GetNumberCols())
        SetColSize(col, std::max(width, 0));
}

void CGridCtrl::ExpandLastColumn()
{
    const int columns = GetNumberCols();
    if (columns == 0)
        return;
    int used = 0;
    for (int col = 0; col < columns - 1; ++col)
        used += GetColSize(col);
    const int wanted = GetClientSize().x - used;
    if (wanted > GetColSize(columns - 1))
        SetColSize(columns - 1, wanted);
}

bool CGridCtrl::ValidateEdit(int, int, const std::string&)
{
    return true;
}

void CGridCtrl::UpdateFrozenArea(int rows, int columns)
{
    // wx freezes only rows and columns that leave at least one scrolling row or column and fit
    // in the window; the headers simply scroll until both hold.
    const int frozenRows = std::clamp(m_fixedRows, 0, std::max(rows - 1, 0));
    const int frozenColumns = std::clamp(m_fixedColumns, 0, std::max(columns - 1, 0));
    if (frozenRows == GetNumberFrozenRows() && frozenColumns == GetNumberFrozenCols())
        return;
    if (!FreezeTo(frozenRows, frozenColumns))
        FreezeTo(std::min(frozenRows, GetNumberFrozenRows()), std::min(frozenColumns, GetNumberFrozenCols()));
}

void CGridCtrl::ShrinkSelectionToCursorRow()
{
    m_shrinkPending = false;
    const CCellRange range = GetSelectedCellRange();
    if (range.maxRow < 0 || range.minRow == range.maxRow)
        return;
    const int row = GetGridCursorRow();
    ClearSelection();
    if (row >= 0 && row < GetNumberRows())
        SelectBlock(row, 0, row, GetNumberCols() - 1);
}

void CGridCtrl::DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr)
{
    if (IsFixedCell(GetGridCursorRow(), GetGridCursorCol()))
        return;
    wxGrid::DrawCellHighlight(dc, attr);
}

void CGridCtrl::LeaveFixedCells()
{
    const int row = GetGridCursorRow();
    const int col = GetGridCursorCol();
    if (IsFixedCell(row, col) && IsValidCell(std::max(row, m_fixedRows), std::max(col, m_fixedColumns)))
        GoToCell(std::max(row, m_fixedRows), std::max(col, m_fixedColumns));
}

void CGridCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool movesRow = key == WXK_UP || key == WXK_DOWN || key == WXK_PAGEUP || key == WXK_PAGEDOWN ||
                          key == WXK_HOME || key == WXK_END || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN ||
                          key == WXK_NUMPAD_PAGEUP || key == WXK_NUMPAD_PAGEDOWN || key == WXK_NUMPAD_HOME ||
                          key == WXK_NUMPAD_END;
    const bool types = !event.ControlDown() && !event.AltDown() &&
                       (event.GetUnicodeKey() >= WXK_SPACE || key == WXK_F2 || key == WXK_BACK ||
                        (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9));
    // A key that types, ticks or opens an edit goes to a data cell, never to a header (a grid gets
    // its first focus cell before its headers are set); a key that moves the focus cell goes to
    // the nearest data cell (OnSelectCell), so Down from the header reaches the first line.
    if (types)
        LeaveFixedCells();
    if (!m_keyMoves)
    {
        m_keyMoves = true;
        CallAfter([this] { m_keyMoves = false; });
    }
    if (IsTabKey(event) && !event.AltDown())
    {
        // A grid that kept Tab for its cells would hold the keyboard user: arrows move inside it,
        // Tab moves on to the next control of its window (the toolkit's own navigation finds no
        // place after the grid's inner window and comes back to the grid). An open edit is ended,
        // its text kept, before the focus goes.
        wxWindow* window = wxGetTopLevelParent(this);
        if (window != nullptr && MoveFocusAmongStops(KeyboardStops(*window), !IsBackTab(event)))
            return;
        if (IsCellEditControlEnabled())
            DisableCellEditControl();
        Navigate(IsBackTab(event) ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    if (key == WXK_SPACE && !event.HasAnyModifiers() && !IsCellEditControlEnabled() && ClickCheckCellFromKeyboard())
        return;

    // In list mode the selected row is what the commands act on; the grid itself moves only its
    // focus cell (and drops the selection on any move), so the row follows it while the grid
    // handles this key.
    const bool movesAcross = key == WXK_LEFT || key == WXK_RIGHT || key == WXK_NUMPAD_LEFT || key == WXK_NUMPAD_RIGHT;
    if ((movesRow || movesAcross) && GetListMode() && !event.ShiftDown() && !m_rowFollowsKey)
    {
        m_rowFollowsKey = true;
        // A key that left the focus where it was (Down on the last line, Up onto the header) has
        // still chosen its row.
        CallAfter([this] {
            SelectRowFollowed(GetGridCursorRow());
            m_rowFollowsKey = false;
        });
    }
    event.Skip();
}

void CGridCtrl::OnSelectCell(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (m_keyMoves && !m_choosing && IsFixedCell(row, col))
    {
        // A header takes no typing: a key's move onto one (Ctrl+Home, Up on the first line) goes
        // to the nearest data cell instead, or nowhere when the focus is there already.
        event.Veto();
        const int dataRow = std::max(row, m_fixedRows);
        const int dataCol = std::max(col, m_fixedColumns);
        if (IsValidCell(dataRow, dataCol) && (dataRow != GetGridCursorRow() || dataCol != GetGridCursorCol()))
            GoToCell(dataRow, dataCol);
        return;
    }
    event.Skip();
    SelectRowFollowed(row);
    if (m_singleRow && !m_choosing)
    {
        // Wherever the focus cell goes, the highlight goes with it; the grid's own handling of a
        // click or key may still change the selection, so it is looked at again afterwards.
        SelectFocusRow(row, col);
        SelectFocusRowLater();
    }
}

void CGridCtrl::SelectRowFollowed(int row)
{
    if (!m_rowFollowsKey || !GetListMode() || row < m_fixedRows || row >= GetNumberRows() || GetNumberCols() == 0)
        return;
    const CCellRange selected = GetSelectedCellRange();
    if (selected.minRow == row && selected.maxRow == row)
        return;
    ClearSelection();
    SelectBlock(row, 0, row, GetNumberCols() - 1);
}

bool CGridCtrl::ClickCheckCellFromKeyboard()
{
    const int row = GetGridCursorRow();
    const int col = GetGridCursorCol();
    if (!IsValidCell(row, col) || IsFixedCell(row, col) || IsReadOnly(row, col) || !FindCheckCell(*this, row, col))
        return false;
    wxGridEvent click(GetId(), wxEVT_GRID_CELL_LEFT_CLICK, this, row, col);
    ProcessWindowEvent(click);
    return true;
}

void CGridCtrl::OnLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (m_singleRow && IsValidCell(row, col) && (row < m_fixedRows || event.ControlDown()))
    {
        // A header chooses nothing and keeps the choice; Ctrl on the chosen row lets it go, on
        // another row chooses that one (one row at most is chosen).
        if (row >= m_fixedRows && row == GetChosenRow())
            ChooseNothing();
        else if (row >= m_fixedRows)
            ChooseCell(row, col);
        SetFocus();
        return;
    }
    if (m_singleRow && row >= m_fixedRows && row < GetNumberRows() && col >= 0 && col < m_fixedColumns)
    {
        // A line's number cell stands for its line: the click chooses the line, and the focus
        // goes to its first cell that takes typing, as the grid takes no focus on a fixed cell.
        ChooseCell(row, col);
        SetFocus();
        return;
    }
    if (IsValidCell(row, col) && !IsFixedCell(row, col) && !IsReadOnly(row, col))
    {
        if (CGridCellCheck* check = FindCheckCell(*this, row, col))
        {
            check->SetCheck(check->GetCheck() ? 0 : 1);
            RefreshBlock(row, col, row, col);
        }
    }
    event.Skip();
}

void CGridCtrl::OnRightClick(wxGridEvent& event)
{
    event.Skip();
    if (!m_singleRow)
        return;
    const int row = event.GetRow();
    if (row != GetChosenRow())
        ChooseCell(row, event.GetCol());
}

void CGridCtrl::OnEditorShown(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    // Headers are not edited; a check cell changes by a click, never by text.
    if (IsFixedCell(row, col) || FindCheckCell(*this, row, col) != nullptr)
    {
        event.Veto();
        return;
    }
    event.Skip();
    // A second click on the focus cell opens its edit and drops the selection: the line edited
    // stays the chosen one.
    if (m_singleRow)
        SelectFocusRowLater();
}

void CGridCtrl::OnCellChanging(wxGridEvent& event)
{
    if (!ValidateEdit(event.GetRow(), event.GetCol(), event.GetString().utf8_string()))
    {
        event.Veto();
        return;
    }
    event.Skip();
}

void CGridCtrl::OnRangeSelected(wxGridRangeSelectEvent& event)
{
    // A vetoed range-selecting event still lets a shift-click range through, so the range is
    // put right once the grid has finished selecting it.
    if (m_singleRow && event.Selecting() && !m_shrinkPending)
    {
        m_shrinkPending = true;
        CallAfter(&CGridCtrl::ShrinkSelectionToCursorRow);
    }
    event.Skip();
}

void CGridCtrl::OnSize(wxSizeEvent& event)
{
    UpdateFrozenArea(GetNumberRows(), GetNumberCols());
    event.Skip();
}

void CGridCtrl::FitColumnToRows(int col, const std::vector<int>& rows)
{
    if (col < 0 || col >= GetNumberCols())
        return;
    // The text's room and the space wx leaves around it when it fits a column to its cells.
    constexpr int kTextMargin = 10;
    wxClientDC dc(GetGridWindow());
    int widest = 0;
    for (const int row : rows)
    {
        if (row < 0 || row >= GetNumberRows())
            continue;
        const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
        const wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
        widest = std::max(widest, renderer->GetBestSize(*this, *attr, dc, row, col).x);
    }
    SetColSize(col, widest > 0 ? widest + kTextMargin : GetDefaultColSize());
}
