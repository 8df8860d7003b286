/*
 * Implements the input rule of a numeric edit. Each keystroke in OnChar, and each Delete in
 * OnKeyDown, is refused, turned into an overtype of one character, or passed to the default
 * handling. After the default handling, RecountSeparators reshapes the text when needed. Reshaping
 * runs the whole text through GetValidText, which trims digits beyond the limits and regroups
 * through GetGroupedText, then moves the selection by the change in group separators so it stays
 * among the same digits. ToCanonical and FromCanonical translate between the display characters
 * and the '-' / '.' form, and the setters and SetMask change the limits and then call RefreshText.
 */
#include "controls/NumberFilter.h"

#include <algorithm>
#include <cstdlib>

#include <wx/uilocale.h>

#include "Element/Helpers.h"
#include "controls/EditSelection.h"
#include "controls/ValidEdit.h"

namespace
{
// Only the ASCII digits '0' to '9' count as digits anywhere in the filter.
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}
}  // namespace

CNumberSeparators CNumberSeparators::FromLocale()
{
    const wxUILocale& locale = wxUILocale::GetCurrent();
    return FromLocaleTexts(locale.GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER),
                           locale.GetInfo(wxLOCALE_THOUSANDS_SEP, wxLOCALE_CAT_NUMBER));
}

CNumberSeparators CNumberSeparators::FromLocaleTexts(const wxString& decimal, const wxString& group)
{
    CNumberSeparators separators;
    if (!decimal.empty())
        separators.decimalSeparator = decimal[0];
    // An empty group text keeps the default ','; with a decimal ',' that collides and becomes '.'
    // below.
    if (!group.empty())
        separators.groupSeparator = group[0];
    // One character cannot be both: the rules would count the decimal separator as a group.
    if (separators.groupSeparator == separators.decimalSeparator)
        separators.groupSeparator = separators.decimalSeparator == ',' ? '.' : ',';
    return separators;
}

// A negative wholeDigits gives its magnitude and forbids the sign: -5 means five whole digits and
// no sign; negative decimal places become 0.
CNumberFilter::CNumberFilter(CValidEdit& edit, int wholeDigits, int decimalPlaces,
                             const CNumberSeparators& separators)
    : CEditFilter(edit),
      m_wholeDigits(std::abs(wholeDigits)),
      m_decimalPlaces(std::max(decimalPlaces, 0)),
      m_negativeAllowed(wholeDigits >= 0),
      m_separators(separators)
{
}

void CNumberFilter::SetWholeDigits(int wholeDigits)
{
    const int digits = std::abs(wholeDigits);
    const bool negativeAllowed = wholeDigits >= 0;
    // Each setter returns early when nothing changes, so RefreshText runs only on a real change of
    // the rule.
    if (digits == m_wholeDigits && negativeAllowed == m_negativeAllowed)
        return;
    m_wholeDigits = digits;
    m_negativeAllowed = negativeAllowed;
    RefreshText();
}

void CNumberFilter::SetDecimalDigits(int decimalPlaces)
{
    decimalPlaces = std::max(decimalPlaces, 0);
    if (decimalPlaces == m_decimalPlaces)
        return;
    m_decimalPlaces = decimalPlaces;
    RefreshText();
}

void CNumberFilter::SetNegativeAllowed(bool allowed)
{
    if (allowed == m_negativeAllowed)
        return;
    m_negativeAllowed = allowed;
    RefreshText();
}

void CNumberFilter::SetGroupSize(int digits)
{
    digits = std::max(digits, 0);
    if (digits == m_groupSize)
        return;
    m_groupSize = digits;
    RefreshText();
}

void CNumberFilter::SetPrefix(const wxString& prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    RefreshText();
}

void CNumberFilter::SetMask(const wxString& mask)
{
    // Every setting a mask describes is reset first, so a mask without '#' leaves zero digits, no
    // grouping and no prefix, and the sign is allowed again.
    m_wholeDigits = 0;
    m_decimalPlaces = 0;
    m_groupSize = 0;
    m_negativeAllowed = true;
    m_prefix.clear();

    const int length = static_cast<int>(mask.length());
    int decimalPosition = -1;
    int digits = 0;  // decimal places until a decimal separator is met, whole digits after
    // Scans from the right. For "$#,###.##": two '#' are decimal places, '.' at 6, three '#', ','
    // at 2 gives a group of 6-2-1 = 3, one more '#', and '$' starts the prefix, so 4 whole digits
    // and 2 decimals.
    for (int i = length - 1; i >= 0; --i)
    {
        const wxUniChar c = mask[i];
        if (c == '#')
        {
            if (decimalPosition < 0)
                ++m_decimalPlaces;
            else
                ++digits;
        }
        else if (decimalPosition < 0 && (c == '.' || c == m_separators.decimalSeparator))
        {
            // The rightmost '.' or current decimal separator is taken and replaces the separator;
            // with a ',' decimal separator the rightmost ',' is taken here, not as a group.
            decimalPosition = i;
            m_separators.decimalSeparator = c;
        }
        else if (c == ',' || c == m_separators.groupSeparator)
        {
            // Only the rightmost group separator sets the size, measured to the decimal point or
            // the end; the others are not checked.
            if (m_groupSize == 0)
                m_groupSize = (decimalPosition >= 0 ? decimalPosition : length) - i - 1;
            m_separators.groupSeparator = c;
        }
        else
        {
            // The first other character from the right ends the scan: it and all before it become
            // the prefix.
            m_prefix = mask.Left(i + 1);
            break;
        }
    }
    // Without a decimal separator every '#' was counted as a decimal place, so they move to the
    // whole part: "#,###" gives 4 whole digits.
    if (decimalPosition < 0)
    {
        m_wholeDigits = m_decimalPlaces;
        m_decimalPlaces = 0;
    }
    else
    {
        m_wholeDigits = digits;
    }
    RefreshText();
}

wxString CNumberFilter::GetMask() const
{
    // Builds a picture of zeros so GetGroupedText groups it and adds the prefix, then every '0'
    // becomes '#': 4 whole digits, 2 decimals, groups of 3 and "$" give "0000.00", "$0,000.00",
    // "$#,###.##".
    wxString picture(wxUniChar('0'), m_wholeDigits);
    if (m_decimalPlaces > 0)
        picture << m_separators.decimalSeparator << wxString(wxUniChar('0'), m_decimalPlaces);
    picture = GetGroupedText(picture);
    picture.Replace(wxString(wxUniChar('0')), wxString(wxUniChar('#')));
    return picture;
}

double CNumberFilter::GetDouble() const
{
    // The edit's text is put into canonical form before TextToReal reads it.
    return TextToReal(ToCanonical(GetEdit().GetValue()));
}

std::string CNumberFilter::ToCanonical(const wxString& text) const
{
    std::string canonical;
    // Prefix letters and group separators are already gone here: with ',' as decimal and '.' as
    // group separator, "1.234,5" gives "1234.5".
    for (wxUniChar c : GetBareNumberText(text))
    {
        if (c == m_separators.negativeSign)
            canonical += '-';
        else if (c == m_separators.decimalSeparator)
            canonical += '.';
        else
            canonical += static_cast<char>(c.GetValue());
    }
    return canonical;
}

wxString CNumberFilter::FromCanonical(const std::string& text) const
{
    wxString display;
    // Any character other than '-', '.' and a digit is dropped, for example an exponent or a
    // space.
    for (char c : text)
    {
        if (c == '-')
            display << m_separators.negativeSign;
        else if (c == '.')
            display << m_separators.decimalSeparator;
        else if (IsDigit(c))
            display << wxUniChar(c);
    }
    return display;
}

wxString CNumberFilter::GetBareNumberText(const wxString& text) const
{
    wxString bare;
    for (wxUniChar c : text)
        if (IsDigit(c) || c == m_separators.negativeSign || c == m_separators.decimalSeparator)
            bare << c;
    return bare;
}

wxString CNumberFilter::GetGroupedText(const wxString& text) const
{
    const wxString numeric = GetBareNumberText(text);
    const int decimalAt = numeric.Find(m_separators.decimalSeparator);
    wxString whole = decimalAt >= 0 ? numeric.Left(decimalAt) : numeric;
    if (m_groupSize > 0)
    {
        const int signLength = StartsWithSign(whole) ? 1 : 0;
        // Each separator goes in after index i, leaving the part left of it, which the next i
        // indexes, unchanged, and the loop stops before the sign: "-1234567" with groups of 3 gets
        // one after index 4, then after index 1, giving "-1,234,567".
        for (int i = static_cast<int>(whole.length()) - m_groupSize - 1; i >= signLength; i -= m_groupSize)
            whole = whole.Left(i + 1) + m_separators.groupSeparator + whole.Mid(i + 1);
    }
    // An empty number shows nothing, not even the prefix; a lone sign or decimal separator still
    // gets it.
    if (whole.empty() && decimalAt < 0)
        return wxString();
    wxString result = m_prefix + whole;
    if (decimalAt >= 0)
        result << numeric.Mid(decimalAt);
    return result;
}

int CNumberFilter::CountGroupSeparators(const wxString& text) const
{
    return static_cast<int>(std::count(text.begin(), text.end(), m_separators.groupSeparator));
}

void CNumberFilter::RecountSeparators(int previousSeparatorCount)
{
    CValidEdit& edit = GetEdit();
    CEditSelection selection(edit);
    const wxString valid = GetValidText();
    // With no valid text and the caret inside the prefix, only the prefix characters before the
    // caret stay, so a backspace into the prefix is not undone.
    if (valid.empty() && selection.GetStart() <= PrefixLength())
        edit.SetRawText(m_prefix.Left(selection.GetStart()));
    else
        edit.SetRawText(valid);
    const int separatorCount = CountGroupSeparators(valid);
    // The caret moves by the change in group separators, only when past the prefix: typing '5'
    // after "123" with groups of 3 gives "1,235" and moves the caret one further, behind the '5'.
    if (separatorCount != previousSeparatorCount && PrefixLength() < selection.GetStart())
        selection.Offset(separatorCount - previousSeparatorCount);
    selection.Apply();
}

wxString CNumberFilter::GetValidText(const wxString& text) const
{
    const int prefixLength = PrefixLength();
    wxString result;
    int count = 0;
    int signLength = 0;
    int decimalPosition = -1;
    // Keeps digits, one sign and one decimal separator and drops all else; count is the length of
    // result. With 3 whole digits and 2 decimals, "12345.678" keeps "123", skips 4 and 5, keeps
    // '.' at 3 and "67", and stops at '8'.
    for (int i = 0; i < static_cast<int>(text.length()); ++i)
    {
        const wxUniChar c = text[i];
        // The sign counts only at the raw index where the prefix ends, and only when negatives are
        // allowed.
        if (i == prefixLength && c == m_separators.negativeSign && m_negativeAllowed)
        {
            result << c;
            ++count;
            signLength = 1;
        }
        else if (IsDigit(c))
        {
            if (decimalPosition < 0 && count == m_wholeDigits + signLength)
                continue;  // the whole part is full; decimals may still follow
            if (decimalPosition >= 0 && count > decimalPosition + m_decimalPlaces)
                break;
            result << c;
            ++count;
        }
        else if (c == m_separators.decimalSeparator && decimalPosition < 0)
        {
            // With no decimal places the separator ends the number, so all after it is dropped.
            if (m_decimalPlaces == 0)
                break;
            result << c;
            decimalPosition = count;
            ++count;
        }
    }
    return GetGroupedText(result);
}

bool CNumberFilter::StartsWithSign(const wxString& text) const
{
    return !text.empty() && text[0] == m_separators.negativeSign;
}

void CNumberFilter::ReplaceAt(long position, wxUniChar c)
{
    CValidEdit& edit = GetEdit();
    const long last = edit.GetLastPosition();
    // A position at or past the end is clamped, so the replacement becomes an append.
    position = std::min(position, last);
    edit.Replace(position, std::min(position + 1, last), wxString(c));
    edit.ShowPosition(edit.GetInsertionPoint());
}

void CNumberFilter::OnChar(wxUniChar c)
{
    CValidEdit& edit = GetEdit();
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    const wxString text = edit.GetValue();
    const wxString bare = GetBareNumberText(text);
    const int textDecimalAt = text.Find(m_separators.decimalSeparator);
    const int bareDecimalAt = bare.Find(m_separators.decimalSeparator);
    const long prefixLength = PrefixLength();
    const int separatorCount = CountGroupSeparators(text);
    const bool backspace = c == WXK_BACK;
    bool adjust = false;

    if (start < prefixLength && !backspace)
    {
        // The caret is in the prefix: typing it over keeps it; a number character restores the
        // whole prefix and goes after it.
        if (m_prefix[start] == c)
        {
            if (IsValidChar(c))
            {
                if (start < static_cast<long>(text.length()))
                    ReplaceAt(start, c);
                else
                    DefaultChar(c);
            }
        }
        else if ((IsDigit(c) || c == m_separators.negativeSign || c == m_separators.decimalSeparator) &&
                 IsValidChar(c))
        {
            edit.Replace(start, std::min(prefixLength, edit.GetLastPosition()), m_prefix.Mid(start));
            DefaultChar(c);
        }
        return;
    }

    // A sign typed where the sign belongs overtypes an existing one or, when there is none, falls
    // through to be inserted; with negatives forbidden the sign is ignored like any other
    // character.
    if (c == m_separators.negativeSign && m_negativeAllowed)
    {
        if (start == prefixLength)
        {
            if (StartsWithSign(bare))
            {
                if (IsValidChar(c))
                    ReplaceAt(start, c);
                return;
            }
        }
        else
        {
            if (!IsValidChar(c))
                return;
            // Inside the number the sign toggles and the selection moves with the digits.
            if (StartsWithSign(bare))
            {
                edit.Remove(prefixLength, prefixLength + 1);
                edit.SetSelection(start - 1, end - 1);
            }
            else
            {
                edit.Replace(prefixLength, prefixLength, wxString(c));
                edit.SetSelection(start + 1, end + 1);
            }
            return;
        }
    }
    else if (c == m_separators.decimalSeparator && m_decimalPlaces > 0)
    {
        // A second decimal separator is never inserted: the caret jumps past the existing one.
        // With no decimal places the separator is ignored further down.
        if (textDecimalAt >= 0)
        {
            if (IsValidChar(c))
                edit.SetSelection(textDecimalAt + 1, textDecimalAt + 1);
            return;
        }
    }
    else if (IsDigit(c))
    {
        if (start != end)
        {
            // A digit typed over a selection replaces it, as in any edit; the limits then apply.
            adjust = true;
        }
        else if (textDecimalAt < 0 || start <= textDecimalAt)
        {
            const int signLength = StartsWithSign(bare) ? 1 : 0;
            // The caret right after the last possible whole digit, counting sign, group separators
            // and prefix: with 4 whole digits and groups of 3, "1,234.5" refuses a digit at 5.
            if (start == m_wholeDigits + signLength + separatorCount + prefixLength)
                return;  // a digit beyond the last whole digit
            const wxString wholePart = bareDecimalAt >= 0 ? bare.Left(bareDecimalAt) : bare;
            if (static_cast<int>(wholePart.length()) == m_wholeDigits + signLength)
            {
                // The whole part is full: the digit overtypes the next one, stepping over a group
                // separator and over the sign (a digit before the sign would push one too many).
                if (!IsValidChar(c))
                    return;
                long at = start;
                if (signLength == 1 && at == prefixLength)
                    ++at;
                // For example "1,234", full, with the caret at 1 skips the ',' and the typed digit
                // replaces the '2'.
                if (at < static_cast<long>(text.length()) && text[at] == m_separators.groupSeparator)
                    ++at;
                ReplaceAt(at, c);
                return;
            }
            adjust = true;
        }
        else
        {
            // Decimals are counted in the bare text after its separator: with 2 places, "1.25" is
            // full, so a digit overtypes at 2 or 3 and is ignored at 4.
            const int decimalsTyped = static_cast<int>(bare.length()) - bareDecimalAt - 1;
            if (decimalsTyped >= m_decimalPlaces)
            {
                // The decimals are full: overtype inside them, ignore the digit after them.
                if (start <= textDecimalAt + m_decimalPlaces && IsValidChar(c))
                    ReplaceAt(start, c);
                return;
            }
        }
    }
    else if (!backspace)
    {
        return;  // any other printable character
    }
    else
    {
        // A backspace may remove a digit or a separator, so the text is always reshaped.
        adjust = true;
    }

    // IsValidChar may still refuse the character before the default insertion.
    if (!IsValidChar(c))
        return;
    DefaultChar(c);
    // Reshaping follows a replaced selection, a backspace, an insertion in the whole part, or a
    // move of the decimal separator in the bare text (one typed, or a sign put before it); a
    // decimal digit added while there is room leaves the groups alone.
    if (adjust || GetBareNumberText(edit.GetValue()).Find(m_separators.decimalSeparator) != bareDecimalAt)
        RecountSeparators(separatorCount);
}

bool CNumberFilter::OnKeyDown(int keyCode)
{
    // Delete always returns true, also when the prefix blocks it; any other key returns false.
    if (keyCode != WXK_DELETE)
        return false;
    CValidEdit& edit = GetEdit();
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    const long length = edit.GetLastPosition();
    const long prefixLength = PrefixLength();
    // Inside the number, or when the text is no longer than the prefix, the delete runs and is
    // reshaped; a selection reaching the end leaves the caret collapsed at its start.
    if (start >= prefixLength || prefixLength >= length)
    {
        const int separatorCount = CountGroupSeparators(edit.GetValue());
        DefaultDelete();
        RecountSeparators(separatorCount);
        if (end == length)
            edit.SetSelection(start, start);
    }
    else if (end == length)
    {
        DefaultDelete();
    }
    return true;
}
