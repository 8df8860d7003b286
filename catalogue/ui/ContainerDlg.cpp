/*
 * Builds and runs the dialog that edits one container record in place. CreateControls lays out
 * four parts: the name, description and colour; a size frame with a length unit and two rows of
 * three edits, for the inner size and the corner zones; a weight frame with the tare, a hidden
 * capacity and the weight unit; and a cost frame. Each numeric edit is wrapped in a CShownNumber.
 * Show puts a stored value into the edit in the unit the combo shows, and Read with ToStored turn
 * the edit's text back into the stored value. ShowModal fills the controls from the record first.
 * OnOk saves them and then runs the optional commit callback, and the dialog ends with wxID_OK
 * only when both succeed.
 */
#include "catalogue/ui/ContainerDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Element/ContainerData.h"
#include "catalogue/ui/DetailsDlgParts.h"
#include "controls/ColourPicker.h"
#include "controls/LeastSize.h"
#include "controls/NumberEdit.h"
#include "controls/OwnerWindow.h"
#include "controls/UnitCombo.h"
#include "platform/MessageHook.h"

namespace
{
// Handed to SaveName, which shows this message when the trimmed name is empty.
constexpr int kBlankNameId = 63042;  // "集装箱的名字不能为空"
// Every edit here gets 8 whole digits and 2 decimals, the same room NumberEditSize measures.
constexpr int kWholeDigits = 8;
constexpr int kDecimals = 2;

// Lower and upper bounds handed to CShownNumber::Read together with the unit the user picked.
struct SizeRange
{
    double min;
    double max;
};
constexpr SizeRange kInnerRange{1, 100000};
// The corner range starts at 0, so a container may have corner zones of zero size, while each
// inner size must be at least 1.
constexpr SizeRange kCornerRange{0, 1000};
constexpr SizeRange kTareRange{1, 10000000};
}  // namespace

// The controls exist before any handler is bound.
CContainerDlg::CContainerDlg(wxWindow* parent)
    : wxDialog(GetOwnerWindow(parent), kDialogId, wxString::FromUTF8("集装箱详细信息"))
{
    CreateControls();
    // OK is bound by kOkId, not wxID_OK, so only OnOk can end the dialog with success. The cancel
    // button uses wxID_CANCEL, which wxDialog closes by itself, so any unit already written to the
    // record by the unit handlers stays there.
    Bind(wxEVT_BUTTON, &CContainerDlg::OnOk, this, kOkId);
    Bind(wxEVT_CHOICE, &CContainerDlg::OnLengthUnit, this, kLengthUnitId);
    Bind(wxEVT_CHOICE, &CContainerDlg::OnWeightUnit, this, kWeightUnitId);
}

void CContainerDlg::CreateControls()
{
    // The name and the description have a fixed width of 200 DIP.
    m_name = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, FromDIP(wxSize(200, -1)));
    m_description = new wxTextCtrl(this, kDescriptionId, wxString(), wxDefaultPosition, FromDIP(wxSize(200, -1)));
    m_colour = new CColourPicker(this, kColourId);
    // The hidden frame beside the description.
    auto* frame = new wxStaticText(this, kFrameId, wxString());
    // The frame stays hidden but still sits in the grid, taking the third cell of the description
    // row.
    frame->Hide();

    // Four columns: label, field, label, field. The first row holds the name and the colour; the
    // second holds the description, the hidden frame and a spacer.
    auto* top = new wxFlexGridSizer(4, wxSize(8, 6));
    // Only the column with the name and the description widens when the dialog grows.
    top->AddGrowableCol(1);
    top->Add(Label(this, "名称"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(m_name, 1, wxEXPAND);
    top->Add(Label(this, "颜色"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    top->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(Label(this, "描述"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(m_description, 1, wxEXPAND);
    top->Add(frame);
    top->AddSpacer(0);

    // Sizes: the unit, then the inner size and the corner zones, each as 长 宽 高.
    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("尺寸"));
    // Controls inside a static box sizer are created with its box as their parent.
    wxWindow* sizeParent = sizeBox->GetStaticBox();
    m_lengthUnit = new CLengthUnitCombo(sizeParent, kLengthUnitId);
    auto* unitLine = new wxBoxSizer(wxHORIZONTAL);
    unitLine->Add(Label(sizeParent, "尺寸单位"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    unitLine->Add(m_lengthUnit, 0, wxALIGN_CENTER_VERTICAL);
    sizeBox->Add(unitLine, 0, wxALL, 6);

    // The same order as m_sizes and as the record fields in LoadControls and SaveControls: inner
    // length, width, height, then the corner zone's length, width, height.
    const int sizeIds[6] = {kRealLengthId, kRealWidthId, kRealHeightId, kCornerLengthId, kCornerWidthId, kCornerHeightId};
    const char* groups[2] = {"内部尺寸", "角件尺寸"};
    for (int group = 0; group < 2; ++group)
    {
        auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, sizeParent, wxString::FromUTF8(groups[group]));
        wxWindow* groupParent = groupBox->GetStaticBox();
        // The row keeps clear of the frame drawn around it: a frame inside a frame gets less room
        // from GTK than the sizer gives, and its edge ran into the 高 edit.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        groupBox->Add(row, 0, wxALL, FromDIP(6));
        const char* names[3] = {"长", "宽", "高"};
        for (int i = 0; i < 3; ++i)
        {
            // For example, group 1 and i 2 give index 5, which is kCornerHeightId and the corner
            // height.
            const int index = group * 3 + i;
            // Inner sizes take no sign; the range checks refuse a negative corner size.
            auto* edit = new CNumberEdit(groupParent, sizeIds[index], group == 0 ? -kWholeDigits : kWholeDigits,
                                         kDecimals, wxDefaultPosition, NumberEditSize(groupParent));
            // The length measure lets Show and Read convert between the stored size and the chosen
            // length unit.
            m_sizes[index] = CShownNumber(*edit, Measure::length);
            row->Add(Label(groupParent, names[i]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
            row->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        }
        sizeBox->Add(groupBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    }

    // Weights: the tare and its unit; the capacity's edit is hidden.
    auto* weightBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString::FromUTF8("重量"));
    wxWindow* weightParent = weightBox->GetStaticBox();
    auto* tare = new CNumberEdit(weightParent, kTareId, kWholeDigits, kDecimals, wxDefaultPosition,
                                 NumberEditSize(weightParent));
    m_tare = CShownNumber(*tare, Measure::weight);
    auto* capacityLabel = Label(weightParent, "最大载重");
    // The capacity edit is still built and wrapped even though it is hidden, so LoadControls and
    // SaveControls carry the record's capacity through unchanged.
    auto* capacity = new CNumberEdit(weightParent, kCapacityId, kWholeDigits, kDecimals);
    capacityLabel->Hide();
    capacity->Hide();
    m_capacity = CShownNumber(*capacity, Measure::weight);
    m_weightUnit = new CWeightUnitCombo(weightParent, kWeightUnitId);
    // Like the size rows, each row keeps clear of its frame: GTK draws the frame's bottom line
    // through a row that fills it.
    auto* weightRow = new wxBoxSizer(wxHORIZONTAL);
    weightBox->Add(weightRow, 0, wxALL, FromDIP(6));
    weightRow->Add(Label(weightParent, "空柜自重"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    weightRow->Add(tare, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    // The hidden label and edit take no room in the row.
    weightRow->Add(capacityLabel);
    weightRow->Add(capacity);
    weightRow->Add(Label(weightParent, "重量单位"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    weightRow->Add(m_weightUnit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);

    // The cost frame has no title; its label sits inside the row.
    auto* costBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString());
    wxWindow* costParent = costBox->GetStaticBox();
    auto* cost = new CNumberEdit(costParent, kCostId, kWholeDigits, kDecimals, wxDefaultPosition, NumberEditSize(costParent));
    // The cost is a plain measure: LoadControls shows it and SaveControls reads it with unit 1.
    m_cost = CShownNumber(*cost, Measure::plain);
    auto* costRow = new wxBoxSizer(wxHORIZONTAL);
    costBox->Add(costRow, 0, wxALL, FromDIP(6));
    costRow->Add(Label(costParent, "运费"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    costRow->Add(cost, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, 10);
    column->Add(sizeBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(weightBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(costBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(ButtonRow(this, kOkId), 0, wxALIGN_RIGHT | wxALL, 10);
    // This runs before the sizer is set and fitted, so the fit uses the sizes it leaves.
    KeepTextLinesWhole(*this);
    // Fits the dialog to the sizer and fixes that size as the minimum.
    SetSizerAndFit(column);
    CentreOnParent();
    // Tab follows the rows as they read: the colour stands beside the name.
    m_colour->MoveAfterInTabOrder(m_name);
}

int CContainerDlg::ShowModal()
{
    // Without a record the dialog never appears, and the caller gets wxID_CANCEL.
    if (!LoadControls())
        return wxID_CANCEL;
    // The combos inside the group frames are measured once they hold their units.
    KeepTextLinesWhole(*this);
    // Recomputes the minimum size, because the loaded texts may be wider than the empty ones
    // measured at construction.
    GetSizer()->SetSizeHints(this);
    m_name->SetFocus();
    return wxDialog::ShowModal();
}

bool CContainerDlg::LoadControls()
{
    if (!m_record)
        return false;
    // The stored units pass through ShownLengthUnit and ShownWeightUnit, and the results drive
    // both the combos and every Show below, so the edits show their numbers in the units the
    // combos display.
    const std::uint8_t lengthUnit = ShownLengthUnit(m_record->DIM_UNIT);
    const std::uint8_t weightUnit = ShownWeightUnit(m_record->WEIGHT_UNIT);
    m_weightUnit->SetUnit(weightUnit);
    m_lengthUnit->SetUnit(lengthUnit);
    m_colour->SetColour(m_record->COLOR);
    m_colour->SetTrackSelection(true);
    const double sizes[6] = {m_record->REAL_L,   m_record->REAL_W,   m_record->REAL_H,
                             m_record->CONNER_L, m_record->CONNER_W, m_record->CONNER_H};
    // Index i matches m_sizes[i]: 0 to 2 are the inner sizes, 3 to 5 the corner sizes.
    for (int i = 0; i < 6; ++i)
        m_sizes[i].Show(sizes[i], lengthUnit);
    m_tare.Show(m_record->NET_WEIGHT, weightUnit);
    // The hidden capacity is loaded too, so that SaveControls reads the same value back.
    m_capacity.Show(m_record->WEIGHT_CAPACITY, weightUnit);
    m_name->ChangeValue(wxString::FromUTF8(m_record->NAME));
    m_description->ChangeValue(wxString::FromUTF8(m_record->DESCRIPTION));
    // The cost is shown with unit 1, the same unit SaveControls reads it in.
    m_cost.Show(m_record->COST, 1);
    return true;
}

bool CContainerDlg::SaveControls()
{
    if (!m_record)
        return false;
    CContainerData& record = *m_record;
    // The units and the colour are stored before any check, so they stay in the record even when a
    // later field fails.
    record.WEIGHT_UNIT = m_weightUnit->GetUnit();
    record.DIM_UNIT = m_lengthUnit->GetUnit();
    record.COLOR = m_colour->GetColour();

    double* sizes[6] = {&record.REAL_L, &record.REAL_W, &record.REAL_H, &record.CONNER_L, &record.CONNER_W, &record.CONNER_H};
    for (int i = 0; i < 6; ++i)
    {
        // For example, i 4 (the corner width) takes kCornerRange, 0 to 1000, and i 1 (the inner
        // width) takes kInnerRange, 1 to 100000.
        const SizeRange range = i < 3 ? kInnerRange : kCornerRange;
        // The edit is read in the unit just taken from the combo; an empty optional means the
        // check failed, and every size before this one is already stored.
        const std::optional<double> size = m_sizes[i].Read(record.DIM_UNIT, range.min, range.max);
        if (!size)
            return false;
        *sizes[i] = m_sizes[i].ToStored(*size, record.DIM_UNIT);
    }
    const std::optional<double> tare = m_tare.Read(record.WEIGHT_UNIT, kTareRange.min, kTareRange.max);
    if (!tare)
        return false;
    // ToStored converts the tare from the chosen weight unit back into the record's stored weight.
    record.NET_WEIGHT = m_tare.ToStored(*tare, record.WEIGHT_UNIT);
    // No range check: the user can neither see nor mend this number.
    const std::optional<double> capacity = m_capacity.Read(record.WEIGHT_UNIT);
    if (!capacity)
        return false;
    record.WEIGHT_CAPACITY = m_capacity.ToStored(*capacity, record.WEIGHT_UNIT);

    // The name is checked only after the sizes and the weights. A blank name leaves those stored
    // and puts the focus on the name field.
    if (!SaveName(*m_name, record.NAME, kBlankNameId))
        return false;
    // The description is not trimmed and may be empty.
    record.DESCRIPTION = m_description->GetValue().utf8_string();
    // The cost is read with unit 1 and no range bounds, and it is assigned without ToStored.
    const std::optional<double> cost = m_cost.Read(1);
    if (!cost)
        return false;
    record.COST = *cost;
    return true;
}

void CContainerDlg::OnOk(wxCommandEvent&)
{
    // The commit callback runs only after every field saved. If it returns false the dialog stays
    // open, while the record already holds the saved values.
    if (SaveControls() && (!m_commit || m_commit()))
        EndModal(wxID_OK);
}

void CContainerDlg::OnLengthUnit(wxCommandEvent& event)
{
    // Skip lets the event reach the combo's own handlers as well.
    event.Skip();
    // Without a record the unit choice is simply not stored.
    if (m_record)
        m_record->DIM_UNIT = m_lengthUnit->GetUnit();
}

void CContainerDlg::OnWeightUnit(wxCommandEvent& event)
{
    // Like OnLengthUnit, the event continues and the new weight unit goes into the record at once.
    event.Skip();
    if (m_record)
        m_record->WEIGHT_UNIT = m_weightUnit->GetUnit();
}
