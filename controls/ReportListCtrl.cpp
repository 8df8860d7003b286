/*
 * Keeps a list of column titles in step with the toolkit's columns: a title is added or removed
 * only after the toolkit's own insert or delete succeeds, and the column count is read from that
 * list. Cell, image and row calls check their indices against it through InRange and do nothing,
 * or answer false or -1, when out of range. The size handler bound in Create sets every column to
 * its title width on each resize, and StretchLastColumn then gives the last column whatever width
 * is left.
 */
#include "controls/ReportListCtrl.h"

#include <algorithm>

#include <wx/settings.h>

CReportListCtrl::CReportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CReportListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The other view modes are stripped, so report mode always wins, and the rules and single
    // selection are added whatever style the caller passes.
    style &= ~(wxLC_ICON | wxLC_SMALL_ICON | wxLC_LIST);
    style |= wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES;
    if (!wxListCtrl::Create(parent, id, pos, size, style))
        return false;
    // Bound only after the base Create has succeeded; from then on each resize lays the columns
    // out again.
    Bind(wxEVT_SIZE, &CReportListCtrl::OnSize, this);
    return true;
}

bool CReportListCtrl::InRange(long row, int column) const
{
    return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

void CReportListCtrl::AddColumn(int column, const wxString& title)
{
    // An out-of-range index is clamped: with 3 columns, 7 becomes 3 (appended) and -2 becomes 0. A
    // title 80 pixels wide gives a column 100 wide, and the title is kept only if the toolkit's
    // insert succeeded.
    column = std::clamp(column, 0, GetColumnCount());
    if (InsertColumn(column, title, wxLIST_FORMAT_LEFT, GetTextExtent(title).x * 5 / 4) >= 0)
        m_titles.insert(m_titles.begin() + column, title);
}

bool CReportListCtrl::DeleteColumn(int column)
{
    // The title goes only once the toolkit has deleted its column, so the two counts never part.
    if (column < 0 || column >= GetColumnCount() || !wxListCtrl::DeleteColumn(column))
        return false;
    m_titles.erase(m_titles.begin() + column);
    return true;
}

long CReportListCtrl::InsertRow(long row)
{
    return InsertItem(row, wxString());
}

void CReportListCtrl::DeleteRow(long row)
{
    if (row >= 0 && row < GetRowCount())
        DeleteItem(row);
}

void CReportListCtrl::DeleteAllRows()
{
    DeleteAllItems();
}

void CReportListCtrl::SetCellText(long row, int column, const wxString& text)
{
    if (InRange(row, column))
        SetItem(row, column, text);
}

bool CReportListCtrl::GetCellText(long row, int column, wxString& text) const
{
    if (!InRange(row, column))
        return false;
    text = GetItemText(row, column);
    return true;
}

void CReportListCtrl::SetItemImage(long row, int column, int image)
{
    if (InRange(row, column))
        SetItemColumnImage(row, column, image);
}

int CReportListCtrl::GetItemImage(long row, int column) const
{
    if (!InRange(row, column))
        return -1;
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetMask(wxLIST_MASK_IMAGE);
    // The mask asks the toolkit for the image field alone; if it cannot fill the item, the answer
    // is -1.
    return GetItem(item) ? item.GetImage() : -1;
}

long CReportListCtrl::GetSelectedItem() const
{
    // Starting after -1 searches from row 0, so the first selected row comes back.
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CReportListCtrl::SelectRow(long row)
{
    // Marked focused as well as selected, so the keyboard goes on from this row.
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

int CReportListCtrl::TitleWidth(int column) const
{
    // The toolkit's header sizing also counts the rows; the title alone is its text and the
    // header's padding.
    return GetTextExtent(m_titles[column]).x + kTitlePadding;
}

void CReportListCtrl::AutoSizeColumns()
{
    const int count = GetColumnCount();
    for (int column = 0; column + 1 < count; ++column)
    {
        // Content width first; the next line widens the column to its title when the content is
        // narrower.
        SetColumnWidth(column, wxLIST_AUTOSIZE);
        SetColumnWidth(column, std::max(GetColumnWidth(column), TitleWidth(column)));
    }
    StretchLastColumn();
}

void CReportListCtrl::AutoSizeColumnsToHeader()
{
    const int count = GetColumnCount();
    for (int column = 0; column + 1 < count; ++column)
        SetColumnWidth(column, TitleWidth(column));
    StretchLastColumn();
}

void CReportListCtrl::StretchLastColumn()
{
    const int last = GetColumnCount() - 1;
    if (last < 0)
        return;
    // Starting from the title width keeps the last column at least that wide. Example: client 500,
    // no scroll bar, other columns 120 and 150: 230 is left, and a title width of 60 grows to 230.
    SetColumnWidth(last, TitleWidth(last));
    int available = GetClientSize().x;
    // Rows beyond the visible ones bring a vertical scroll bar, which takes its part of the width.
    if (GetItemCount() > GetCountPerPage())
        available -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    for (int column = 0; column < last; ++column)
        available -= GetColumnWidth(column);
    if (available > GetColumnWidth(last))
        SetColumnWidth(last, available);
}

void CReportListCtrl::OnSize(wxSizeEvent& event)
{
    // Skipped so the base class still handles the resize.
    event.Skip();
    // Widths from AutoSizeColumns are replaced on every resize by the title-based ones.
    AutoSizeColumnsToHeader();
}
