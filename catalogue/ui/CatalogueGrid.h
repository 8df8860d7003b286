#pragma once

#include <string>
#include <vector>

#include "Element/Guid.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/ListChange.h"
#include "controls/BitmapImageList.h"
#include "controls/GridCtrl.h"
#include "controls/PaintNow.h"
#include "platform/BusyHook.h"
#include "platform/MessageHook.h"

// A read-only grid of catalogue records, one row each after a header row, the row number with
// the record's picture in the first column. Its context menu and the pages' queued commands
// (wxEVT_MENU with the command's wx id) open the chosen record's details, make a new record,
// delete the chosen record and reload the list; each leaves the grid refilled from the list, the
// record it showed or made chosen, and nothing chosen after a delete (a record kept stays chosen).
//
// The grid keeps nothing per row: a cell's text is made from the list when the grid draws or
// asks for it, so a catalogue of a million records shows as quickly as a small one. The list is
// the catalogue's shared one (catalogue/SharedRecords.h), shown by the grids of every window: a
// record changed in it moves only that record's row, and the row the user selected stays
// selected (found again by its record's ID) when the list changes or is read again.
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
    // The record of the chosen row (highlighted, with the focus frame), or -1.
    int FocusRecord() const;
    // Selects the whole row of the record and puts the focus on it (scrolled into view when
    // show); out of range does nothing.
    void SelectRecord(int index, bool show = true);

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
    virtual CGuid RecordId(int index) const = 0;
    // Each runs the details dialog and the change of the shared list, with its messages, and
    // says which record to select afterwards (a zero ID: none).
    virtual CGuid EditRecord(int index) = 0;
    virtual CGuid NewRecord() = 0;
    // Asks, then deletes and reports.
    virtual void RemoveRecord(int index) = 0;
    virtual void LoadList() = 0;
    // Reads the list when it must be (it moved under a change); true when it did.
    virtual bool ReadListIfNeeded() = 0;

    // The window details dialogs belong to, so they stay in front of the grid's window.
    wxWindow* DialogParent();
    // The shared list changed: records moved one by one move their rows now; a list read again
    // fills the grid again once the event being handled is done (many such news make one fill).
    void ListChanged(const CListChange& change);

private:
    class CRowsTable;
    struct CRowSurvey;

    CRowSurvey SurveyRows() const;
    void FitRows(const CRowSurvey& survey);
    void MeasureColumns(const CRowSurvey& survey);
    // Widens the fitted columns to the row's texts where they are wider; true when one grew.
    bool WidenColumnsFor(int row);
    void MoveRows(const CListChange& change);
    void RefillLater();
    // A fill still owed is done now.
    void RefillNow();
    // After a command: the list read when it must be, the grid brought up to it, the record
    // selected.
    void FinishCommand(const CGuid& selected);
    // Selects the row of the kept record again, without scrolling; forgets a record gone.
    void SelectKept();
    int IndexOfRecord(const CGuid& id) const;
    void OnContextMenu(wxContextMenuEvent& event);

    Commands m_commands;
    CBitmapImageList m_images;
    CRowsTable* m_rows;               // owned by the grid
    std::vector<int> m_fittedWidths;  // per column, as the last Fill measured them
    bool m_refillPending = false;
    CGuid m_keptId;              // the record of the row the user selected
    bool m_movingRows = false;   // while the grid changes its rows, the focus moves are not the user's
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

// Paints the windows again (a dialog or question just closed over them) and shows the busy cursor
// while the change is written: work(table) through the shared records, table being one made on
// their list. Each write is the user's own try: a catalogue held is waited for again.
template <typename Records, typename Table, typename Work>
int ChangeShownBusy(Records& records, Table& table, Work work)
{
    PaintWindowsNow();
    const CBusyScope busy;
    records.GetDatabase().TryHeldAgain();
    return records.Change(table, work);
}

// A change written as ChangeShownBusy writes it; a failure is told after it with failedId, or in
// the words of its cause (the catalogue held, the row changed or gone, named as the catalogue
// holds it rather than as typed). Whether it succeeded.
template <typename Records, typename Table, typename Work>
bool WriteAndTell(Records& records, Table& table, Work work, const std::string& name, int failedId)
{
    if (ChangeShownBusy(records, table, work))
        return true;
    const std::string& stored = table.GetFailureName();
    ShowWriteFailure(table.GetDatabase(), table.GetFailure(), stored.empty() ? name : stored, failedId);
    return false;
}

// The details dialog on the listed record at index as the catalogue holds it now; on OK the
// shared list's table modifies it, a failure told with the dialog kept on what was typed
// (RunUntilWritten). The ID of the record to select afterwards.
template <typename Dialog, typename Records>
CGuid EditListedRecord(wxWindow* parent, Records& records, int index, int failedId)
{
    auto table = records.MakeTable();
    auto copy = records.GetList()[index];
    {
        const CBusyScope busy;
        if (!table.ReadListed(index, copy))
        {
            ShowReadListedFailure(table.GetDatabase(), table.GetFailure(), copy.NAME);
            return copy.ID;
        }
    }
    Dialog dialog(parent);
    dialog.SetRecord(&copy);
    RunUntilWritten(dialog, [&] {
        return WriteAndTell(records, table, [&](auto& t) { return t.Modify(index, copy); }, copy.NAME, failedId);
    });
    return copy.ID;
}

// The details dialog on a new record; on OK the shared list's table adds it and says so with
// addedId, a failure told with the dialog kept on what was typed (RunUntilWritten). The ID of the
// new record, or none.
template <typename Dialog, typename Records>
CGuid AddNewRecord(wxWindow* parent, Records& records, int addedId, int failedId)
{
    typename Records::Record record;
    Records::Record::InitNew(record);
    Dialog dialog(parent);
    dialog.SetRecord(&record);
    auto table = records.MakeTable();
    if (!RunUntilWritten(dialog, [&] {
            return WriteAndTell(records, table, [&](auto& t) { return t.Add(record); }, record.NAME, failedId);
        }))
        return CGuid();
    ShowMessage(addedId);
    return record.ID;
}

// Deletes the listed record at index under the busy cursor and says how: deletedId, or the
// failure (failedId, or the catalogue held).
template <typename Records>
void DeleteListedRecord(Records& records, int index, const std::string& name, int deletedId, int failedId)
{
    auto table = records.MakeTable();
    if (WriteAndTell(records, table, [index](auto& t) { return t.Delete(index); }, name, failedId))
        ShowMessage(deletedId);
}
