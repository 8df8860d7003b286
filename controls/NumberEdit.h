#pragma once

#include <string>

#include "controls/NumberFilter.h"
#include "controls/ValidEdit.h"

// The numeric edit of the windows: a validating edit with a number rule. It shows the locale's
// separators but exchanges numbers with its owner as plain text with '.' and '-' (no prefix, no
// grouping), so "12.50" means twelve and a half whatever the locale.
class CNumberEdit : public CValidEdit
{
public:
    // A negative wholeDigits forbids the sign. Create the window with Create.
    explicit CNumberEdit(int wholeDigits = 9, int decimalPlaces = 4,
                         const CNumberSeparators& separators = CNumberSeparators::FromLocale());
    CNumberEdit(wxWindow* parent, wxWindowID id, int wholeDigits, int decimalPlaces,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const CNumberSeparators& separators = CNumberSeparators::FromLocale());

    CNumberFilter& GetNumberFilter() { return m_filter; }
    const CNumberFilter& GetNumberFilter() const { return m_filter; }

    // The rules the windows set; the rest is on the filter.
    void SetWholeDigits(int wholeDigits) { m_filter.SetWholeDigits(wholeDigits); }
    void SetDecimalDigits(int decimalPlaces) { m_filter.SetDecimalDigits(decimalPlaces); }
    void SetNegativeAllowed(bool allowed) { m_filter.SetNegativeAllowed(allowed); }

    // The number as '-', digits and '.'; "" for an empty edit.
    std::string GetText() const override;
    // Takes '-', digits and '.'; other characters are dropped and the limits applied.
    void SetText(const std::string& text) override;
    // Shows a number the program holds: rounded to the decimal places as the grids show it
    // (FormatDouble), not cut by the rule, then in its shortest form (500 shows "500").
    void SetNumber(double value);
    double GetDouble() const { return m_filter.GetDouble(); }

private:
    CNumberFilter m_filter;
};
