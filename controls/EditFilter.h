#pragma once

#include <wx/string.h>

class CValidEdit;

// The input rule of a validating edit: it decides what the edit's text may be and applies typed
// characters and the Delete key itself. The edit calls it; the filter changes the edit's text
// through the edit's ordinary text operations.
class CEditFilter
{
public:
    explicit CEditFilter(CValidEdit& edit) : m_edit(edit) {}
    virtual ~CEditFilter() = default;
    CEditFilter(const CEditFilter&) = delete;
    CEditFilter& operator=(const CEditFilter&) = delete;

    // The text the edit should show for the given text.
    virtual wxString GetValidText(const wxString& text) const = 0;
    // The text the edit should show for its current text.
    wxString GetValidText() const;
    // A typed character (backspace is WXK_BACK); the filter makes the change itself.
    virtual void OnChar(wxUniChar c) = 0;
    // A key going down; false leaves the key to the control (the base leaves every key).
    virtual bool OnKeyDown(int keyCode);
    // Text pasted at the selection; the base pastes and puts the result into its valid form.
    virtual void OnPaste(const wxString& text);

    // Asks the edit.
    void RefreshText();
    bool IsValidChar(wxUniChar c) const;

protected:
    CValidEdit& GetEdit() const { return m_edit; }
    // What the control does with a character left to it: backspace deletes the selection or the
    // character before the caret, any other character replaces the selection.
    void DefaultChar(wxUniChar c);
    // The control's Delete key: deletes the selection or the character after the caret.
    void DefaultDelete();

private:
    CValidEdit& m_edit;
};
