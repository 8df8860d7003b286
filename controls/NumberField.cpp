/*
 * Reads typed numbers out of edits and checks them against limits; each failure shows a message
 * and puts focus back on the edit for correction. Validating edits give their own GetText, plain
 * edits their UTF-8 value. The integer readers accept only integer text whose value fits the
 * target type.
 */
#include "controls/NumberField.h"

#include <cstdio>
#include <limits>
#include <string>

#include <wx/textctrl.h>

#include "Element/Helpers.h"
#include "controls/ValidEdit.h"
#include "platform/MessageHook.h"

namespace
{
constexpr int notAnIntegerId = 61712;
constexpr int notANumberId = 61713;
constexpr int intRangeId = 61714;
constexpr int realRangeId = 61715;
constexpr int notAByteId = 61718;
constexpr int notAnUnsignedId = 61719;

std::string FieldText(const wxTextCtrl& field)
{
    // A validating edit's GetText is used instead of the raw shown text.
    if (const auto* edit = dynamic_cast<const CValidEdit*>(&field))
        return edit->GetText();
    return field.GetValue().utf8_string();
}

void Fail(wxTextCtrl& field, int stringId)
{
    ShowMessage(stringId);
    field.SetFocus();
}

bool CheckRange(wxTextCtrl& field, double value, double min, double max, int stringId)
{
    if (value >= min && value <= max)
        return true;
    // The message gets the two limits as its arguments, in plain number form.
    ShowFormattedMessage(stringId, {FormatPlainNumber(min), FormatPlainNumber(max)});
    field.SetFocus();
    return false;
}

// An integer text whose value lies in [min, max]; the value as a double (exact in this range).
std::optional<double> ReadWhole(const wxTextCtrl& field, double min, double max)
{
    const std::string text = FieldText(field);
    if (!IsIntText(text))
        return std::nullopt;
    // The text may hold more digits than any integer type: compare its value as a real.
    const double value = TextToReal(text);
    // Example: "99999999999" passes IsIntText but is above 2147483647, so for an int it fails here
    // and never reaches TextToInt.
    if (value < min || value > max)
        return std::nullopt;
    return value;
}
}  // namespace

std::optional<int> ReadIntField(wxTextCtrl& field)
{
    // The text is parsed again with TextToInt only once its value is known to fit an int.
    if (ReadWhole(field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return TextToInt(FieldText(field));
    Fail(field, notAnIntegerId);
    return std::nullopt;
}

std::optional<std::uint8_t> ReadByteField(wxTextCtrl& field)
{
    // The cast is exact: the value is a whole number in 0..255.
    if (const std::optional<double> value = ReadWhole(field, 0, 255))
        return static_cast<std::uint8_t>(*value);
    Fail(field, notAByteId);
    return std::nullopt;
}

std::optional<std::uint32_t> ReadUIntField(wxTextCtrl& field)
{
    // Every uint32 value is exact in a double, so the upper bound 4294967295 is compared exactly.
    if (const std::optional<double> value = ReadWhole(field, 0, std::numeric_limits<std::uint32_t>::max()))
        return static_cast<std::uint32_t>(*value);
    Fail(field, notAnUnsignedId);
    return std::nullopt;
}

std::optional<double> ReadRealField(wxTextCtrl& field)
{
    const std::string text = FieldText(field);
    // No range is checked here; CheckRealRange does that separately.
    if (IsRealText(text))
        return TextToReal(text);
    Fail(field, notANumberId);
    return std::nullopt;
}

// Both range checks compare doubles and differ only in the message they show.
bool CheckIntRange(wxTextCtrl& field, double value, double min, double max)
{
    return CheckRange(field, value, min, max, intRangeId);
}

bool CheckRealRange(wxTextCtrl& field, double value, double min, double max)
{
    return CheckRange(field, value, min, max, realRangeId);
}
