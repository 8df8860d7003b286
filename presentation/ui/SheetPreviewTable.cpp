/*
 * Supplies a wxGrid's cells on demand from a layout and a sheet table held by pointer. Two
 * read-only attributes, plain and shaded, are made once and handed out with one more reference
 * each time. The row and column counts change only through the grid's insert, append and delete
 * calls, each of which changes the count and sends the matching message to the attached grid.
 */
#include "presentation/ui/SheetPreviewTable.h"

#include <algorithm>
#include <string>

#include "controls/GridHelpers.h"
#include "presentation/ui/LayoutFormatDlg.h"

namespace
{
wxGridCellAttr* ReadOnlyAttr(const wxColour& background)
{
    // A new attribute starts with one reference, which the table holds until its destructor.
    auto* attr = new wxGridCellAttr;
    attr->SetReadOnly(true);
    attr->SetBackgroundColour(background);
    attr->SetTextColour(ReadOnlyCellText());
    return attr;
}
}  // namespace

CSheetPreviewTable::CSheetPreviewTable()
    : m_plain(ReadOnlyAttr(ReadOnlyCellBackground())), m_shaded(ReadOnlyAttr(SkippedRowColour()))
{
}

CSheetPreviewTable::~CSheetPreviewTable()
{
    // Only the references taken at construction are dropped here; each one given out by GetAttr is
    // the grid's to release.
    m_plain->DecRef();
    m_shaded->DecRef();
}

// Only the pointers and limits are stored; the counts and the grid's refresh stay as they were.
void CSheetPreviewTable::Show(const CXlsLayout& layout, const CSheetTable& table, int columns, int shadedRows)
{
    m_layout = &layout;
    m_table = &table;
    m_columns = columns;
    m_shadedRows = shadedRows;
}

wxString CSheetPreviewTable::GetValue(int row, int col)
{
    if (m_layout == nullptr || m_table == nullptr || row < 0 || col < 0 || row >= m_rowCount || col >= m_columnCount)
        return wxString();
    // Row 0 holds the title of layout column col - 1, blank for grid column 0 and past either
    // m_columns or the layout's size.
    if (row == 0)
        return col >= 1 && col <= m_columns && col - 1 < m_layout->GetSize()
                   ? wxString::FromUTF8((*m_layout)[col - 1].GetTitle())
                   : wxString();
    if (col == 0)
        return row - 1 < m_table->GetRowCount() ? wxString::FromUTF8(std::to_string(row)) : wxString();
    if (row - 1 >= m_table->GetRowCount() || col > m_columns)
        return wxString();
    const std::vector<CSharedText>& cells = m_table->rows[static_cast<std::size_t>(row - 1)];
    // A sheet row shorter than the layout shows its missing cells empty.
    return static_cast<std::size_t>(col - 1) < cells.size() ? wxString::FromUTF8(cells[col - 1].Get()) : wxString();
}

wxGridCellAttr* CSheetPreviewTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    // The titles and row numbers are the grid's headers, drawn as such.
    if (row < 1 || col < 1 || m_table == nullptr || row - 1 >= m_table->GetRowCount())
        return nullptr;
    // With shadedRows 2, grid rows 1 and 2 get the shaded attribute. The extra reference is the
    // caller's, as wxGridTableBase::GetAttr requires.
    wxGridCellAttr* attr = row - 1 < m_shadedRows ? m_shaded : m_plain;
    attr->IncRef();
    return attr;
}

bool CSheetPreviewTable::InsertRows(size_t pos, size_t count)
{
    return Resize(m_rowCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos));
}

bool CSheetPreviewTable::AppendRows(size_t count)
{
    return Resize(m_rowCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_ROWS_APPENDED, -1);
}

bool CSheetPreviewTable::DeleteRows(size_t pos, size_t count)
{
    return Resize(m_rowCount, -static_cast<int>(count), wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos));
}

bool CSheetPreviewTable::InsertCols(size_t pos, size_t count)
{
    return Resize(m_columnCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_COLS_INSERTED, static_cast<int>(pos));
}

bool CSheetPreviewTable::AppendCols(size_t count)
{
    return Resize(m_columnCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_COLS_APPENDED, -1);
}

bool CSheetPreviewTable::DeleteCols(size_t pos, size_t count)
{
    return Resize(m_columnCount, -static_cast<int>(count), wxGRIDTABLE_NOTIFY_COLS_DELETED, static_cast<int>(pos));
}

bool CSheetPreviewTable::Resize(int& count, int change, wxGridTableRequest request, int pos)
{
    // A delete is clamped so the count never drops below pos: deleting 5 rows at pos 8 of 10
    // removes only 2, since max(-5, 8 - 10) is -2.
    if (change < 0)
        change = std::max(change, pos - count);
    count += change;
    if (wxGrid* view = GetView())
    {
        const int amount = change < 0 ? -change : change;
        // An append message carries the amount first; insert and delete carry the position, then
        // the amount.
        wxGridTableMessage message(this, request, pos < 0 ? amount : pos, pos < 0 ? 0 : amount);
        view->ProcessTableMessage(message);
    }
    return true;
}
