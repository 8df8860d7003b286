#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/dialog.h>

#include "presentation/XlsLayout.h"

class CGridCtrl;
class CSheetPreviewTable;
class wxGridEvent;

// The background of sheet rows an import passes over: the inactive caption's colour, or a
// light blue-grey where that would not stand out from read-only cells.
wxColour SkippedRowColour();

// What the export and import format dialogs share: a preview grid whose columns are the layout's
// (grid column 0 holds row numbers, so layout column i is grid column i + 1), the buttons that
// change the selected column (the column of a clicked cell, or of the focus cell a key moved),
// and the template buttons. The dialog edits the caller's layout in
// place, also when it is cancelled.
class CLayoutFormatDlg : public wxDialog
{
public:
    // Ids of the buttons each dialog has; 0 for one it lacks.
    struct CButtonIds
    {
        int modify;
        int unit;
        int moveLeft;
        int moveRight;
        int openTemplate;
        int saveTemplate;
        int defaultTemplate;
    };

    // The layout must outlive the dialog's run.
    void SetLayout(CXlsLayout* layout) { m_layout = layout; }
    CXlsLayout* GetLayout() const { return m_layout; }
    CGridCtrl* GetGrid() const { return m_grid; }

    // Fills the grid from the layout and the dialog's rows.
    virtual void RefreshPreview() = 0;

protected:
    CLayoutFormatDlg(wxWindow* parent, int dialogId, const char* title, int gridId, const CButtonIds& ids,
                     const char* okText);

    wxPoint At(int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); }
    wxSize Size(int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); }
    void AddButton(int id, const char* text, int x, int y, int w = 37, int h = 14);

    // The layout column under the grid's selected column, or -1 when it is none.
    int GetSelectedLayoutColumn() const;
    // Shows the layout's titles over the rows; the first shadedRows rows get the inactive
    // caption colour. A layout longer than columns shows only its first columns.
    void FillGrid(int columns, const CSheetTable& rows, int shadedRows = 0);
    // Refreshes and selects layout column i.
    void RefreshAndSelect(int column);

    // The button acts on the chosen column: it is disabled while no column is chosen.
    void NeedsChosenColumn(int id);

    void OnCellClick(wxGridEvent& event);
    // A key that moves the focus cell chooses the cell's column, as a click on it does.
    void OnGridKeyDown(wxKeyEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnUnit(wxCommandEvent& event);
    void OnMoveLeft(wxCommandEvent& event);
    void OnMoveRight(wxCommandEvent& event);
    void OnOpenTemplate(wxCommandEvent& event);
    void OnSaveTemplate(wxCommandEvent& event);
    void OnDefaultTemplate(wxCommandEvent& event);

    CXlsLayout* m_layout = nullptr;
    CGridCtrl* m_grid = nullptr;
    // The grid's cells, owned by the grid.
    CSheetPreviewTable* m_preview = nullptr;
};
