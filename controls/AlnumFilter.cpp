/*
 * Filters a free-text edit's input by a character limit and a set of rejected characters, both for
 * whole texts and for single typed keys.
 */
#include "controls/AlnumFilter.h"

#include <algorithm>

#include "controls/UiResources.h"
#include "controls/ValidEdit.h"

// A negative limit is clamped to 0, meaning no limit.
CAlnumFilter::CAlnumFilter(CValidEdit& edit, int characterLimit, const wxString& rejected)
    : CEditFilter(edit), m_limit(std::max(characterLimit, 0)), m_rejected(rejected)
{
}

void CAlnumFilter::SetCharacterLimit(int limit)
{
    limit = std::max(limit, 0);
    if (limit == m_limit)
        return;
    m_limit = limit;
    RefreshText();
}

void CAlnumFilter::SetRejectedCharacters(const wxString& rejected)
{
    if (rejected == m_rejected)
        return;
    m_rejected = rejected;
    RefreshText();
}

wxString CAlnumFilter::GetValidText(const wxString& text) const
{
    // The text is cut to the limit before rejected characters are dropped: with limit 3 and "-"
    // rejected, "a-bc" gives "ab".
    const wxString kept = m_limit > 0 ? text.Left(m_limit) : text;
    wxString valid;
    for (wxUniChar c : kept)
        if (m_rejected.Find(c) == wxNOT_FOUND)
            valid << c;
    return valid;
}

void CAlnumFilter::OnChar(wxUniChar c)
{
    // Backspace is never rejected, even if it appears in the set.
    if (c != WXK_BACK && m_rejected.Find(c) != wxNOT_FOUND)
    {
        Beep();
        return;
    }
    CValidEdit& edit = GetEdit();
    const bool printable = c != WXK_BACK && c >= 0x20;
    if (printable && m_limit > 0 && edit.GetLastPosition() >= m_limit)
    {
        long start = 0;
        long end = 0;
        edit.GetSelection(&start, &end);
        // When the caret sits at or past the limit, nothing is overtyped and the key is dropped.
        if (start < m_limit && IsValidChar(c))
            edit.Replace(start, start + 1, wxString(c));
        return;
    }
    if (IsValidChar(c))
        DefaultChar(c);
}
