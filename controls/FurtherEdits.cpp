/*
 * Builds each specialised edit by constructing its filter over the edit and installing it with
 * SetFilter. The money edit reads the C locale's monetary settings, and the date edit checks its
 * date after the focus has left. The multi-mask edit owns four filters and switches among them
 * whenever its picture changes.
 */
#include "controls/FurtherEdits.h"

#include <climits>
#include <clocale>
#include <cstdlib>

namespace
{
// The characters a multi-mask edit never takes in its free-text form.
const char kRejectedInFreeText[] = "%'*\"+?><:\\";

// The first character of a locale text, or the fallback when there is none.
wxUniChar FirstOr(const char* text, wxUniChar fallback)
{
    // A null locale text counts as empty, so the fallback is used.
    const wxString converted = text ? wxString::FromUTF8(text) : wxString();
    return converted.empty() ? fallback : converted[0];
}

CNumberSeparators MoneySeparators()
{
    const std::lconv* conventions = std::localeconv();
    const CNumberSeparators defaults;
    const wxUniChar decimal = FirstOr(conventions->mon_decimal_point, defaults.decimalSeparator);
    const wxUniChar group = FirstOr(conventions->mon_thousands_sep, defaults.groupSeparator);
    return CNumberSeparators::FromLocaleTexts(wxString(decimal), wxString(group));
}
}  // namespace

CAlnumEdit::CAlnumEdit(int characterLimit, const wxString& rejected) : m_filter(*this, characterLimit, rejected)
{
    SetFilter(&m_filter);
}

CMaskEdit::CMaskEdit(const wxString& mask) : m_filter(*this, mask)
{
    SetFilter(&m_filter);
}

CIntegerEdit::CIntegerEdit(int wholeDigits, const CNumberSeparators& separators)
    : m_filter(*this, wholeDigits, 0, separators)
{
    SetFilter(&m_filter);
}

int CIntegerEdit::GetInt() const
{
    const std::string text = GetValue().utf8_string();
    // strtoll skips leading blanks and reads an optional sign. A text with no number gives 0, and
    // values beyond 32 bits are held to the int limits, so "3000000000" gives INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

CMoneyEdit::CMoneyEdit() : m_filter(*this, 9, 4, MoneySeparators())
{
    SetFilter(&m_filter);
    m_filter.SetGroupSize(3);
    m_filter.SetDecimalDigits(2);
    // These are the defaults. Each locale setting below replaces one only when the locale gives
    // it.
    m_filter.SetPrefix(wxS("$"));
    // The locale's currency where it gives one.
    const std::lconv* conventions = std::localeconv();
    const wxString symbol = wxString::FromUTF8(conventions->currency_symbol ? conventions->currency_symbol : "");
    if (!symbol.empty())
        m_filter.SetPrefix(symbol.Left(10));
    const char* grouping = conventions->mon_grouping;
    // A first grouping entry of CHAR_MAX, or of 0 or less, gives no group size, so the default of
    // 3 stays.
    if (grouping && grouping[0] > 0 && grouping[0] != CHAR_MAX)
        m_filter.SetGroupSize(grouping[0]);
    // frac_digits is CHAR_MAX when the locale gives no value.
    if (conventions->frac_digits != CHAR_MAX)
        m_filter.SetDecimalDigits(conventions->frac_digits);
}

CDateEdit::CDateEdit() : m_filter(*this)
{
    SetFilter(&m_filter);
}

bool CDateEdit::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CValidEdit::Create(parent, id, pos, size, style))
        return false;
    Bind(wxEVT_KILL_FOCUS, &CDateEdit::OnKillFocus, this);
    return true;
}

void CDateEdit::OnKillFocus(wxFocusEvent& event)
{
    // Skip lets the control handle the focus loss as well.
    event.Skip();
    // After the focus has moved: the check may give it back or show a message.
    CallAfter([this] { m_filter.CheckOnFocusLoss(); });
}

CMultiMaskEdit::CMultiMaskEdit()
    : m_alnum(*this, 0, wxString::FromUTF8(kRejectedInFreeText)),
      m_number(*this, 9, 4),
      m_mask(*this, wxString()),
      m_date(*this)
{
    SetFilter(&m_alnum);
}

void CMultiMaskEdit::Use(CEditFilter& filter)
{
    SetFilter(&filter);
}

void CMultiMaskEdit::SetMask(const wxString& picture)
{
    // The mask filter keeps the picture whichever rule follows; no rule reads the text meanwhile.
    SetFilter(nullptr);
    m_mask.SetMask(picture);
    // A picture with no '#' is free text, limited to the picture's length.
    const size_t firstDigit = picture.find('#');
    if (firstDigit == wxString::npos)
    {
        Use(m_alnum);
        m_alnum.SetCharacterLimit(static_cast<int>(picture.length()));
        RefreshText();
        return;
    }
    if (picture == wxS("##/##/####"))
    {
        Use(m_date);
        RefreshText();
        return;
    }
    const CNumberSeparators& separators = m_number.GetSeparators();
    // A picture is fixed when it ends in something other than '#', or when any character after its
    // first '#' is not a '#' or one of the number's separators. With ',' and '.' as separators,
    // "###,###.##" stays a number, while the ')' in "(###) ###" makes that picture fixed.
    bool fixedPicture = picture.Last() != '#';
    for (size_t i = firstDigit + 1; i < picture.length() && !fixedPicture; ++i)
    {
        const wxUniChar c = picture[i];
        fixedPicture = c != '#' && c != separators.decimalSeparator && c != separators.groupSeparator;
    }
    if (fixedPicture)
    {
        Use(m_mask);
        RefreshText();
        return;
    }
    Use(m_number);
    m_number.SetMask(picture);
}
