/*
 * Shows the shared goods list as the rows of a catalogue grid. The constructor reads the list when
 * it must, subscribes to its changes so they reach ListChanged, and fills the rows; the destructor
 * unsubscribes. Row texts take the stored sizes and net weight as millimetres and grams and show
 * them in each goods' own units with two decimals. Editing, adding and deleting go through shared
 * helpers with CGoodsDlg and this grid's message ids.
 */
#include "catalogue/ui/GoodsGrid.h"

#include "Element/Helpers.h"
#include "Element/Units.h"
#include "catalogue/ui/CatalogueReadSign.h"
#include "catalogue/ui/DeleteQuestion.h"
#include "catalogue/ui/GoodsDlg.h"
#include "platform/MessageHook.h"

namespace
{
constexpr int kGoodsBitmapId = 151;
constexpr int kModifyFailedId = 63190;
constexpr int kAddedId = 63035;
constexpr int kAddFailedId = 63034;
constexpr int kDeleteQuestionId = 63039;
constexpr int kDeletedId = 63037;
constexpr int kDeleteFailedId = 63038;
constexpr int kMillimetres = 1;
constexpr int kGrams = 1;
constexpr int kReadingId = 63441;
}  // namespace

CGoodsGrid::CGoodsGrid(wxWindow* parent, wxWindowID id)
    : CCatalogueGrid(parent, id, kGoodsBitmapId,
                     {kMenuId, kPropertiesCommand, kNewCommand, kDeleteCommand, kReloadCommand}),
      m_records(SharedGoods())
{
    ReadWhenNeeded(m_records, this, kReadingId);
    m_records.Listen(this, [this](const CListChange& change) { ListChanged(change); });
    Fill();
}

CGoodsGrid::~CGoodsGrid()
{
    // The listener captures this grid, so it must be removed before the grid is gone.
    m_records.Forget(this);
}

void CGoodsGrid::LoadList()
{
    ReadAgain(m_records, this, kReadingId);
}

bool CGoodsGrid::ReadListIfNeeded()
{
    return ReadWhenNeeded(m_records, this, kReadingId);
}

std::vector<int> CGoodsGrid::HeaderIds() const
{
    // Six headers, in the order of the six texts RowTexts gives.
    return {63053, 63054, 63055, 63056, 63057, 63058};
}

std::vector<std::string> CGoodsGrid::RowTexts(int index) const
{
    const CBoxData& goods = m_records.GetList()[index];
    const auto length = [&goods](double mm) {
        return FormatDouble(ConvertLength(goods.DIMENSION_UNIT, mm, kMillimetres), 2);
    };
    return {goods.NAME,
            goods.DESCRIPTION,
            length(goods.REAL_LENGTH),
            length(goods.REAL_WIDTH),
            length(goods.REAL_HEIGHT),
            FormatDouble(ConvertWeight(goods.WEIGHT_UNIT, goods.NET_WEIGHT, kGrams), 2)};
}

CGuid CGoodsGrid::RecordId(int index) const
{
    return m_records.GetList()[index].ID;
}

CGuid CGoodsGrid::EditRecord(int index)
{
    return EditListedRecord<CGoodsDlg>(DialogParent(), m_records, index, kModifyFailedId);
}

CGuid CGoodsGrid::NewRecord()
{
    return AddNewRecord<CGoodsDlg>(DialogParent(), m_records, kAddedId, kAddFailedId);
}

void CGoodsGrid::RemoveRecord(int index)
{
    // Nothing is deleted unless the user confirms; the question names the goods.
    if (!AskDeleteQuestion(kDeleteQuestionId, m_records.GetList()[index].NAME))
        return;
    DeleteListedRecord(m_records, index, m_records.GetList()[index].NAME, kDeletedId, kDeleteFailedId);
}
