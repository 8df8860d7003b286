#pragma once

#include <string>
#include <vector>

#include "catalogue/CatalogueHeld.h"
#include "controls/BitmapImageList.h"
#include "platform/BusyHook.h"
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

// Runs the dialog until the record is written (write gives true; failing it has said why) or the
// user cancels: the write runs on 确定 with the dialog still open on what was typed, and a dialog
// that ended with wxID_OK unwritten (answered without its 确定) is written then and shown again
// on a failure. Whether it was written.
template <typename Dialog, typename Write>
bool RunUntilWritten(Dialog& dialog, Write write)
{
    bool written = false;
    dialog.SetCommit([&] { return written = write(); });
    while (dialog.ShowModal() == wxID_OK)
        if (written || (written = write()))
            return true;
    return false;
}

// A table operation run under the busy cursor; a failure is told after it with failedId, or in
// the words of its cause (the catalogue held, the row changed or gone). Whether it succeeded.
template <typename Table, typename Operation>
bool WriteAndTell(Table& table, Operation operation, const std::string& name, int failedId)
{
    {
        const CBusyScope busy;
        if (operation())
            return true;
    }
    ShowWriteFailure(table.GetDatabase(), table.GetFailure(), name, failedId);
    return false;
}

// The details dialog on the listed record at index as the catalogue holds it now; on OK the
// table modifies it, a failure told with the dialog kept on what was typed (RunUntilWritten).
// The index of the record afterwards.
template <typename Dialog, typename Table, typename List>
int EditListedRecord(wxWindow* parent, Table& table, const List& list, int index, int failedId)
{
    auto copy = list[index];
    {
        const CBusyScope busy;
        if (!table.ReadListed(index, copy))
        {
            ShowReadListedFailure(table.GetDatabase(), table.GetFailure(), copy.NAME);
            return index;
        }
    }
    Dialog dialog(parent);
    dialog.SetRecord(&copy);
    if (!RunUntilWritten(dialog, [&] { return WriteAndTell(table, [&] { return table.Modify(index, copy); }, copy.NAME, failedId); }))
        return index;
    return IndexOfId(list, copy.ID);
}

// The details dialog on a new record; on OK the table adds it and says so with addedId, a
// failure told with the dialog kept on what was typed (RunUntilWritten). The index of the new
// record, or -1.
template <typename Dialog, typename Table, typename List>
int AddNewRecord(wxWindow* parent, Table& table, const List& list, int addedId, int failedId)
{
    typename Table::Record record;
    Table::Record::InitNew(record);
    Dialog dialog(parent);
    dialog.SetRecord(&record);
    if (!RunUntilWritten(dialog, [&] { return WriteAndTell(table, [&] { return table.Add(record); }, record.NAME, failedId); }))
        return -1;
    ShowMessage(addedId);
    return IndexOfId(list, record.ID);
}

// Deletes the listed record at index under the busy cursor and says how: deletedId, or the
// failure (failedId, or the catalogue held).
template <typename Table>
void DeleteListedRecord(Table& table, int index, const std::string& name, int deletedId, int failedId)
{
    if (WriteAndTell(table, [&] { return table.Delete(index); }, name, failedId))
        ShowMessage(deletedId);
}
