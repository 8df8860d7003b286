#pragma once

#include <string>
#include <vector>

#include "controls/BitmapImageList.h"
#include "platform/MessageHook.h"
#include "controls/GridCtrl.h"

// A read-only grid of catalogue records, one row each after a header row, the row number with
// the record's picture in the first column. Its context menu and the pages' queued commands
// (wxEVT_MENU with the command's wx id) open the focused record's details, make a new record,
// delete the focused record and reload the list; each leaves the grid refilled from the list.
//
// The grid keeps nothing per row: a cell's text is made from the list when the grid draws or
// asks for it, so a catalogue of a million records shows as quickly as a small one. The list is
// the catalogue's shared one (catalogue/SharedRecords.h), shown by the grids of every window.
class CCatalogueGrid : public CGridCtrl
{
public:
    // Resource numbers of the grid's context menu and its four commands.
    struct Commands
    {
        int menu;
        int properties;
        int create;
        int remove;
        int reload;
    };

    CCatalogueGrid(wxWindow* parent, wxWindowID id, int bitmapId, const Commands& commands);

    // Rebuilds every row from the list.
    void Fill();
    // Columns fitted to header and data (as the last Fill found them), the last one widened to
    // the grid.
    void FitColumns();
    // The record of the focus cell's row, or -1.
    int FocusRecord() const;
    // Selects the whole row of the record and puts the focus on it; out of range does nothing.
    void SelectRecord(int index);

    void ShowProperties();
    void CreateRecord();
    void DeleteRecord();
    void Reload();

    // The record's picture in the row-number column.
    int GetItemImage(int row, int col) const override;

protected:
    // The header texts' string ids after the row-number column.
    virtual std::vector<int> HeaderIds() const = 0;
    virtual int RecordCount() const = 0;
    virtual std::vector<std::string> RowTexts(int index) const = 0;
    // Each runs the details dialog and the table operation, with its messages, and says which
    // record to select afterwards (-1: none).
    virtual int EditRecord(int index) = 0;
    virtual int NewRecord() = 0;
    // Asks, then deletes and reports.
    virtual void RemoveRecord(int index) = 0;
    virtual void LoadList() = 0;
    // After a command that may have changed the catalogue: the list's other grids hear of it.
    virtual void TellListChanged() = 0;

    // The window details dialogs belong to, so they stay in front of the grid's window.
    wxWindow* DialogParent();
    // The list was read again or changed by another window: the grid fills itself again once
    // the event being handled is done (many such news make one fill).
    void RefillLater();

private:
    class CRowsTable;
    struct CRowSurvey;

    CRowSurvey SurveyRows() const;
    void FitRows(const CRowSurvey& survey);
    void MeasureColumns(const CRowSurvey& survey);
    void OnContextMenu(wxContextMenuEvent& event);

    Commands m_commands;
    CBitmapImageList m_images;
    CRowsTable* m_rows;               // owned by the grid
    std::vector<int> m_fittedWidths;  // per column, as the last Fill measured them
    bool m_refillPending = false;
};

// The index of the record with this ID in the list, or -1.
template <typename List, typename Id>
int IndexOfId(const List& list, const Id& id)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i].ID == id)
            return i;
    return -1;
}

// The details dialog on a copy of the listed record at index; on OK the table modifies it and a
// failure shows failedId. The index of the copy's record afterwards.
template <typename Dialog, typename Table, typename List>
int EditListedRecord(wxWindow* parent, Table& table, const List& list, int index, int failedId)
{
    auto copy = list[index];
    Dialog dialog(parent);
    dialog.SetRecord(&copy);
    if (dialog.ShowModal() != wxID_OK)
        return index;
    if (!table.Modify(index, copy))
        ShowMessage(failedId);
    return IndexOfId(list, copy.ID);
}

// The details dialog on a new record; on OK the table adds it and says how with addedId or
// failedId. The index of the new record, or -1.
template <typename Dialog, typename Table, typename List>
int AddNewRecord(wxWindow* parent, Table& table, const List& list, int addedId, int failedId)
{
    typename Table::Record record;
    Table::Record::InitNew(record);
    Dialog dialog(parent);
    dialog.SetRecord(&record);
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    ShowMessage(table.Add(record) ? addedId : failedId);
    return IndexOfId(list, record.ID);
}
