/*
 * Implements the mask input rule and the fixed-form editing keys: typed characters overwrite the
 * text in place against the mask instead of inserting, Backspace only moves the caret inside the
 * text, and Delete removes only at the end, so literals and digits keep their positions.
 * GetValidText cuts any text to the longest prefix that fits the mask, writing the literals in
 * front of each digit.
 */
#include "controls/MaskFilter.h"

#include <algorithm>

#include "controls/ValidEdit.h"

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}
}  // namespace

bool DeleteAtEndOnly(wxTextCtrl& edit)
{
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    const long last = edit.GetLastPosition();
    // A selection is removed only when it reaches the end; with no selection only the caret on the
    // last character removes it. Example: text "12-3" (last 4), caret at 3 removes "3"; caret at 1
    // does nothing.
    if (start != end ? end >= last : start == last - 1)
        edit.Remove(start, start != end ? end : last);
    return true;
}

bool StepBackInside(wxTextCtrl& edit)
{
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    if (start >= edit.GetLastPosition())
        return false;
    // A caret at 0 stays at 0; a selection collapses to one place before its start.
    edit.SetInsertionPoint(start > 0 ? start - 1 : 0);
    return true;
}

CMaskFilter::CMaskFilter(CValidEdit& edit, const wxString& mask) : CEditFilter(edit), m_mask(mask) {}

void CMaskFilter::SetMask(const wxString& mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    RefreshText();
}

wxString CMaskFilter::GetBareNumberText() const
{
    wxString digits;
    for (wxUniChar c : GetEdit().GetValue())
        if (IsDigit(c))
            digits << c;
    return digits;
}

wxString CMaskFilter::GetValidText(const wxString& text) const
{
    if (m_mask.empty())
        return text;
    wxString valid;
    size_t j = 0;
    // Text and mask advance together. Example: mask "##-##", text "1234": '1' and '2' take the
    // first two '#', '3' meets '-', so "-" is written and '3' goes after it, then '4' takes the
    // last '#': "12-34".
    for (size_t i = 0; i < text.length() && j < m_mask.length(); ++i, ++j)
    {
        const wxUniChar c = text[i];
        if (IsDigit(c))
        {
            // The literals before the next '#' come first.
            while (j < m_mask.length() && m_mask[j] != '#')
                valid << m_mask[j++];
            if (j == m_mask.length())
                break;
            valid << c;
        }
        else if (c == m_mask[j])
        {
            valid << c;
        }
        else
        {
            // Any other character ends the valid prefix; the rest of the text is dropped.
            break;
        }
    }
    return valid;
}

void CMaskFilter::OnChar(wxUniChar c)
{
    CValidEdit& edit = GetEdit();
    if (m_mask.empty())
    {
        if (IsValidChar(c))
            DefaultChar(c);
        return;
    }
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    const long length = edit.GetLastPosition();
    const long maskLength = static_cast<long>(m_mask.length());
    if (c == WXK_BACK)
    {
        if (!StepBackInside(edit))
            DefaultChar(c);
        return;
    }
    // Once the caret is at or past the mask's length, nothing more is typed.
    if (start >= maskLength || !IsValidChar(c))
        return;
    // Overtyping replaces the character at the caret, or appends when the caret is at the end of
    // the text.
    auto overtype = [&](long at, wxUniChar typed) { edit.Replace(at, std::min(at + 1, length), wxString(typed)); };
    const wxUniChar maskChar = m_mask[start];
    if (maskChar == '#')
    {
        if (IsDigit(c))
            overtype(start, c);
        return;
    }
    if (c == maskChar)
    {
        overtype(start, c);
        return;
    }
    const size_t nextDigit = m_mask.find('#', static_cast<size_t>(start));
    if (!IsDigit(c) || nextDigit == wxString::npos)
        return;
    // The literals up to the next digit place are written, then the digit lands there.
    const long digitAt = static_cast<long>(nextDigit);
    // Example: mask "##-##", text "12", caret at 2, typing '3': "-" is written at 2, the caret
    // moves to 3 and the recursive call overtypes '3' there, giving "12-3".
    edit.Replace(start, std::min(digitAt, length), m_mask.Mid(start, digitAt - start));
    edit.SetInsertionPoint(digitAt);
    OnChar(c);
}

bool CMaskFilter::OnKeyDown(int keyCode)
{
    // Only Delete with a non-empty mask is taken; false leaves every other key undealt with.
    if (keyCode != WXK_DELETE || m_mask.empty())
        return false;
    return DeleteAtEndOnly(GetEdit());
}
