/*
 * Converts between a record's stored value (mm, g or a fraction) and the number an edit shows in
 * the record's unit. Show writes the number and remembers the stored value, the unit and the
 * edit's resulting text. While that text and unit are unchanged, Read and ToStored give back the
 * remembered value exactly instead of re-parsing the rounded text. Before the first Show nothing
 * counts as unchanged, so the text is always parsed.
 */
#include "catalogue/ui/ShownNumber.h"

#include "Element/Helpers.h"
#include "Element/Units.h"
#include "controls/NumberEdit.h"
#include "controls/NumberField.h"

double CShownNumber::FromStored(double stored, std::uint8_t unit) const
{
    switch (m_measure)
    {
    case Measure::length: return ConvertLength(unit, stored, 1);
    case Measure::weight: return ConvertWeight(unit, stored, 1);
    // A stored fraction of 0.05 shows as 5.
    case Measure::fraction: return stored * 100;
    case Measure::plain: break;
    }
    return stored;
}

void CShownNumber::Show(double stored, std::uint8_t unit, int decimals)
{
    const double shown = FromStored(stored, unit);
    if (decimals < 0)
        m_edit->SetNumber(shown);
    else
        m_edit->SetText(FormatDouble(shown, decimals));
    m_shown = true;
    m_stored = stored;
    m_unit = unit;
    // The text is read back from the edit rather than taken from the formatted string, so the
    // later comparisons see what the edit really holds after its own rounding.
    m_text = m_edit->GetText();
}

bool CShownNumber::IsUnchanged(std::uint8_t unit) const
{
    // Plain numbers and fractions have no unit to change.
    const bool sameUnit = unit == m_unit || m_measure == Measure::plain || m_measure == Measure::fraction;
    return m_shown && sameUnit && m_edit->GetText() == m_text;
}

bool CShownNumber::IsEditedSinceShown() const
{
    return m_shown && m_edit->GetText() != m_text;
}

std::optional<double> CShownNumber::Read(std::uint8_t unit) const
{
    if (IsUnchanged(unit))
        return FromStored(m_stored, unit);
    return ReadRealField(*m_edit);
}

std::optional<double> CShownNumber::Read(std::uint8_t unit, double min, double max) const
{
    const std::optional<double> number = Read(unit);
    if (!number || !CheckRealRange(*m_edit, *number, min, max))
        return std::nullopt;
    return number;
}

double CShownNumber::ToStored(double number, std::uint8_t unit) const
{
    // This ignores the number passed in, so a number taken from Read while unchanged is stored
    // back bit for bit.
    if (IsUnchanged(unit))
        return m_stored;
    switch (m_measure)
    {
    case Measure::length: return LengthToMM(unit, number);
    case Measure::weight: return WeightToGram(unit, number);
    // A typed 5 (percent) is stored as 0.05.
    case Measure::fraction: return number / 100;
    case Measure::plain: break;
    }
    return number;
}
