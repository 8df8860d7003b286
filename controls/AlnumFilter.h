#pragma once

#include "controls/EditFilter.h"

// The input rule of a free-text edit: at most so many characters (0: no limit) and none of a set
// of rejected characters. A rejected character typed gives a warning beep; a printable
// character typed into a full edit overtypes the one at the caret.
class CAlnumFilter : public CEditFilter
{
public:
    CAlnumFilter(CValidEdit& edit, int characterLimit, const wxString& rejected);

    void SetCharacterLimit(int limit);
    int GetCharacterLimit() const { return m_limit; }
    void SetRejectedCharacters(const wxString& rejected);
    const wxString& GetRejectedCharacters() const { return m_rejected; }

    wxString GetValidText(const wxString& text) const override;
    using CEditFilter::GetValidText;
    void OnChar(wxUniChar c) override;

private:
    int m_limit = 0;
    wxString m_rejected;
};
