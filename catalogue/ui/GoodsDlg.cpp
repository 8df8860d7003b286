/*
 * Builds and runs the dialog that edits one goods record. The top part holds the name,
 * description, colour, stack class with a spin button, the weights, price, pieces count and a
 * preview of the carton. Below it sits a tab control with a size page and a restrictions page,
 * both built on the first ShowModal with the same record. The preview is redrawn when the colour
 * changes, when a size changes and when a row of the restrictions grid is selected. On OK the
 * pending edits are committed, then the weights, other fields, size page and restrictions grid are
 * saved in that order, then the commit callback runs; the dialog ends with wxID_OK only if all of
 * these succeed.
 */
#include "catalogue/ui/GoodsDlg.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Element/BoxData.h"
#include "Element/GoodsRanges.h"
#include "Element/Helpers.h"
#include "catalogue/ui/DetailsDlgParts.h"
#include "catalogue/ui/GoodsRestrictPage.h"
#include "catalogue/ui/GoodsSizePage.h"
#include "catalogue/ui/RestrictGrid.h"
#include "controls/ColourPicker.h"
#include "controls/ControlEvents.h"
#include "controls/GridHelpers.h"
#include "controls/LeastSize.h"
#include "controls/NumberEdit.h"
#include "controls/NumberField.h"
#include "controls/OwnerWindow.h"
#include "controls/PageTabCtrl.h"
#include "controls/UnitCombo.h"
#include "presentation/ui/BoxPreviewWnd.h"

namespace
{
// The message SaveName shows for a blank name.
constexpr int kBlankNameId = 63036;  // "货物的名字不能为空"
constexpr int kSizeTitleId = 63031;  // "尺寸"
constexpr int kRestrictTitleId = 63030;  // "摆放限制"

using GoodsRange::kMaxPieces;
using GoodsRange::kMaxPrice;
using GoodsRange::kMaxStackClass;
using GoodsRange::kMaxWeight;
using GoodsRange::kMinPieces;
using GoodsRange::kMinStackClass;
using GoodsRange::kMinWeight;
}  // namespace

CGoodsDlg::CGoodsDlg(wxWindow* parent)
    : wxDialog(GetOwnerWindow(parent), kDialogId, wxString::FromUTF8("货物详细信息"))
{
    CreateControls();
    Bind(wxEVT_BUTTON, &CGoodsDlg::OnOk, this, kOkId);
    // Highlight, accept and cancel all go to OnColour, which writes the picker's current colour
    // into the record, so the preview follows each highlight as it happens.
    Bind(EVT_COLOUR_HIGHLIGHT, &CGoodsDlg::OnColour, this, kColourId);
    Bind(EVT_COLOUR_ACCEPT, &CGoodsDlg::OnColour, this, kColourId);
    Bind(EVT_COLOUR_CANCEL, &CGoodsDlg::OnColour, this, kColourId);
    // Bound without an id, so a size change from any source refreshes the preview.
    Bind(EVT_GOODS_SIZE_CHANGED, &CGoodsDlg::OnSizeChanged, this);
    Bind(wxEVT_GRID_SELECT_CELL, &CGoodsDlg::OnRuleSelected, this, kRestrictGridId);
}

void CGoodsDlg::CreateControls()
{
    // Every numeric field gets the same width, measured once in this dialog's font.
    const wxSize editSize = NumberEditSize(this);
    m_name = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, FromDIP(wxSize(180, -1)));
    m_description = new wxTextCtrl(this, kDescriptionId, wxString(), wxDefaultPosition, FromDIP(wxSize(180, -1)));
    m_colour = new CColourPicker(this, kColourId);
    m_stackClass = new wxTextCtrl(this, kStackClassId, wxString(), wxDefaultPosition, editSize);
    m_stackSpin = new wxSpinButton(this, kStackSpinId, wxDefaultPosition, wxDefaultSize,
                                   wxSP_VERTICAL);
    // The spin stays put in the middle; each step is taken from the edit.
    m_stackSpin->SetRange(-1000000, 1000000);
    m_stackSpin->SetValue(0);
    m_stackSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
        // Vetoing keeps the spin's own value at 0, and OnStackSpin adds the step to the edit's
        // text instead.
        event.Veto();
        OnStackSpin(1);
    });
    m_stackSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
        event.Veto();
        OnStackSpin(-1);
    });

    // Weights take 10 whole digits and 2 decimals, the price 9 and 4; all take a sign, which
    // the range checks refuse.
    auto* netWeight = new CNumberEdit(this, kNetWeightId, 10, 2, wxDefaultPosition, editSize);
    auto* grossWeight = new CNumberEdit(this, kGrossWeightId, 10, 2, wxDefaultPosition, editSize);
    auto* price = new CNumberEdit(this, kPriceId, 9, 4, wxDefaultPosition, editSize);
    m_netWeight = CShownNumber(*netWeight, Measure::weight);
    m_grossWeight = CShownNumber(*grossWeight, Measure::weight);
    m_price = CShownNumber(*price, Measure::plain);
    m_weightUnit = new CWeightUnitCombo(this, kWeightUnitId);
    m_pieces = new wxTextCtrl(this, kPiecesId, wxString(), wxDefaultPosition, editSize);

    // Two columns: each label and its field.
    auto* left = new wxFlexGridSizer(2, wxSize(8, 6));
    left->Add(Label(this, "名称"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_name, 0, wxEXPAND);
    left->Add(Label(this, "描述"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_description, 0, wxEXPAND);
    left->Add(Label(this, "颜色"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL);
    left->Add(Label(this, "堆码级别(1最低)"), 0, wxALIGN_CENTER_VERTICAL);
    auto* stackLine = new wxBoxSizer(wxHORIZONTAL);
    stackLine->Add(m_stackClass, 0, wxALIGN_CENTER_VERTICAL);
    stackLine->Add(m_stackSpin, 0, wxALIGN_CENTER_VERTICAL);
    left->Add(stackLine);

    // Three columns: label, field, then the weight unit beside the net weight, and a spacer in
    // every other row.
    auto* middle = new wxFlexGridSizer(3, wxSize(8, 6));
    middle->Add(Label(this, "净重"), 0, wxALIGN_CENTER_VERTICAL);
    middle->Add(netWeight, 0, wxALIGN_CENTER_VERTICAL);
    middle->Add(m_weightUnit, 0, wxALIGN_CENTER_VERTICAL);
    middle->Add(Label(this, "毛重"), 0, wxALIGN_CENTER_VERTICAL);
    middle->Add(grossWeight, 0, wxALIGN_CENTER_VERTICAL);
    middle->AddSpacer(0);
    middle->Add(Label(this, "整箱价格"), 0, wxALIGN_CENTER_VERTICAL);
    middle->Add(price, 0, wxALIGN_CENTER_VERTICAL);
    middle->AddSpacer(0);
    middle->Add(Label(this, "每箱小件物品数量"), 0, wxALIGN_CENTER_VERTICAL);
    middle->Add(m_pieces, 0, wxALIGN_CENTER_VERTICAL);
    middle->AddSpacer(0);

    // The preview fills the sunken frame.
    auto* frame = new wxPanel(this, kFrameId, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    m_preview = new CBoxPreviewWnd;
    // If the preview cannot be created it is deleted and set to null, the sunken frame stays
    // empty, and every later use checks m_preview first.
    if (m_preview->Create(frame, kPreviewId))
    {
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frameSizer->Add(m_preview, 1, wxEXPAND);
        frame->SetSizer(frameSizer);
    }
    else
    {
        delete m_preview;
        m_preview = nullptr;
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxRIGHT, 16);
    top->Add(middle, 0, wxRIGHT, 16);
    // The preview's frame takes the rest of the row's width.
    top->Add(frame, 1, wxEXPAND);

    m_tabs = new CPageTabCtrl(this, kTabId);
    m_tabs->TakeSwitchKeysFrom(*this, true);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, 10);
    column->Add(m_tabs, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(ButtonRow(this, kOkId), 0, wxALIGN_RIGHT | wxALL, 10);
    // The dialog is not fitted here; ShowModal sets the size hints once the pages exist.
    SetSizer(column);
    // Tab follows the columns as they read: the weight unit belongs to the net weight beside it.
    m_weightUnit->MoveAfterInTabOrder(netWeight);
    // The preview only shows the carton; Tab passes it by.
    if (m_preview)
        m_preview->DisableFocusFromKeyboard();
}

bool CGoodsDlg::CreatePages()
{
    // The record is set before Create, so the page is built with the record it will edit.
    m_sizePage = new CGoodsSizePage;
    m_sizePage->SetRecord(m_record);
    // If creation fails the page is deleted and pointer set to null, and ShowModal returns
    // wxID_CANCEL.
    if (!m_sizePage->Create(m_tabs))
    {
        delete m_sizePage;
        m_sizePage = nullptr;
        return false;
    }
    m_tabs->AddPage(wxString::FromUTF8(LoadResString(kSizeTitleId)), 0, m_sizePage);
    m_tabs->SelectPage(0);

    m_restrictPage = new CGoodsRestrictPage;
    m_restrictPage->SetRecord(m_record);
    if (!m_restrictPage->Create(m_tabs))
    {
        delete m_restrictPage;
        m_restrictPage = nullptr;
        return false;
    }
    m_tabs->AddPage(wxString::FromUTF8(LoadResString(kRestrictTitleId)), 1, m_restrictPage);
    m_tabs->SelectPage(1);
    // The size page is the one left selected.
    m_tabs->SelectPage(0);
    return true;
}

int CGoodsDlg::ShowModal()
{
    // Without a record the dialog never appears, and the caller gets wxID_CANCEL.
    if (!m_record)
        return wxID_CANCEL;
    // Pages, preview setup, LoadControls and sizing run only on the first successful ShowModal. A
    // later call shows the controls as they were left, without loading them again.
    if (!m_pagesCreated)
    {
        if (!CreatePages())
            return wxID_CANCEL;
        m_pagesCreated = true;
        if (m_preview)
        {
            m_preview->GetScene().SetGoods(m_record);
            // The preview starts at orientation 0 until a row of the restrictions grid is
            // selected.
            m_preview->GetScene().SetOrientation(0);
        }
        LoadControls();
        KeepTextLinesWhole(*this);
        GetSizer()->SetSizeHints(this);
        CentreOnParent();
    }
    // Building the pages left the focus on the size page's first control; the user starts with
    // the name.
    m_name->SetFocus();
    return wxDialog::ShowModal();
}

void CGoodsDlg::LoadControls()
{
    // The weight unit shown in the combo is the same one Show converts both weights into.
    const std::uint8_t weightUnit = ShownWeightUnit(m_record->WEIGHT_UNIT);
    m_weightUnit->SetUnit(weightUnit);
    m_colour->SetColour(m_record->COLOR);
    m_colour->SetTrackSelection(true);
    m_netWeight.Show(m_record->NET_WEIGHT, weightUnit);
    m_grossWeight.Show(m_record->GROSS_WEIGHT, weightUnit);
    m_name->ChangeValue(wxString::FromUTF8(m_record->NAME));
    m_description->ChangeValue(wxString::FromUTF8(m_record->DESCRIPTION));
    m_stackClass->ChangeValue(wxString::FromUTF8(FormatByte(m_record->STACK_CLASS)));
    m_price.Show(m_record->PRICE, 1);
    // The stored signed count is shown as an unsigned number.
    m_pieces->ChangeValue(wxString::FromUTF8(FormatUInt(static_cast<std::uint32_t>(m_record->PCS_COUNT))));
}

bool CGoodsDlg::SaveWeights()
{
    CBoxData& record = *m_record;
    // The unit and the colour are stored before any check and stay in the record even if a weight
    // fails.
    record.WEIGHT_UNIT = m_weightUnit->GetUnit();
    record.COLOR = m_colour->GetColour();
    // Net weight, then gross weight, each checked against kMinWeight to kMaxWeight in the chosen
    // unit and converted back to the stored unit.
    for (auto [shown, weight] : {std::pair{&m_netWeight, &record.NET_WEIGHT}, std::pair{&m_grossWeight, &record.GROSS_WEIGHT}})
    {
        const std::optional<double> number = shown->Read(record.WEIGHT_UNIT, kMinWeight, kMaxWeight);
        if (!number)
            return false;
        *weight = shown->ToStored(*number, record.WEIGHT_UNIT);
    }
    return true;
}

bool CGoodsDlg::SaveFields()
{
    CBoxData& record = *m_record;
    if (!SaveName(*m_name, record.NAME, kBlankNameId))
        return false;
    record.DESCRIPTION = m_description->GetValue().utf8_string();

    // An empty optional means the text was not a valid byte, and the save stops there.
    const std::optional<std::uint8_t> stackClass = ReadByteField(*m_stackClass);
    if (!stackClass)
        return false;
    // The class is stored before the range check, so the record keeps it even when CheckIntRange
    // fails.
    record.STACK_CLASS = *stackClass;
    if (!CheckIntRange(*m_stackClass, *stackClass, kMinStackClass, kMaxStackClass))
        return false;

    // The price is read with unit 1 and must lie between 0 and kMaxPrice.
    const std::optional<double> price = m_price.Read(1, 0, kMaxPrice);
    if (!price)
        return false;
    record.PRICE = m_price.ToStored(*price, 1);

    const std::optional<std::uint32_t> pieces = ReadUIntField(*m_pieces);
    if (!pieces)
        return false;
    record.PCS_COUNT = static_cast<std::int32_t>(*pieces);
    // The count is already stored when the range check decides the result.
    return CheckRealRange(*m_pieces, *pieces, kMinPieces, kMaxPieces);
}

bool CGoodsDlg::SaveAll()
{
    // Either page may be null if its creation failed.
    if (!m_record || !m_sizePage || !m_restrictPage)
        return false;
    // The saves run in order and stop at the first failure; anything saved before it stays in the
    // record.
    return SaveWeights() && SaveFields() && m_sizePage->SaveData() && m_restrictPage->GetGrid()->Save();
}

void CGoodsDlg::OnOk(wxCommandEvent&)
{
    // The edit being typed in when OK is pressed counts as left first: its recomputation runs,
    // so the record never keeps a real size without the load size that follows from it.
    if (m_restrictPage)
        CommitCellEdit(*m_restrictPage->GetGrid());
    // When the size page refuses its pending edits, nothing is saved and the dialog stays open.
    if (m_sizePage && !m_sizePage->CommitEdits())
        return;
    // The commit callback runs only after every save succeeded; if it returns false the dialog
    // stays open.
    if (SaveAll() && (!m_commit || m_commit()))
        EndModal(wxID_OK);
}

void CGoodsDlg::OnColour(wxCommandEvent& event)
{
    // Skip lets the picker's event continue to any other handlers.
    event.Skip();
    if (!m_record)
        return;
    // The record's colour changes at once, before OK, so the preview can draw it.
    m_record->COLOR = m_colour->GetColour();
    if (m_preview)
        m_preview->Refresh(false);
}

void CGoodsDlg::OnSizeChanged(wxCommandEvent&)
{
    if (m_preview)
        m_preview->Refresh(false);
}

void CGoodsDlg::OnRuleSelected(wxGridEvent& event)
{
    event.Skip();
    // The grid row minus its fixed rows gives the orientation: with one fixed row, row 3 gives
    // orientation 2. A header row gives -1, which the cast turns into 255 before
    // IsValidOrientation judges it.
    const int orientation = event.GetRow() - m_restrictPage->GetGrid()->GetFixedRowCount();
    if (!m_preview || !IsValidOrientation(static_cast<std::uint8_t>(orientation)))
        return;
    m_preview->GetScene().SetOrientation(static_cast<std::uint8_t>(orientation));
    m_preview->Refresh(false);
}

void CGoodsDlg::OnStackSpin(int step)
{
    // The current text plus the step, clamped to the stack class range: at kMaxStackClass an up
    // step keeps the value the same.
    const int value = std::clamp(TextToInt(m_stackClass->GetValue().utf8_string()) + step, kMinStackClass, kMaxStackClass);
    // ChangeValue sets the text without raising a text-changed event.
    m_stackClass->ChangeValue(wxString::FromUTF8(FormatInt(value)));
}
