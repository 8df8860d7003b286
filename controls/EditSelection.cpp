/*
 * Holds a selection copied from an edit, so a filter can shift or replace its ends and then write
 * it back.
 */
#include "controls/EditSelection.h"

#include <algorithm>

#include <wx/textctrl.h>

CEditSelection::CEditSelection(wxTextCtrl& edit) : m_edit(edit)
{
    m_edit.GetSelection(&m_start, &m_end);
}

void CEditSelection::Apply() const
{
    const long last = m_edit.GetLastPosition();
    // Shifted ends are clamped to [0, last position] before the edit sees them.
    m_edit.SetSelection(std::clamp(m_start, 0L, last), std::clamp(m_end, 0L, last));
}

void CEditSelection::Offset(long startDelta, long endDelta)
{
    m_start += startDelta;
    m_end += endDelta;
}

void CEditSelection::Set(long start, long end)
{
    m_start = start;
    m_end = end;
}
