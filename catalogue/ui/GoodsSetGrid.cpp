/*
 * Shows the shared goods-set list in a catalogue grid, one row per set with its name, description
 * and member count. Reading, listening and deleting use the same shared helpers as the goods grid.
 * Editing first reads the set afresh from a table before showing CGoodsSetDlg. For both editing
 * and adding, the dialog is run together with a write through WriteAndTell, and the method returns
 * an empty id.
 */
#include "catalogue/ui/GoodsSetGrid.h"

#include "Element/Helpers.h"
#include "catalogue/ui/CatalogueReadSign.h"
#include "catalogue/ui/DeleteQuestion.h"
#include "catalogue/ui/GoodsSetDlg.h"

namespace
{
constexpr int kSetBitmapId = 152;
constexpr int kModifyFailedId = 63152;
constexpr int kAddedId = 63146;
constexpr int kAddFailedId = 63145;
constexpr int kDeleteQuestionId = 63102;
constexpr int kDeletedId = 63103;
constexpr int kDeleteFailedId = 63104;
constexpr int kReadingId = 63443;
}  // namespace

CGoodsSetGrid::CGoodsSetGrid(wxWindow* parent, wxWindowID id)
    : CCatalogueGrid(parent, id, kSetBitmapId,
                     {kMenuId, kPropertiesCommand, kNewCommand, kDeleteCommand, kReloadCommand}),
      m_records(SharedGoodsSets())
{
    ReadWhenNeeded(m_records, this, kReadingId);
    m_records.Listen(this, [this](const CListChange& change) { ListChanged(change); });
    Fill();
}

CGoodsSetGrid::~CGoodsSetGrid()
{
    // Removes the change listener, which captures this grid.
    m_records.Forget(this);
}

void CGoodsSetGrid::LoadList()
{
    ReadAgain(m_records, this, kReadingId);
}

bool CGoodsSetGrid::ReadListIfNeeded()
{
    return ReadWhenNeeded(m_records, this, kReadingId);
}

std::vector<int> CGoodsSetGrid::HeaderIds() const
{
    // Three headers for the three texts of RowTexts.
    return {63096, 63097, 63154};
}

std::vector<std::string> CGoodsSetGrid::RowTexts(int index) const
{
    const CGoodsSet& set = m_records.GetList()[index];
    return {set.SET_NAME, set.SET_DESCRIPTION, FormatInt(set.GetBoxCount())};
}

CGuid CGoodsSetGrid::RecordId(int index) const
{
    return m_records.GetList()[index].SET_ID;
}

// The set grid selects no record after its commands.
CGuid CGoodsSetGrid::EditRecord(int index)
{
    auto table = m_records.MakeTable();
    // The dialog shows the set as the catalogue holds it now.
    CGoodsSet copy;
    {
        // The busy scope covers the read and its failure message, and it ends before the dialog
        // opens.
        const CBusyScope busy;
        // A failed read shows its message with the listed name and opens no dialog.
        if (!table.ReadListed(index, copy))
        {
            ShowReadListedFailure(table.GetDatabase(), table.GetFailure(), m_records.GetList()[index].SET_NAME);
            return CGuid();
        }
    }
    CGoodsSetDlg dialog(copy, DialogParent());
    RunUntilWritten(dialog, [&] {
        // The write replaces the listed record at index with the edited copy; its failure message
        // uses the set's name.
        return WriteAndTell(m_records, table, [&](auto& t) { return t.Modify(index, copy); }, copy.SET_NAME, kModifyFailedId);
    });
    // Returns an empty id whether or not the write happened.
    return CGuid();
}

CGuid CGoodsSetGrid::NewRecord()
{
    CGoodsSet set;  // a fresh SET_ID, no name, no description
    CGoodsSetDlg dialog(set, DialogParent());
    auto table = m_records.MakeTable();
    if (!RunUntilWritten(dialog, [&] {
            return WriteAndTell(m_records, table, [&](auto& t) { return t.Add(set); }, set.SET_NAME, kAddFailedId);
        }))
        return CGuid();
    // The added message follows only when RunUntilWritten gives true.
    ShowMessage(kAddedId);
    return CGuid();
}

void CGoodsSetGrid::RemoveRecord(int index)
{
    if (!AskDeleteQuestion(kDeleteQuestionId, m_records.GetList()[index].SET_NAME))
        return;
    DeleteListedRecord(m_records, index, m_records.GetList()[index].SET_NAME, kDeletedId, kDeleteFailedId);
}
