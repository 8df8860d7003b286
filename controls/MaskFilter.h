#pragma once

#include "controls/EditFilter.h"

class wxTextCtrl;

// The input rule of an edit with a fixed picture: '#' stands for one digit, every other
// character of the mask is a literal that the edit writes itself. An empty mask allows any text.
class CMaskFilter : public CEditFilter
{
public:
    CMaskFilter(CValidEdit& edit, const wxString& mask);

    // Refreshes the edit's text when the mask changes.
    void SetMask(const wxString& mask);
    const wxString& GetMask() const { return m_mask; }
    // The digits of the edit's text.
    wxString GetBareNumberText() const;

    wxString GetValidText(const wxString& text) const override;
    using CEditFilter::GetValidText;
    void OnChar(wxUniChar c) override;
    bool OnKeyDown(int keyCode) override;

private:
    wxString m_mask;
};

// The Delete key of the fixed-form edits (masks, dates): it deletes only at the end of the text
// (a selection reaching the end, or the caret on the last character) and does nothing elsewhere,
// so the characters after the caret never shift. True: the key was dealt with.
bool DeleteAtEndOnly(wxTextCtrl& edit);
// Their Backspace key: inside the text the caret only steps back, so the characters after it keep
// their places. False: the caret is at the end and the key deletes as usual.
bool StepBackInside(wxTextCtrl& edit);
