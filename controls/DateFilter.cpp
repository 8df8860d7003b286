/*
 * Edit filter for a fixed-width date: two two-digit fields and a four-digit year, with m_separator
 * at positions 2 and 5, and the day or the month first according to kDayFirst, which starts from
 * the locale's short date format. A typed digit is kept only when CanComplete shows it can still
 * lead to a value within its field's range. That range narrows only in the boundary year and month
 * of m_minimum and m_maximum. AfterDigit and FixDayAndMonth then lower later digits and clamp the
 * day and month. Up and Down step the field under the caret, a paste that yields invalid text is
 * undone, and focus loss beeps, repairs or keeps the focus as the flags ask.
 */
#include "controls/DateFilter.h"

#include <algorithm>

#include <wx/uilocale.h>

#include "controls/MaskFilter.h"
#include "controls/UiResources.h"
#include "controls/ValidEdit.h"
#include "platform/MessageHook.h"

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The leading number of text from a position, at most count digits; 0 when there is none.
int NumberAt(const wxString& text, size_t position, size_t count)
{
    // Reading stops at the first non-digit: "07/15/2024" from 3 with count 2 gives 15, and "1/"
    // from 0 gives 1.
    int value = 0;
    for (size_t i = position; i < text.length() && i < position + count && IsDigit(text[i]); ++i)
        value = value * 10 + static_cast<int>(text[i].GetValue() - '0');
    return value;
}

// v held to [low, high]; high wins when the two cross.
int Hold(int value, int low, int high)
{
    // Example: Hold(13, 1, 12) is 12, and Hold(5, 8, 6) is 6.
    return std::min(std::max(value, low), high);
}

int PowerOfTen(int exponent)
{
    // A zero or negative exponent gives 1.
    int value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}
}  // namespace

CDay CDay::FromDateTime(const wxDateTime& date)
{
    if (!date.IsValid())
        return CDay{};
    // wxDateTime months count from zero, hence the +1.
    return CDay{date.GetYear(), static_cast<int>(date.GetMonth()) + 1, static_cast<int>(date.GetDay())};
}

wxDateTime CDay::ToDateTime() const
{
    // Impossible days give an invalid date: 2/29/2023 fails because MonthLength(2023, 2) is 28.
    if (month < 1 || month > 12 || day < 1 || day > CDateFilter::MonthLength(year, month))
        return wxInvalidDateTime;
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year);
}

CDateFilter::CDateFilter(CValidEdit& edit) : CEditFilter(edit)
{
    // The separator and the order of day and month from the locale's short date format.
    const wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
    bool separatorFound = false;
    bool orderFound = false;
    for (size_t i = 0; i < format.length(); ++i)
    {
        const wxUniChar c = format[i];
        // The first d, e or m code decides the order, and year codes are skipped: "%d.%m.%Y" gives
        // day first and '.' as the separator. With no separator character found, m_separator keeps
        // the value it had.
        if (c == '%' && i + 1 < format.length())
        {
            const wxUniChar field = format[++i];
            if (!orderFound && (field == 'd' || field == 'e' || field == 'm'))
            {
                orderFound = true;
                if (field != 'm')
                    m_flags |= kDayFirst;
            }
        }
        else if (!separatorFound && !IsDigit(c) && !wxIsalpha(c) && c != ' ')
        {
            m_separator = c;
            separatorFound = true;
        }
    }
}

bool CDateFilter::IsLeapYear(int year)
{
    // Example: 1900 is not a leap year, but 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CDateFilter::MonthLength(int year, int month)
{
    switch (month)
    {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

int CDateFilter::MonthLow(int year) const
{
    // The bounds narrow only in the boundary year or month: with a minimum of 3/15/2020,
    // MonthLow(2020) is 3 and DayLow(2020, 3) is 15, and elsewhere both are 1.
    return year == m_minimum.year ? m_minimum.month : 1;
}

int CDateFilter::MonthHigh(int year) const
{
    return year == m_maximum.year ? m_maximum.month : 12;
}

int CDateFilter::DayLow(int year, int month) const
{
    return year == m_minimum.year && month == m_minimum.month ? m_minimum.day : 1;
}

int CDateFilter::DayHigh(int year, int month) const
{
    return year == m_maximum.year && month == m_maximum.month ? m_maximum.day : MonthLength(year, month);
}

CDay CDateFilter::Parse(const wxString& text) const
{
    CDay day;
    day.month = NumberAt(text, MonthAt(), 2);
    day.day = NumberAt(text, DayAt(), 2);
    const size_t separator = text.rfind(m_separator);
    // The year follows the last separator, or starts at kYearAt when there is none; absent digits
    // leave a field at 0.
    day.year = NumberAt(text, separator == wxString::npos ? kYearAt : separator + 1, 4);
    return day;
}

wxString CDateFilter::Format(const CDay& day) const
{
    const int first = IsDayFirst() ? day.day : day.month;
    const int second = IsDayFirst() ? day.month : day.day;
    // %4d pads a year below 1000 with spaces, not zeros.
    return wxString::Format(wxS("%02d%c%02d%c%4d"), first, m_separator, second, m_separator, day.year);
}

bool CDateFilter::IsValidText(const wxString& text) const
{
    // The shape is checked first, then the calendar, then the range.
    if (text.length() != kLength || text[2] != m_separator || text[5] != m_separator)
        return false;
    for (size_t i = 0; i < text.length(); ++i)
        if (i != 2 && i != 5 && !IsDigit(text[i]))
            return false;
    const CDay day = Parse(text);
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > MonthLength(day.year, day.month))
        return false;
    return m_minimum <= day && day <= m_maximum;
}

wxString CDateFilter::GetValidText(const wxString& text) const
{
    // Empty text passes unchanged. Otherwise year, month and day are held in that order, so each
    // bound uses fields already held. Example with the month first and a range from 1/1/2000 to
    // 12/31/2030: "13/40/1999" becomes "12/31/2000".
    if (text.empty() || IsValidText(text))
        return text;
    CDay day = Parse(text);
    // Text with no readable digits starts from today.
    if (day.year == 0 && day.month == 0 && day.day == 0)
        day = CDay::FromDateTime(wxDateTime::Today());
    day.year = Hold(day.year, m_minimum.year, m_maximum.year);
    day.month = Hold(day.month, MonthLow(day.year), MonthHigh(day.year));
    day.day = Hold(day.day, DayLow(day.year, day.month), DayHigh(day.year, day.month));
    if (day < m_minimum || m_maximum < day)
        day.month = MonthLow(day.year);
    if (day < m_minimum || m_maximum < day)
        day.day = DayHigh(day.year, day.month);
    return Format(day);
}

bool CDateFilter::CanComplete(int prefix, int index, int width, int digit, int low, int high)
{
    // True when some value of the field that starts with prefix and then digit at index lies in
    // [low, high]. With width 2 and a range of 1..12, a first 1 spans 10..19 (true), a first 2
    // spans 20..29 (false), and 3 after a 1 gives 13 (false).
    const int scale = PowerOfTen(width - index - 1);
    const int lowest = (prefix * 10 + digit) * scale;
    const int highest = lowest + scale - 1;
    return highest >= low && lowest <= high;
}

int CDateFilter::FieldAt(long position, int& index) const
{
    // Field 0 is the month and field 1 the day, wherever they stand; separator positions and
    // positions past the end give -1.
    if (position >= kYearAt && position < kLength)
    {
        index = static_cast<int>(position - kYearAt);
        return 2;
    }
    for (int field : {0, 1})
    {
        const int start = FieldStart(field);
        if (position == start || position == start + 1)
        {
            index = static_cast<int>(position - start);
            return field;
        }
    }
    return -1;
}

int CDateFilter::FieldStart(int field) const
{
    return field == 0 ? MonthAt() : field == 1 ? DayAt() : kYearAt;
}

void CDateFilter::FieldRange(int field, const CDay& day, int& low, int& high) const
{
    if (field == 0)
    {
        low = MonthLow(day.year);
        high = MonthHigh(day.year);
    }
    else if (field == 1)
    {
        low = DayLow(day.year, day.month);
        high = DayHigh(day.year, day.month);
    }
    else
    {
        low = m_minimum.year;
        high = m_maximum.year;
    }
}

int CDateFilter::DigitAt(const wxString& text, long position)
{
    // Out-of-range or non-digit positions count as 0.
    if (position < 0 || position >= static_cast<long>(text.length()) || !IsDigit(text[position]))
        return 0;
    return static_cast<int>(text[position].GetValue() - '0');
}

void CDateFilter::WriteAt(long position, const wxString& digits)
{
    CValidEdit& edit = GetEdit();
    const long last = edit.GetLastPosition();
    position = std::min(position, last);
    // Overwrites in place, as many characters as digits holds, clipped to the end, so the length
    // stays the same unless the write starts at the end.
    edit.Replace(position, std::min(position + static_cast<long>(digits.length()), last), digits);
}

void CDateFilter::OnChar(wxUniChar c)
{
    CValidEdit& edit = GetEdit();
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    const wxString text = edit.GetValue();
    if (c == WXK_BACK)
    {
        // Backspace goes to default handling only when StepBackInside returns false.
        if (!StepBackInside(edit))
            DefaultChar(c);
        return;
    }
    // Characters past the end, and characters IsValidChar rejects, are dropped.
    if (start >= kLength || !IsValidChar(c))
        return;
    if (start == 2 || start == 5)
    {
        // A digit that can start the next field writes the separator and lands after it.
        int index = 0;
        const int next = FieldAt(start + 1, index);
        int low = 0;
        int high = 0;
        FieldRange(next, Parse(text), low, high);
        const bool startsNext = IsDigit(c) && CanComplete(0, 0, FieldWidth(next), c.GetValue() - '0', low, high);
        if (c != m_separator && !startsNext)
            return;
        WriteAt(start, wxString(m_separator));
        edit.SetInsertionPoint(start + 1);
        if (startsNext)
            OnChar(c);
        return;
    }
    int index = 0;
    const int field = FieldAt(start, index);
    if (field < 0 || !IsDigit(c))
        return;
    int low = 0;
    int high = 0;
    FieldRange(field, Parse(text), low, high);
    // The field's digits before the caret, e.g. 1 when the caret is on the second month digit of
    // "1_".
    int prefix = 0;
    for (int i = 0; i < index; ++i)
        prefix = prefix * 10 + DigitAt(text, FieldStart(field) + i);
    // A digit that cannot start any value in range is dropped silently, e.g. a first month digit
    // of 2.
    if (!CanComplete(prefix, index, FieldWidth(field), c.GetValue() - '0', low, high))
        return;
    WriteAt(start, wxString(c));
    AfterDigit(field, index);
    edit.SetInsertionPoint(start + 1);
}

// Example: the month "09" typed over with 1 in front gives "19"; 9 cannot follow 1 within 1..12,
// so it is lowered to 0, which gives "10". The search stops at 9 even when no digit fits.
void CDateFilter::AfterDigit(int field, int index)
{
    const wxString text = GetEdit().GetValue();
    const long length = static_cast<long>(text.length());
    const int fieldStart = FieldStart(field);
    int low = 0;
    int high = 0;
    FieldRange(field, Parse(text), low, high);
    // Later digits of the field that can no longer be part of a value in range become the
    // lowest that can.
    int prefix = 0;
    for (int i = 0; i < FieldWidth(field); ++i)
    {
        const long position = fieldStart + i;
        if (position >= length || !IsDigit(text[position]))
            break;
        int digit = DigitAt(text, position);
        if (i > index && !CanComplete(prefix, i, FieldWidth(field), digit, low, high))
        {
            for (digit = 0; digit < 9 && !CanComplete(prefix, i, FieldWidth(field), digit, low, high); ++digit)
            {
            }
            WriteAt(position, wxString(wxUniChar('0' + digit)));
        }
        prefix = prefix * 10 + digit;
    }
    // A change to the day cannot break the month, but a new month or year can leave the day past
    // the month's end.
    if (field != 1)
        FixDayAndMonth();
}

// Works only on full-length text. Example: February 2024 with day 31 becomes 29; a month outside
// the year's bounds falls to the lowest one allowed, and the day is clamped again.
void CDateFilter::FixDayAndMonth()
{
    const wxString text = GetEdit().GetValue();
    if (text.length() < kLength)
        return;
    CDay day = Parse(text);
    const CDay before = day;
    day.day = std::min(day.day, DayHigh(day.year, day.month));
    if (day.month < MonthLow(day.year) || day.month > MonthHigh(day.year))
    {
        day.month = MonthLow(day.year);
        day.day = std::min(day.day, DayHigh(day.year, day.month));
    }
    if (day.month != before.month)
        WriteAt(MonthAt(), wxString::Format(wxS("%02d"), day.month));
    if (day.day != before.day)
        WriteAt(DayAt(), wxString::Format(wxS("%02d"), day.day));
}

void CDateFilter::StepField(int delta)
{
    CValidEdit& edit = GetEdit();
    const wxString text = edit.GetValue();
    if (text.length() < kLength)
        return;
    const long caret = edit.GetInsertionPoint();
    CDay day = Parse(text);
    if (caret >= kYearAt)
    {
        day.year = Hold(day.year + delta, m_minimum.year, m_maximum.year);
        WriteAt(kYearAt, wxString::Format(wxS("%4d"), day.year));
        FixDayAndMonth();
    }
    else if ((caret < 3) == (MonthAt() == 0))
    {
        day.month = Hold(day.month + delta, MonthLow(day.year), MonthHigh(day.year));
        // The trailing separator is written too, so the write covers the field and its separator.
        WriteAt(MonthAt(), wxString::Format(wxS("%02d%c"), day.month, m_separator));
        FixDayAndMonth();
    }
    else
    {
        day.day = Hold(day.day + delta, DayLow(day.year, day.month), DayHigh(day.year, day.month));
        WriteAt(DayAt(), wxString::Format(wxS("%02d%c"), day.day, m_separator));
    }
    // The writes moved the caret, so it is put back.
    edit.SetInsertionPoint(caret);
}

bool CDateFilter::OnKeyDown(int keyCode)
{
    switch (keyCode)
    {
    case WXK_UP: StepField(1); return true;
    case WXK_DOWN: StepField(-1); return true;
    case WXK_DELETE: return DeleteAtEndOnly(GetEdit());
    default: return false;
    }
}

void CDateFilter::OnPaste(const wxString& text)
{
    CValidEdit& edit = GetEdit();
    const wxString before = edit.GetValue();
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    // Applied first so the result can be judged as a whole, then undone, and the selection
    // restored, when it is invalid.
    edit.Replace(start, end, text);
    if (IsValidText(edit.GetValue()))
        return;
    Beep();
    edit.SetRawText(before);
    edit.SetSelection(start, end);
}

void CDateFilter::SetDate(int year, int month, int day)
{
    GetEdit().SetValue(Format(CDay{year, month, day}));
}

void CDateFilter::SetDate(const wxDateTime& date)
{
    const CDay day = CDay::FromDateTime(date);
    SetDate(day.year, day.month, day.day);
}

void CDateFilter::SetToday()
{
    SetDate(wxDateTime::Today());
}

wxDateTime CDateFilter::GetDate() const
{
    return Parse(GetEdit().GetValue()).ToDateTime();
}

bool CDateFilter::IsValid() const
{
    return IsValidText(GetEdit().GetValue());
}

bool CDateFilter::CheckValidity(bool show)
{
    // A disabled edit always counts as valid.
    if (!GetEdit().IsEnabled())
        return true;
    if (IsValid())
        return true;
    if (show)
    {
        ShowRangeMessage();
        GetEdit().SetFocus();
    }
    return false;
}

void CDateFilter::SetRange(const CDay& minimum, const CDay& maximum)
{
    if (minimum == m_minimum && maximum == m_maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    RefreshText();
}

void CDateFilter::SetRange(const wxDateTime& minimum, const wxDateTime& maximum)
{
    SetRange(CDay::FromDateTime(minimum), CDay::FromDateTime(maximum));
}

void CDateFilter::GetRange(CDay& minimum, CDay& maximum) const
{
    minimum = m_minimum;
    maximum = m_maximum;
}

void CDateFilter::GetRange(wxDateTime& minimum, wxDateTime& maximum) const
{
    minimum = m_minimum.ToDateTime();
    maximum = m_maximum.ToDateTime();
}

void CDateFilter::SetSeparator(wxUniChar separator)
{
    if (separator == m_separator)
        return;
    m_separator = separator;
    RefreshText();
}

void CDateFilter::SetDayFirst(bool dayFirst)
{
    if (dayFirst == IsDayFirst())
        return;
    const std::uint32_t flag = kDayFirst;
    ChangeFlags(dayFirst ? flag : 0u, dayFirst ? 0u : flag);
}

void CDateFilter::ChangeFlags(std::uint32_t add, std::uint32_t remove)
{
    // Removal comes before addition, so a flag in both masks ends set.
    const std::uint32_t flags = (m_flags & ~remove) | add;
    if (flags == m_flags)
        return;
    m_flags = flags;
    RefreshText();
}

void CDateFilter::ShowRangeMessage() const
{
    // The message always shows month/day/year with slashes and a zero-padded year, whatever the
    // separator or the order.
    auto format = [](const CDay& day) { return wxString::Format(wxS("%02d/%02d/%04d"), day.month, day.day, day.year); };
    const wxString text =
        wxString::Format(wxS("Please specify a date between %s and %s."), format(m_minimum), format(m_maximum));
    ShowMessage(text.utf8_string(), MessageButtons::ok, MessageIcon::warning);
}

void CDateFilter::CheckOnFocusLoss()
{
    if (m_flags & kNoFocusCheck)
        return;
    CValidEdit& edit = GetEdit();
    const bool empty = edit.GetValue().empty();
    if (!empty && IsValid())
        return;
    // Each of the empty and invalid cases has its own set of flags.
    const std::uint32_t beep = empty ? kBeepEmpty : kBeepInvalid;
    const std::uint32_t repair = empty ? kFillEmpty : kCorrectInvalid;
    const std::uint32_t keepFocus = empty ? kKeepFocusEmpty : kKeepFocusInvalid;
    const std::uint32_t message = empty ? kMessageEmpty : kMessageInvalid;
    if (m_flags & beep)
        Beep();
    if (m_flags & repair)
        edit.SetValue(empty ? wxString(wxS(" ")) : GetValidText());
    // The message is shown only when the focus is also kept.
    if ((m_flags & message) && (m_flags & keepFocus))
        ShowRangeMessage();
    if (m_flags & keepFocus)
        edit.SetFocus();
}
