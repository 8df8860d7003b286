#pragma once

#include <wx/grid.h>

#include "presentation/XlsLayout.h"

// The cells of a format dialog's preview, made when the grid asks for them: row 0 holds the
// layout's titles, column 0 the row numbers, the rest the sheet's texts, read-only, the first
// rows the import passes over shaded. A sheet of any length is shown at once: nothing is copied.
class CSheetPreviewTable : public wxGridTableBase
{
public:
    CSheetPreviewTable();
    ~CSheetPreviewTable() override;

    // What the cells show; both must outlive the table's use, or be given again.
    void Show(const CXlsLayout& layout, const CSheetTable& table, int columns, int shadedRows);

    int GetNumberRows() override { return m_rowCount; }
    int GetNumberCols() override { return m_columnCount; }
    wxString GetValue(int row, int col) override;
    // The texts are the sheet's: there is nothing to store.
    void SetValue(int, int, const wxString&) override {}
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    bool InsertRows(size_t pos, size_t count) override;
    bool AppendRows(size_t count) override;
    bool DeleteRows(size_t pos, size_t count) override;
    bool InsertCols(size_t pos, size_t count) override;
    bool AppendCols(size_t count) override;
    bool DeleteCols(size_t pos, size_t count) override;

private:
    // Changes a count by change and tells the grid; pos -1 for an append.
    bool Resize(int& count, int change, wxGridTableRequest request, int pos);

    const CXlsLayout* m_layout = nullptr;
    const CSheetTable* m_table = nullptr;
    int m_columns = 0;
    int m_shadedRows = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    wxGridCellAttr* m_plain = nullptr;
    wxGridCellAttr* m_shaded = nullptr;
};
