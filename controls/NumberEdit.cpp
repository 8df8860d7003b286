/*
 * Ties the numeric edit to its number filter and converts, through that filter, between the
 * locale-formatted text shown and the plain canonical text exchanged with the owner.
 */
#include "controls/NumberEdit.h"

#include "Element/Helpers.h"

CNumberEdit::CNumberEdit(int wholeDigits, int decimalPlaces, const CNumberSeparators& separators)
    : m_filter(*this, wholeDigits, decimalPlaces, separators)
{
    // The filter is a member, so it lives exactly as long as the edit that is given its address.
    SetFilter(&m_filter);
}

CNumberEdit::CNumberEdit(wxWindow* parent, wxWindowID id, int wholeDigits, int decimalPlaces, const wxPoint& pos,
                         const wxSize& size, long style, const CNumberSeparators& separators)
    : CNumberEdit(wholeDigits, decimalPlaces, separators)
{
    // The filter is constructed and set by the delegated constructor before Create makes the
    // window.
    Create(parent, id, pos, size, style);
}

std::string CNumberEdit::GetText() const
{
    return m_filter.ToCanonical(GetValue());
}

void CNumberEdit::SetText(const std::string& text)
{
    SetValue(m_filter.FromCanonical(text));
}

void CNumberEdit::SetNumber(double value)
{
    const int decimals = m_filter.GetDecimalDigits();
    SetText(FormatPlainNumber(TextToReal(FormatDouble(value, decimals))));
}
