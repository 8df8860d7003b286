/*
 * Shows the catalogue's shared container list in a CCatalogueGrid, one row per record with its
 * name, description, inner length, width, height and tare. The constructor reads the shared list
 * if needed, registers a listener so that changes to the list reach ListChanged, and fills the
 * grid; the destructor removes that listener. Editing, adding and deleting go through the generic
 * list helpers, which open CContainerDlg and report with the message ids below.
 */
#include "catalogue/ui/ContainerGrid.h"

#include "Element/Helpers.h"
#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/CatalogueReadSign.h"
#include "catalogue/ui/DeleteQuestion.h"

namespace
{
constexpr int kContainerBitmapId = 153;
constexpr int kModifyFailedId = 63188;
constexpr int kAddedId = 63041;
constexpr int kAddFailedId = 63040;
constexpr int kDeleteQuestionId = 63045;
constexpr int kDeletedId = 63043;
constexpr int kDeleteFailedId = 63044;
constexpr int kReadingId = 63442;
}  // namespace

CContainerGrid::CContainerGrid(wxWindow* parent, wxWindowID id)
    : CCatalogueGrid(parent, id, kContainerBitmapId,
                     {kMenuId, kPropertiesCommand, kNewCommand, kDeleteCommand, kReloadCommand}),
      m_records(SharedContainers())
{
    // The list is read before the listener is registered and before Fill, so the first fill sees
    // the records that were read.
    ReadWhenNeeded(m_records, this, kReadingId);
    // The lambda captures this, which is why the destructor must call Forget before the grid goes
    // away.
    m_records.Listen(this, [this](const CListChange& change) { ListChanged(change); });
    Fill();
}

CContainerGrid::~CContainerGrid()
{
    m_records.Forget(this);
}

void CContainerGrid::LoadList()
{
    // Reads the list again even when it is already loaded, unlike ReadListIfNeeded.
    ReadAgain(m_records, this, kReadingId);
}

bool CContainerGrid::ReadListIfNeeded()
{
    return ReadWhenNeeded(m_records, this, kReadingId);
}

std::vector<int> CContainerGrid::HeaderIds() const
{
    // One header id for each text that RowTexts returns, in the same order.
    return {63060, 63067, 63068, 63069, 63070, 63071};
}

std::vector<std::string> CContainerGrid::RowTexts(int index) const
{
    // Millimetres and grams as stored, whatever units the container shows in its dialog.
    const CContainerData& container = m_records.GetList()[index];
    // Each number is formatted with two decimals.
    return {container.NAME,
            container.DESCRIPTION,
            FormatDouble(container.REAL_L, 2),
            FormatDouble(container.REAL_W, 2),
            FormatDouble(container.REAL_H, 2),
            FormatDouble(container.NET_WEIGHT, 2)};
}

CGuid CContainerGrid::RecordId(int index) const
{
    return m_records.GetList()[index].ID;
}

CGuid CContainerGrid::EditRecord(int index)
{
    // The helper runs CContainerDlg on the record at index and reports a failure with
    // kModifyFailedId.
    return EditListedRecord<CContainerDlg>(DialogParent(), m_records, index, kModifyFailedId);
}

CGuid CContainerGrid::NewRecord()
{
    return AddNewRecord<CContainerDlg>(DialogParent(), m_records, kAddedId, kAddFailedId);
}

void CContainerGrid::RemoveRecord(int index)
{
    // Answering No leaves the list untouched; the record's name fills the question.
    if (!AskDeleteQuestion(kDeleteQuestionId, m_records.GetList()[index].NAME))
        return;
    DeleteListedRecord(m_records, index, m_records.GetList()[index].NAME, kDeletedId, kDeleteFailedId);
}
