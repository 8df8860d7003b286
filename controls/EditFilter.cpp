/*
 * Gives the filter's default behaviour by passing work to the edit: pasting, refreshing and
 * character checks are the edit's own, and the default character and Delete handling read its
 * selection and remove or replace text.
 */
#include "controls/EditFilter.h"

#include "controls/ValidEdit.h"

wxString CEditFilter::GetValidText() const
{
    return GetValidText(m_edit.GetValue());
}

bool CEditFilter::OnKeyDown(int)
{
    return false;
}

void CEditFilter::OnPaste(const wxString& text)
{
    m_edit.PasteValidated(text);
}

void CEditFilter::RefreshText()
{
    m_edit.RefreshText();
}

bool CEditFilter::IsValidChar(wxUniChar c) const
{
    return m_edit.IsValidChar(c);
}

void CEditFilter::DefaultChar(wxUniChar c)
{
    long start = 0;
    long end = 0;
    m_edit.GetSelection(&start, &end);
    if (c != WXK_BACK)
    {
        m_edit.Replace(start, end, wxString(c));
        return;
    }
    // With no selection and the caret at position 0, Backspace removes nothing.
    if (start != end)
        m_edit.Remove(start, end);
    else if (start > 0)
        m_edit.Remove(start - 1, start);
}

void CEditFilter::DefaultDelete()
{
    long start = 0;
    long end = 0;
    m_edit.GetSelection(&start, &end);
    if (start != end)
        m_edit.Remove(start, end);
    else if (start < m_edit.GetLastPosition())
        m_edit.Remove(start, start + 1);
}
