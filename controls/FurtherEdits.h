#pragma once

#include <string>

#include "controls/AlnumFilter.h"
#include "controls/DateFilter.h"
#include "controls/MaskFilter.h"
#include "controls/NumberFilter.h"
#include "controls/ValidEdit.h"

// The validating edits beside the numeric one, each a CValidEdit with its rule. Construct, then
// Create the window.

// Free text of at most so many characters (0: no limit) without the rejected characters.
class CAlnumEdit : public CValidEdit
{
public:
    CAlnumEdit(int characterLimit, const wxString& rejected);
    CAlnumFilter& GetAlnumFilter() { return m_filter; }

private:
    CAlnumFilter m_filter;
};

// Digits in a fixed picture such as "(###) ###-####".
class CMaskEdit : public CValidEdit
{
public:
    explicit CMaskEdit(const wxString& mask);
    CMaskFilter& GetMaskFilter() { return m_filter; }

private:
    CMaskFilter m_filter;
};

// A whole number of at most so many digits.
class CIntegerEdit : public CValidEdit
{
public:
    explicit CIntegerEdit(int wholeDigits, const CNumberSeparators& separators = CNumberSeparators::FromLocale());
    CNumberFilter& GetNumberFilter() { return m_filter; }
    // The text's leading integer (blanks skipped, optional sign); 0 when there is none.
    int GetInt() const;

private:
    CNumberFilter m_filter;
};

// An amount of money: "$", groups of 3 and 2 decimal places unless the locale's currency
// settings say otherwise.
class CMoneyEdit : public CValidEdit
{
public:
    CMoneyEdit();
    CNumberFilter& GetNumberFilter() { return m_filter; }

private:
    CNumberFilter m_filter;
};

// A date; the checks on losing the focus follow the filter's flags.
class CDateEdit : public CValidEdit
{
public:
    CDateEdit();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    CDateFilter& GetDateFilter() { return m_filter; }

private:
    void OnKillFocus(wxFocusEvent& event);

    CDateFilter m_filter;
};

// An edit whose rule follows a picture: no '#' free text of the picture's length, "##/##/####"
// a date, '#'s with only the number's separators a number, anything else a fixed picture.
class CMultiMaskEdit : public CValidEdit
{
public:
    CMultiMaskEdit();
    void SetMask(const wxString& picture);
    const wxString& GetMask() const { return m_mask.GetMask(); }

    CEditFilter* GetCurrentFilter() const { return GetFilter(); }
    CAlnumFilter& GetAlnumFilter() { return m_alnum; }
    CNumberFilter& GetNumberFilter() { return m_number; }
    CMaskFilter& GetMaskFilter() { return m_mask; }
    CDateFilter& GetDateFilter() { return m_date; }

private:
    void Use(CEditFilter& filter);

    CAlnumFilter m_alnum;
    CNumberFilter m_number;
    CMaskFilter m_mask;
    CDateFilter m_date;
};
