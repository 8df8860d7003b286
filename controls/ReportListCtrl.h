#pragma once

#include <vector>

#include <wx/listctrl.h>

// A list in report mode with rules and whole-row, single selection, whose columns follow the
// control's width: after every resize each column takes its title's width and the last one fills
// the rest. Column titles are kept beside the columns; the column count is theirs.
class CReportListCtrl : public wxListCtrl
{
public:
    CReportListCtrl() = default;
    CReportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // A left-aligned column at the index, 5/4 of its title's width.
    void AddColumn(int column, const wxString& title);
    bool DeleteColumn(int column) override;
    // A row with empty texts; its index.
    long InsertRow(long row);
    void DeleteRow(long row);
    void DeleteAllRows();
    // Out of range (row or column) does nothing, or answers false / -1.
    void SetCellText(long row, int column, const wxString& text);
    bool GetCellText(long row, int column, wxString& text) const;
    void SetItemImage(long row, int column, int image);
    int GetItemImage(long row, int column) const;
    // The first selected row; -1 when none.
    long GetSelectedItem() const;
    void SelectRow(long row);
    int GetColumnCount() const override { return static_cast<int>(m_titles.size()); }
    long GetRowCount() const { return GetItemCount(); }
    // Each column but the last to the larger of its content and its title; the last fills the rest.
    void AutoSizeColumns();
    // Each column but the last to its title; the last fills the rest.
    void AutoSizeColumnsToHeader();

private:
    enum
    {
        kTitlePadding = 16
    };

    bool InRange(long row, int column) const;
    int TitleWidth(int column) const;
    // The last column to its title's width or, when wider, what the others leave of the width.
    void StretchLastColumn();
    void OnSize(wxSizeEvent& event);

    std::vector<wxString> m_titles;
};
