#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Element/GoodsRanges.h"
#include "Element/Helpers.h"

class CNumberEdit;

// Records keep lengths in mm and weights in g; the details dialogs show them in the record's
// units, in numeric edits that cut a number to their decimal places. An edit whose text and
// unit have not changed since the number was shown gives back the exact number it was shown
// for, so confirming a dialog unchanged changes nothing ("19.68" in for 500 mm stays 500 mm).

// What a number is measured in.
// fraction: stored as a fraction, shown as percent.
enum class Measure { plain, length, weight, fraction };

// One numeric edit and the number it was last shown for.
class CShownNumber
{
public:
    CShownNumber() = default;
    CShownNumber(CNumberEdit& edit, Measure measure) : m_edit(&edit), m_measure(measure) {}

    CNumberEdit& GetEdit() const { return *m_edit; }

    // Writes a stored value into the edit in the unit and remembers it: with decimals -1 as
    // "%.15g" in plain decimals rounded to the edit's places, else with that many decimals.
    void Show(double stored, std::uint8_t unit, int decimals = -1);
    // Whether the edit still shows what Show wrote, in the same unit.
    bool IsUnchanged(std::uint8_t unit) const;
    // Whether the text differs from what Show wrote: the user typed into the edit since.
    bool IsEditedSinceShown() const;

    // The number in the unit: the exact one while unchanged, else the edit's text (61713 and the
    // focus back on the edit when the text is no number).
    std::optional<double> Read(std::uint8_t unit) const;
    // Read, then a range check on the number in the unit (61715).
    std::optional<double> Read(std::uint8_t unit, double min, double max) const;
    // The value to store for a number read in the unit: the exact one while unchanged.
    double ToStored(double number, std::uint8_t unit) const;

private:
    double FromStored(double stored, std::uint8_t unit) const;

    CNumberEdit* m_edit = nullptr;
    Measure m_measure = Measure::plain;
    bool m_shown = false;
    double m_stored = 0;
    std::uint8_t m_unit = 0;
    std::string m_text;
};
