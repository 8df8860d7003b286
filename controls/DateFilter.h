#pragma once

#include <cstdint>

#include <wx/datetime.h>

#include "controls/EditFilter.h"

// A calendar day.
struct CDay
{
    int year = 0;
    int month = 0;
    int day = 0;

    auto operator<=>(const CDay&) const = default;
    static CDay FromDateTime(const wxDateTime& date);
    wxDateTime ToDateTime() const;  // midnight, local time
};

// The input rule of a date edit: "mm/dd/yyyy" (or day first), the separator and order from the
// user's locale, the date held to a range. Typed digits are accepted only where they can still
// give a date in range; Up and Down step the field under the caret.
class CDateFilter : public CEditFilter
{
public:
    // What the edit does when it loses the focus, and other choices.
    enum Flags : std::uint32_t
    {
        kBeepInvalid = 0x1,
        kBeepEmpty = 0x2,
        kCorrectInvalid = 0x4,
        kFillEmpty = 0x8,
        kKeepFocusInvalid = 0x10,
        kKeepFocusEmpty = 0x20,
        kMessageInvalid = 0x40,  // with kKeepFocusInvalid
        kMessageEmpty = 0x80,    // with kKeepFocusEmpty
        kNoFocusCheck = 0x800,
        kDayFirst = 0x1000,
    };

    explicit CDateFilter(CValidEdit& edit);

    void SetDate(int year, int month, int day);
    void SetDate(const wxDateTime& date);
    void SetToday();
    // The date shown, at midnight; invalid when the text is not a date.
    wxDateTime GetDate() const;
    // The text is a date within the range.
    bool IsValid() const;
    // True when the edit is disabled; else IsValid. When invalid and show is set, the range
    // message and the focus back to the edit.
    bool CheckValidity(bool show);
    void SetRange(const CDay& minimum, const CDay& maximum);
    void SetRange(const wxDateTime& minimum, const wxDateTime& maximum);
    void GetRange(CDay& minimum, CDay& maximum) const;
    void GetRange(wxDateTime& minimum, wxDateTime& maximum) const;
    void SetSeparator(wxUniChar separator);
    wxUniChar GetSeparator() const { return m_separator; }
    void SetDayFirst(bool dayFirst);
    bool IsDayFirst() const { return (m_flags & kDayFirst) != 0; }
    void ChangeFlags(std::uint32_t add, std::uint32_t remove);
    std::uint32_t GetFlags() const { return m_flags; }

    // The warning with the range, each end as mm/dd/yyyy.
    void ShowRangeMessage() const;
    // The edit lost the focus: the checks the flags ask for.
    void CheckOnFocusLoss();

    wxString GetValidText(const wxString& text) const override;
    using CEditFilter::GetValidText;
    void OnChar(wxUniChar c) override;
    bool OnKeyDown(int keyCode) override;
    void OnPaste(const wxString& text) override;

    static bool IsLeapYear(int year);
    static int MonthLength(int year, int month);

private:
    // Character positions of the fields in the text.
    int MonthAt() const { return IsDayFirst() ? 3 : 0; }
    int DayAt() const { return IsDayFirst() ? 0 : 3; }
    static constexpr int kYearAt = 6;
    static constexpr int kLength = 10;

    // The fields read from a text (0 where there is no number).
    CDay Parse(const wxString& text) const;
    wxString Format(const CDay& day) const;
    bool IsValidText(const wxString& text) const;
    // The allowed values of each field, given the fields before it.
    int MonthLow(int year) const;
    int MonthHigh(int year) const;
    int DayLow(int year, int month) const;
    int DayHigh(int year, int month) const;
    // Whether digit can stand at place index of a field of width digits whose leading digits
    // are prefix, with the field's value still able to lie in [low, high].
    static bool CanComplete(int prefix, int index, int width, int digit, int low, int high);
    // The field at a text position: 0 month, 1 day, 2 year, -1 none; index within the field.
    int FieldAt(long position, int& index) const;
    void FieldRange(int field, const CDay& day, int& low, int& high) const;
    int FieldStart(int field) const;
    static int FieldWidth(int field) { return field == 2 ? 4 : 2; }
    // Digit value at a position, 0 where there is none.
    static int DigitAt(const wxString& text, long position);
    // Writes digits over the text at a position (appending past the end).
    void WriteAt(long position, const wxString& digits);
    // Puts impossible digits and fields right after a digit was typed into a field.
    void AfterDigit(int field, int index);
    void FixDayAndMonth();
    void StepField(int delta);

    CDay m_minimum{1900, 1, 1};
    CDay m_maximum{9999, 12, 31};
    wxUniChar m_separator = '/';
    std::uint32_t m_flags = 0;
};
