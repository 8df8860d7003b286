#pragma once

#include <cstdint>

#include <wx/event.h>

// Events the controls send their parents. Each is a wxCommandEvent whose id is the control's id.
//
// The colour button sends these at once (ProcessEvent on its parent), the extra long holding
// the colour: red in the low byte, then green, then blue, or CLR_DEFAULT (controls/ColourPalette.h).
wxDECLARE_EVENT(EVT_COLOUR_HIGHLIGHT, wxCommandEvent);  // +2001: the palette highlights a colour
wxDECLARE_EVENT(EVT_COLOUR_DROPDOWN, wxCommandEvent);   // +2002: the palette has opened
wxDECLARE_EVENT(EVT_COLOUR_CLOSEUP, wxCommandEvent);    // +2003: the palette has closed
wxDECLARE_EVENT(EVT_COLOUR_ACCEPT, wxCommandEvent);     // +2004: a colour was accepted
wxDECLARE_EVENT(EVT_COLOUR_CANCEL, wxCommandEvent);     // +2005: cancelled; the initial colour

// The unit combo boxes queue these after the user picks a unit; the parent reads the new code
// from the combo box.
wxDECLARE_EVENT(EVT_LENGTH_UNIT_CHANGED, wxCommandEvent);  // +3201
wxDECLARE_EVENT(EVT_WEIGHT_UNIT_CHANGED, wxCommandEvent);  // +3202

// The colour an event of the colour button carries.
inline std::uint32_t GetEventColour(const wxCommandEvent& event)
{
    return static_cast<std::uint32_t>(event.GetExtraLong());
}
