#pragma once

#include <optional>
#include <string>
#include <utility>

#include <wx/textctrl.h>

class CEditFilter;

// A single-line edit that never shows text its input rule refuses. Typed characters, the Delete
// key, cut and paste go through the rule (a filter set by the derived class); every other change
// of the text (SetValue, ChangeValue, input-method text, the control's own editing) is put into
// the rule's valid form at once. Without a filter every text is valid.
class CValidEdit : public wxTextCtrl
{
public:
    CValidEdit() = default;
    CValidEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
    ~CValidEdit() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The text owners exchange with the edit (UTF-8); here the window text as it stands.
    virtual std::string GetText() const;
    virtual void SetText(const std::string& text);

    // Puts the window text into its valid form when it is not (only once the window exists).
    void RefreshText();
    // The valid form of the current text.
    wxString GetValidText() const;
    // Every character the filters would accept; a derived edit may refuse some.
    virtual bool IsValidChar(wxUniChar c) const;

    void SetTextColour(const wxColour& colour);
    wxColour GetTextColour() const;

    // Pastes text at the selection; when the rule changes the result, the caret goes back to
    // where the selection began.
    void PasteValidated(const wxString& text);

    // Sets the window text as given, without a change event and without the rule.
    void SetRawText(const wxString& text);

protected:
    // The derived class's filter (it owns it). Set before the window is created.
    void SetFilter(CEditFilter* filter) { m_filter = filter; }
    CEditFilter* GetFilter() const { return m_filter; }

    void DoSetValue(const wxString& value, int flags) override;
    bool TryBefore(wxEvent& event) override;
    int GTKIMFilterKeypress(GdkEventKey* event) const override;

private:
    // Marks a change made by the filter: change events of the control are held back while it
    // runs, and one event follows when the text changed.
    class CChangeScope;

    void BindEvents();
    // The entry's own deletions, watched so that a typed key leaves the selection to the rule.
    void ConnectEntryDeletion();
    static void OnEntryDeleteText(void* entry, int start, int end, void* edit);
    // Sends one change event when the text differs from the one owners last heard of.
    void AnnounceText();
    void RemoveSelection();
    void OnCharEvent(wxKeyEvent& event);
    void OnKeyDownEvent(wxKeyEvent& event);
    void OnCutEvent(wxClipboardTextEvent& event);
    void OnPasteEvent(wxClipboardTextEvent& event);

    CEditFilter* m_filter = nullptr;
    bool m_changing = false;
    bool m_announcing = false;
    std::optional<wxString> m_announced;
    unsigned long m_deleteTextHandler = 0;
    // The selection the rule left after a typed key; the entry moves the caret once it is done.
    mutable std::optional<std::pair<long, long>> m_typedKeySelection;
};
