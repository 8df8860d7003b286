#pragma once

#include <cstdint>
#include <optional>

class wxTextCtrl;

// Numbers read from the fields of a dialog when its data is saved. A field's text is read as it
// is exchanged (a numeric edit gives '.' whatever the locale). On failure the matching message
// is shown, the focus goes back to the field and the result is empty (or false).

// An integer of the 32-bit range; else 61712.
std::optional<int> ReadIntField(wxTextCtrl& field);
// 0 to 255; else 61718.
std::optional<std::uint8_t> ReadByteField(wxTextCtrl& field);
// 0 to 4294967295; else 61719.
std::optional<std::uint32_t> ReadUIntField(wxTextCtrl& field);
// A finite decimal number; else 61713.
std::optional<double> ReadRealField(wxTextCtrl& field);

// Range checks of a value read, bounds shown with 15 significant digits: 61714 names a range of
// integers, 61715 a range of numbers.
bool CheckIntRange(wxTextCtrl& field, double value, double min, double max);
bool CheckRealRange(wxTextCtrl& field, double value, double min, double max);
