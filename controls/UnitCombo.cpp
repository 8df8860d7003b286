/*
 * Implements the unit list shared by the length and weight combos, which differ only in first
 * string id, unit count and the event they queue. Codes are 1-based and entries 0-based; the code
 * is stored apart from the selection.
 */
#include "controls/UnitCombo.h"

#include "controls/ControlEvents.h"
#include "platform/StringTable.h"

namespace
{
// String ids of the first unit name; the others follow in code order.
constexpr int kFirstLengthUnitString = 63007;  // "毫米"
constexpr int kFirstWeightUnitString = 63003;  // "克"
constexpr int kLengthUnitCount = 6;
constexpr int kWeightUnitCount = 4;
}  // namespace

CUnitCombo::CUnitCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int firstStringId,
                       int unitCount, wxEventType changedEvent)
    : wxChoice(parent, id, pos, size),
      m_firstStringId(firstStringId),
      m_unitCount(unitCount),
      m_changedEvent(changedEvent)
{
    Fill();
    Bind(wxEVT_CHOICE, &CUnitCombo::OnChoice, this);
}

void CUnitCombo::Fill()
{
    Clear();
    for (int i = 0; i < m_unitCount; ++i)
        Append(wxString::FromUTF8(LoadResString(m_firstStringId + i)));
}

void CUnitCombo::SetUnit(std::uint8_t code)
{
    m_unit = code;
    // For example, code 4 selects entry 3; code 0 or a code beyond the count is stored but leaves
    // the selection.
    if (code >= 1 && code <= m_unitCount)
        SetSelection(code - 1);
}

void CUnitCombo::OnChoice(wxCommandEvent& event)
{
    // Skip lets wxEVT_CHOICE go on to the parent; the extra event is queued, so the parent handles
    // it later and reads the code already updated.
    event.Skip();
    const int selection = GetSelection();
    m_unit = static_cast<std::uint8_t>(selection == wxNOT_FOUND ? 0 : selection + 1);
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->QueueEvent(new wxCommandEvent(m_changedEvent, GetId()));
}

CLengthUnitCombo::CLengthUnitCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CUnitCombo(parent, id, pos, size, kFirstLengthUnitString, kLengthUnitCount, EVT_LENGTH_UNIT_CHANGED)
{
}

CWeightUnitCombo::CWeightUnitCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CUnitCombo(parent, id, pos, size, kFirstWeightUnitString, kWeightUnitCount, EVT_WEIGHT_UNIT_CHANGED)
{
}
