#pragma once

#include <cstdint>

#include <wx/choice.h>

// A drop-down list of units (Element/Units.h codes). It holds the unit code, lists the unit
// names in code order (entry = code - 1) and, after the user picks a unit, queues an event to
// its parent, which reads the new code from the combo box. The wxEVT_CHOICE event goes on to
// the parent as well.
class CUnitCombo : public wxChoice
{
public:
    // Stores the code; a code of the table also selects its entry, any other code leaves the
    // selection as it is.
    void SetUnit(std::uint8_t code);
    std::uint8_t GetUnit() const { return m_unit; }
    // Empties the list and adds the unit names in code order.
    void Fill();

protected:
    CUnitCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int firstStringId,
               int unitCount, wxEventType changedEvent);

private:
    void OnChoice(wxCommandEvent& event);

    int m_firstStringId;
    int m_unitCount;
    wxEventType m_changedEvent;
    std::uint8_t m_unit = 0;
};

// Lengths: mm, cm, dm, m, inch, foot (codes 1 to 6); picking one queues EVT_LENGTH_UNIT_CHANGED.
class CLengthUnitCombo : public CUnitCombo
{
public:
    CLengthUnitCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
};

// Weights: g, kg, t, pound (codes 1 to 4); picking one queues EVT_WEIGHT_UNIT_CHANGED.
class CWeightUnitCombo : public CUnitCombo
{
public:
    CWeightUnitCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
};
