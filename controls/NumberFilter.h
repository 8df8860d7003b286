#pragma once

#include <string>

#include <wx/string.h>

#include "controls/EditFilter.h"

// The characters a number is shown with: the user's locale, or given (tests, fixed formats).
struct CNumberSeparators
{
    wxUniChar negativeSign = '-';
    wxUniChar decimalSeparator = '.';
    wxUniChar groupSeparator = ',';

    // The locale's decimal point and thousands separator (first character of each); the
    // defaults above where the locale has none.
    static CNumberSeparators FromLocale();
    // The same from the locale's texts. A group separator that is missing or equal to the
    // decimal separator becomes the other of '.' and ','.
    static CNumberSeparators FromLocaleTexts(const wxString& decimal, const wxString& group);
};

// The input rule of a numeric edit: a decimal number with at most so many whole digits and
// decimal places, an optional leading negative sign and, when set, a prefix and grouped
// thousands. Digits beyond the limits are dropped, never rounded.
class CNumberFilter : public CEditFilter
{
public:
    // A negative wholeDigits forbids the sign.
    CNumberFilter(CValidEdit& edit, int wholeDigits, int decimalPlaces,
                  const CNumberSeparators& separators = CNumberSeparators::FromLocale());

    void SetWholeDigits(int wholeDigits);
    int GetWholeDigits() const { return m_wholeDigits; }
    void SetDecimalDigits(int decimalPlaces);
    int GetDecimalDigits() const { return m_decimalPlaces; }
    void SetNegativeAllowed(bool allowed);
    bool GetNegativeAllowed() const { return m_negativeAllowed; }
    // Digits in a group of the whole part; 0 shows no grouping.
    void SetGroupSize(int digits);
    int GetGroupSize() const { return m_groupSize; }
    void SetPrefix(const wxString& prefix);
    const wxString& GetPrefix() const { return m_prefix; }
    // A picture such as "$#,###.##": '#' a digit, '.' the decimal and ',' the group separator;
    // what stands before the first of these is the prefix.
    void SetMask(const wxString& mask);
    wxString GetMask() const;
    const CNumberSeparators& GetSeparators() const { return m_separators; }

    // The number in the edit.
    double GetDouble() const;
    // Display text to the form owners exchange: '-' and '.', no prefix, no grouping.
    std::string ToCanonical(const wxString& text) const;
    // Exchanged text to display characters (the edit then puts it into its valid form).
    wxString FromCanonical(const std::string& text) const;

    // The text without anything but digits, the negative sign and the decimal separator.
    wxString GetBareNumberText(const wxString& text) const;
    // The display form: prefix, grouped whole part, decimals.
    wxString GetGroupedText(const wxString& text) const;
    int CountGroupSeparators(const wxString& text) const;
    // Shows the valid text keeping the caret where it was among the digits.
    void RecountSeparators(int previousSeparatorCount);

    wxString GetValidText(const wxString& text) const override;
    using CEditFilter::GetValidText;
    void OnChar(wxUniChar c) override;
    bool OnKeyDown(int keyCode) override;

private:
    int PrefixLength() const { return static_cast<int>(m_prefix.length()); }
    bool StartsWithSign(const wxString& text) const;
    // Replaces the character at position with c (or appends it at the end).
    void ReplaceAt(long position, wxUniChar c);

    int m_wholeDigits = 0;
    int m_decimalPlaces = 0;
    bool m_negativeAllowed = true;
    CNumberSeparators m_separators;
    int m_groupSize = 0;
    wxString m_prefix;
};
