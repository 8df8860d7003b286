#include "catalogue/ui/GoodsSizePage.h"

#include <algorithm>
#include <utility>

#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "Element/BoxData.h"
#include "Element/GoodsRanges.h"
#include "Element/Helpers.h"
#include "catalogue/ui/DetailsDlgParts.h"
#include "controls/ControlEvents.h"
#include "controls/NumberEdit.h"
#include "controls/UnitCombo.h"

wxDEFINE_EVENT(EVT_GOODS_SIZE_CHANGED, wxCommandEvent);

namespace
{
constexpr int kWholeDigits = 8;
constexpr int kDecimals = 2;
constexpr int kFirstUnitNameId = 63007;  // "毫米"; the other units follow in code order

using GoodsRange::kMaxSize;
using GoodsRange::kMaxSupport;
using GoodsRange::kMaxTolerance;
using GoodsRange::kMinSize;
using GoodsRange::kMinSupport;

struct SpinRange
{
    int min;
    int max;
};

constexpr SpinRange kSpinRanges[5] = {{1, 10000}, {-100, 100}, {-1000, 1000}, {1, 10000}, {-100, 100}};
// Unit labels per row beside the real size, the tolerance and the load size.
constexpr int kUnitLabelIds[3][3] = {{159, 1042, 1045}, {160, 1043, 1046}, {161, 1044, 1047}};
// A unit label stands close after its field's spin buttons and the next field well apart, so
// the label reads as the unit of its own field, not of the next.
constexpr int kUnitGap = 1;
constexpr int kFieldGap = 10;

// Room for "-10000.00", the widest size or tolerance the page takes, and the edit's frame: four
// edits and their spins on a line must leave the dialog narrower than an 800-pixel screen.
wxSize SizeEditSize(wxWindow* parent)
{
    const wxSize text = parent->GetTextExtent(wxString::FromUTF8("-10000.00"));
    return {text.x + parent->FromDIP(16), -1};
}

double& RealField(CBoxData& record, int dim)
{
    return dim == 0 ? record.REAL_LENGTH : dim == 1 ? record.REAL_WIDTH : record.REAL_HEIGHT;
}

double& LoadField(CBoxData& record, int dim)
{
    return dim == 0 ? record.LOAD_LENGTH : dim == 1 ? record.LOAD_WIDTH : record.LOAD_HEIGHT;
}

double& SupportField(CBoxData& record, int dim)
{
    return dim == 0 ? record.SUPPORT_PCT_LENGTH : dim == 1 ? record.SUPPORT_PCT_WIDTH : record.SUPPORT_PCT_HEIGHT;
}

// The deformation in percent of the real size; 0 for a real size of 0.
double PercentOf(double load, double real)
{
    return real == 0 ? 0 : (load - real) * 100 / real;
}
}  // namespace

bool CGoodsSizePage::Create(wxWindow* parent)
{
    if (!m_record || !CTabPageDlg::Create(parent, kTemplateId))
        return false;
    CreateControls();
    LoadControls();
    m_percentMode->SetValue(true);
    OnInputModeChanged();
    // The load sizes just shown give the tolerances and percentages.
    for (int dim = 0; dim < kDimCount; ++dim)
        RecomputeFromLoad(dim);
    return true;
}

void CGoodsSizePage::CreateControls()
{
    const wxSize editSize = SizeEditSize(this);
    const int editIds[kDimCount][5] = {{kRealIds[0], kPercentIds[0], kToleranceIds[0], kLoadIds[0], kSupportIds[0]},
                                       {kRealIds[1], kPercentIds[1], kToleranceIds[1], kLoadIds[1], kSupportIds[1]},
                                       {kRealIds[2], kPercentIds[2], kToleranceIds[2], kLoadIds[2], kSupportIds[2]}};
    // One field: its edit and the spin that steps it.
    auto addField = [&](int dim, int field) {
        // Only the percentage and the tolerance take a sign.
        const bool signed_ = field == 1 || field == 2;
        auto* edit = new CNumberEdit(this, editIds[dim][field], signed_ ? kWholeDigits : -kWholeDigits, kDecimals,
                                     wxDefaultPosition, editSize);
        auto* spin = new wxSpinButton(this, kSpinIds[dim][field], wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        m_spins[dim][field] = spin;
        // The spin keeps its own position in the middle; each step is taken from the edit.
        spin->SetRange(-1000000, 1000000);
        spin->SetValue(0);
        const Form form = static_cast<Form>(field);
        const Measure measures[5] = {Measure::length, Measure::plain, Measure::length, Measure::length,
                                     Measure::fraction};
        Field(dim, form) = CShownNumber(*edit, measures[field]);
        if (form != Form::support)
            edit->Bind(wxEVT_KILL_FOCUS, [this, dim, form](wxFocusEvent& event) { OnEditKillFocus(event, dim, form); });
        spin->Bind(wxEVT_SPIN_UP, [this, dim, form](wxSpinEvent& event) { OnSpin(event, dim, form, 1); });
        spin->Bind(wxEVT_SPIN_DOWN, [this, dim, form](wxSpinEvent& event) { OnSpin(event, dim, form, -1); });
        return std::pair<wxWindow*, wxWindow*>(edit, spin);
    };

    // No gap between the columns of the grid: a spin stands close to its edit, the gaps above
    // between the fields.
    auto* grid = new wxGridBagSizer(4, 0);
    m_percentMode = new wxRadioButton(this, kPercentModeId, wxString::FromUTF8("型变系数"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    m_toleranceMode = new wxRadioButton(this, kToleranceModeId, wxString::FromUTF8("型变公差"));
    m_loadMode = new wxRadioButton(this, kLoadModeId, wxString::FromUTF8("型变后尺寸"));
    grid->Add(Label(this, "原尺寸"), wxGBPosition(0, 1), wxGBSpan(1, 3), wxALIGN_BOTTOM);
    grid->Add(m_percentMode, wxGBPosition(0, 4), wxGBSpan(1, 2), wxALIGN_BOTTOM | wxLEFT, kFieldGap);
    grid->Add(m_toleranceMode, wxGBPosition(0, 6), wxGBSpan(1, 3), wxALIGN_BOTTOM | wxLEFT, kFieldGap);
    grid->Add(m_loadMode, wxGBPosition(0, 9), wxGBSpan(1, 3), wxALIGN_BOTTOM | wxLEFT, kFieldGap);

    const char* rowNames[kDimCount] = {"长", "宽", "高"};
    // Columns of the four sizes; a unit label follows the real size, the tolerance and the load size.
    const int editColumns[4] = {1, 4, 6, 9};
    for (int dim = 0; dim < kDimCount; ++dim)
    {
        const int row = dim + 1;
        grid->Add(Label(this, rowNames[dim]), wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        int label = 0;
        for (int field = 0; field < 4; ++field)
        {
            const auto [edit, spin] = addField(dim, field);
            const int column = editColumns[field];
            const int flags = wxALIGN_CENTER_VERTICAL | (field > 0 ? wxLEFT : 0);
            grid->Add(edit, wxGBPosition(row, column), wxDefaultSpan, flags, kFieldGap);
            grid->Add(spin, wxGBPosition(row, column + 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
            if (field == 0 || field == 2 || field == 3)
            {
                m_unitLabels[dim * 3 + label] = Label(this, "", kUnitLabelIds[dim][label]);
                grid->Add(m_unitLabels[dim * 3 + label], wxGBPosition(row, column + 2), wxDefaultSpan,
                          wxALIGN_CENTER_VERTICAL | wxLEFT, kUnitGap);
                ++label;
            }
        }
    }

    // The supports take a line of their own below the sizes: as a fifth column they made the
    // dialog wider than an 800-pixel screen.
    auto* supportLine = new wxBoxSizer(wxHORIZONTAL);
    supportLine->Add(Label(this, "最少的底部承托"), 0, wxALIGN_CENTER_VERTICAL);
    for (int dim = 0; dim < kDimCount; ++dim)
    {
        supportLine->Add(Label(this, rowNames[dim]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kFieldGap);
        const auto [edit, spin] = addField(dim, static_cast<int>(Form::support));
        supportLine->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        supportLine->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    }

    m_unit = new CLengthUnitCombo(this, kUnitId);
    auto* unitLine = new wxBoxSizer(wxHORIZONTAL);
    unitLine->Add(Label(this, "尺寸单位"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    unitLine->Add(m_unit, 0, wxALIGN_CENTER_VERTICAL);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 8);
    column->Add(supportLine, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    column->Add(unitLine, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(column);

    for (wxRadioButton* radio : {m_percentMode, m_toleranceMode, m_loadMode})
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
            event.Skip();
            OnInputModeChanged();
        });
    Bind(EVT_LENGTH_UNIT_CHANGED, &CGoodsSizePage::OnUnitChanged, this, kUnitId);
}

CShownNumber& CGoodsSizePage::Field(int dim, Form form)
{
    Row& row = m_rows[dim];
    switch (form)
    {
    case Form::real: return row.real;
    case Form::percent: return row.percent;
    case Form::tolerance: return row.tolerance;
    case Form::load: return row.load;
    case Form::support: break;
    }
    return row.support;
}

std::uint8_t CGoodsSizePage::GetUnit() const
{
    return m_unit->GetUnit();
}

void CGoodsSizePage::LoadControls()
{
    // A code that names no unit is shown, and saved, in mm.
    m_unit->SetUnit(ShownLengthUnit(m_record->DIMENSION_UNIT));
    ShowUnitNames();
    const std::uint8_t unit = GetUnit();
    for (int dim = 0; dim < kDimCount; ++dim)
        m_rows[dim].support.Show(SupportField(*m_record, dim), unit, 2);
    for (int dim = 0; dim < kDimCount; ++dim)
        m_rows[dim].load.Show(LoadField(*m_record, dim), unit);
    for (int dim = 0; dim < kDimCount; ++dim)
        m_rows[dim].real.Show(RealField(*m_record, dim), unit);
}

void CGoodsSizePage::ShowUnitNames()
{
    const wxString name = wxString::FromUTF8(LoadResString(kFirstUnitNameId + GetUnit() - 1));
    for (wxStaticText* label : m_unitLabels)
        label->SetLabel(name);
    Layout();
}

void CGoodsSizePage::OnInputModeChanged()
{
    // A field's spin goes with its edit: a live spin beside a greyed edit would be a Tab stop
    // that does nothing.
    const std::pair<Form, bool> chosen[] = {{Form::percent, m_percentMode->GetValue()},
                                            {Form::tolerance, m_toleranceMode->GetValue()},
                                            {Form::load, m_loadMode->GetValue()}};
    for (int dim = 0; dim < kDimCount; ++dim)
        for (const auto& [form, enabled] : chosen)
        {
            Field(dim, form).GetEdit().Enable(enabled);
            m_spins[dim][static_cast<int>(form)]->Enable(enabled);
        }
}

void CGoodsSizePage::Recompute(int dim, Form form)
{
    // An edit left as it was shown changes nothing; nor does one left as the dialog closes.
    if (m_recomputing || !IsShownOnScreen() || Field(dim, form).IsUnchanged(GetUnit()))
        return;
    m_recomputing = true;
    RecomputeFrom(dim, form);
    // Focus changes caused by a message box arrive late; they recompute nothing.
    CallAfter([this] { m_recomputing = false; });
}

bool CGoodsSizePage::CommitEdits()
{
    m_recomputing = true;
    bool committed = true;
    for (int dim = 0; dim < kDimCount && committed; ++dim)
    {
        for (Form form : {Form::real, Form::percent, Form::tolerance, Form::load})
        {
            if (committed && Field(dim, form).IsEditedSinceShown())
                committed = RecomputeFrom(dim, form);
        }
    }
    CallAfter([this] { m_recomputing = false; });
    return committed;
}

bool CGoodsSizePage::RecomputeFrom(int dim, Form form)
{
    switch (form)
    {
    case Form::real:
    {
        const std::optional<double> real = m_rows[dim].real.Read(GetUnit(), kMinSize, kMaxSize);
        if (!real)
            return false;
        RealField(*m_record, dim) = m_rows[dim].real.ToStored(*real, GetUnit());
        m_rows[dim].real.Show(RealField(*m_record, dim), GetUnit());
        bool followed;
        if (m_percentMode->GetValue())
            followed = RecomputeFromPercent(dim);
        else if (m_toleranceMode->GetValue())
            followed = RecomputeFromTolerance(dim);
        else
            followed = RecomputeFromLoad(dim);
        if (wxWindow* dialog = wxGetTopLevelParent(this))
            dialog->GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_GOODS_SIZE_CHANGED, GetId()));
        return followed;
    }
    case Form::percent: return RecomputeFromPercent(dim);
    case Form::tolerance: return RecomputeFromTolerance(dim);
    case Form::load: return RecomputeFromLoad(dim);
    case Form::support: break;
    }
    return true;
}

bool CGoodsSizePage::RecomputeFromPercent(int dim)
{
    Row& row = m_rows[dim];
    const std::optional<double> percent = row.percent.Read(1);
    if (!percent)
        return false;
    const double real = RealField(*m_record, dim);
    LoadField(*m_record, dim) = real + real * *percent / 100;
    row.percent.Show(*percent, 1);
    row.load.Show(LoadField(*m_record, dim), GetUnit());
    row.tolerance.Show(LoadField(*m_record, dim) - real, GetUnit());
    return true;
}

bool CGoodsSizePage::RecomputeFromTolerance(int dim)
{
    Row& row = m_rows[dim];
    const std::optional<double> tolerance = row.tolerance.Read(GetUnit(), -kMaxTolerance, kMaxTolerance);
    if (!tolerance)
        return false;
    LoadField(*m_record, dim) = RealField(*m_record, dim) + row.tolerance.ToStored(*tolerance, GetUnit());
    row.load.Show(LoadField(*m_record, dim), GetUnit());
    ShowDeformation(dim);
    return true;
}

bool CGoodsSizePage::RecomputeFromLoad(int dim)
{
    Row& row = m_rows[dim];
    const std::optional<double> load = row.load.Read(GetUnit(), kMinSize, kMaxSize);
    if (!load)
        return false;
    LoadField(*m_record, dim) = row.load.ToStored(*load, GetUnit());
    row.load.Show(LoadField(*m_record, dim), GetUnit());
    ShowDeformation(dim);
    return true;
}

void CGoodsSizePage::ShowDeformation(int dim)
{
    const double real = RealField(*m_record, dim);
    const double load = LoadField(*m_record, dim);
    m_rows[dim].tolerance.Show(load - real, GetUnit());
    m_rows[dim].percent.Show(PercentOf(load, real), 1);
}

void CGoodsSizePage::OnEditKillFocus(wxFocusEvent& event, int dim, Form form)
{
    event.Skip();
    // A message box inside a focus-out handler would re-enter GTK's focus handling.
    if (!m_recomputing)
        CallAfter([this, dim, form] { Recompute(dim, form); });
}

void CGoodsSizePage::OnSpin(wxSpinEvent& event, int dim, Form form, int step)
{
    // The spin's own position stays put; the step is taken from, and written to, the edit.
    event.Veto();
    const SpinRange range = kSpinRanges[static_cast<int>(form)];
    CNumberEdit& edit = Field(dim, form).GetEdit();
    if (!edit.IsEnabled())
        return;
    edit.SetText(FormatInt(std::clamp(TextToInt(edit.GetText()) + step, range.min, range.max)));
    // The spin may have taken the focus before the step: recompute with the new number.
    if (form != Form::support)
        CallAfter([this, dim, form] { Recompute(dim, form); });
}

void CGoodsSizePage::OnUnitChanged(wxCommandEvent&)
{
    // The numbers stay as typed and are read in the new unit from now on.
    m_record->DIMENSION_UNIT = GetUnit();
    ShowUnitNames();
}

bool CGoodsSizePage::SaveData()
{
    const std::uint8_t unit = GetUnit();
    for (int dim = 0; dim < kDimCount; ++dim)
    {
        const CShownNumber& support = m_rows[dim].support;
        const std::optional<double> percent = support.Read(unit, kMinSupport, kMaxSupport);
        if (!percent)
            return false;
        SupportField(*m_record, dim) = support.ToStored(*percent, unit);
    }
    for (int dim = 0; dim < kDimCount; ++dim)
    {
        const CShownNumber& load = m_rows[dim].load;
        const std::optional<double> size = load.Read(unit, kMinSize, kMaxSize);
        if (!size)
            return false;
        LoadField(*m_record, dim) = load.ToStored(*size, unit);
    }
    for (int dim = 0; dim < kDimCount; ++dim)
    {
        const CShownNumber& real = m_rows[dim].real;
        const std::optional<double> size = real.Read(unit, kMinSize, kMaxSize);
        if (!size)
            return false;
        RealField(*m_record, dim) = real.ToStored(*size, unit);
    }
    m_record->DIMENSION_UNIT = unit;
    return true;
}
