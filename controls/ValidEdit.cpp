#include "controls/ValidEdit.h"

#include <algorithm>

#include <glib-object.h>
#include <wx/clipbrd.h>

#include "controls/EditFilter.h"

class CValidEdit::CChangeScope
{
public:
    explicit CChangeScope(CValidEdit& edit) : m_edit(edit), m_nested(edit.m_changing)
    {
        m_edit.m_changing = true;
    }
    ~CChangeScope()
    {
        if (m_nested)
            return;
        m_edit.m_changing = false;
        m_edit.AnnounceText();
    }
    CChangeScope(const CChangeScope&) = delete;
    CChangeScope& operator=(const CChangeScope&) = delete;

private:
    CValidEdit& m_edit;
    bool m_nested;
};

CValidEdit::CValidEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CValidEdit::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Single line always; the filters work on one line of text.
    style &= ~(wxTE_MULTILINE | wxTE_RICH | wxTE_RICH2);
    if (!wxTextCtrl::Create(parent, id, wxString(), pos, size, style))
        return false;
    BindEvents();
    ConnectEntryDeletion();
    return true;
}

CValidEdit::~CValidEdit()
{
    if (m_deleteTextHandler && GetHandle())
        g_signal_handler_disconnect(GetHandle(), m_deleteTextHandler);
}

void CValidEdit::BindEvents()
{
    Bind(wxEVT_CHAR, &CValidEdit::OnCharEvent, this);
    Bind(wxEVT_KEY_DOWN, &CValidEdit::OnKeyDownEvent, this);
    Bind(wxEVT_TEXT_CUT, &CValidEdit::OnCutEvent, this);
    Bind(wxEVT_TEXT_PASTE, &CValidEdit::OnPasteEvent, this);
}

void CValidEdit::ConnectEntryDeletion()
{
    m_deleteTextHandler = g_signal_connect(GetHandle(), "delete-text", G_CALLBACK(&CValidEdit::OnEntryDeleteText), this);
}

void CValidEdit::OnEntryDeleteText(void* entry, int, int, void* edit)
{
    // A key typed over a selection reaches the entry as text to enter: the entry deletes the
    // selection first and only then offers the text, which becomes the character event. The rule
    // decides what the character does to the selection, so the entry's deletion is held back.
    // Deletions made while the rule runs are its own.
    const auto& self = *static_cast<const CValidEdit*>(edit);
    if (self.m_filter && self.m_imKeyEvent && !self.m_changing)
        g_signal_stop_emission_by_name(entry, "delete-text");
}

int CValidEdit::GTKIMFilterKeypress(GdkEventKey* event) const
{
    m_typedKeySelection.reset();
    const int result = wxTextCtrl::GTKIMFilterKeypress(event);
    // After the character event the entry puts the caret where the text would have ended; the
    // selection the rule chose is put back (wx declares this hook const).
    if (m_typedKeySelection)
    {
        const auto [start, end] = *m_typedKeySelection;
        m_typedKeySelection.reset();
        const_cast<CValidEdit*>(this)->SetSelection(start, end);
    }
    return result;
}

std::string CValidEdit::GetText() const
{
    return GetValue().utf8_string();
}

void CValidEdit::SetText(const std::string& text)
{
    SetValue(wxString::FromUTF8(text));
    RefreshText();
}

void CValidEdit::RefreshText()
{
    if (!GetHandle())
        return;
    const wxString valid = GetValidText();
    if (valid == GetValue())
        return;
    CChangeScope change(*this);
    const long caret = GetInsertionPoint();
    SetRawText(valid);
    SetInsertionPoint(std::min(caret, GetLastPosition()));
}

wxString CValidEdit::GetValidText() const
{
    return m_filter ? m_filter->GetValidText() : GetValue();
}

bool CValidEdit::IsValidChar(wxUniChar) const
{
    return true;
}

void CValidEdit::SetTextColour(const wxColour& colour)
{
    SetForegroundColour(colour);
    Refresh();
}

wxColour CValidEdit::GetTextColour() const
{
    return GetForegroundColour();
}

void CValidEdit::PasteValidated(const wxString& text)
{
    CChangeScope change(*this);
    long start = 0;
    long end = 0;
    GetSelection(&start, &end);
    Replace(start, end, text);
    const wxString valid = GetValidText();
    if (valid == GetValue())
        return;
    SetRawText(valid);
    SetSelection(std::min(start, GetLastPosition()), std::min(end, GetLastPosition()));
    ShowPosition(GetInsertionPoint());
}

void CValidEdit::SetRawText(const wxString& text)
{
    CChangeScope change(*this);
    wxTextCtrl::DoSetValue(text, SetValue_NoEvent);
}

void CValidEdit::DoSetValue(const wxString& value, int flags)
{
    // SetValue announces its text even when it is unchanged.
    if (flags & SetValue_SendEvent)
        m_announced.reset();
    CChangeScope change(*this);
    wxTextCtrl::DoSetValue(m_filter ? m_filter->GetValidText(value) : value, SetValue_NoEvent);
    if (!(flags & SetValue_SendEvent))
        m_announced = GetValue();
}

void CValidEdit::AnnounceText()
{
    const wxString text = GetValue();
    if (m_announced == text)
        return;
    m_announced = text;
    m_announcing = true;
    SendTextUpdatedEvent();
    m_announcing = false;
}

void CValidEdit::OnCharEvent(wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    wxUniChar c = event.GetUnicodeKey();
    if (keyCode == WXK_BACK)
        c = WXK_BACK;
    // Navigation, Tab, Enter and the control's shortcuts stay the control's; what they change in
    // the text is put right when the change arrives.
    const bool control = c == WXK_NONE || (c < 0x20 && c != WXK_BACK) || c == WXK_DELETE;
    if (!m_filter || control || event.AltDown() || (event.ControlDown() && c != WXK_BACK))
    {
        // Typed text the entry enters after all: its held-back deletion of the selection is due.
        if (m_filter && m_imKeyEvent)
            RemoveSelection();
        event.Skip();
        return;
    }
    {
        CChangeScope change(*this);
        m_filter->OnChar(c);
    }
    if (m_imKeyEvent)
    {
        long start = 0;
        long end = 0;
        GetSelection(&start, &end);
        m_typedKeySelection.emplace(start, end);
    }
}

void CValidEdit::RemoveSelection()
{
    long start = 0;
    long end = 0;
    GetSelection(&start, &end);
    if (start == end)
        return;
    CChangeScope change(*this);
    Remove(start, end);
}

void CValidEdit::OnKeyDownEvent(wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode() == WXK_NUMPAD_DELETE ? WXK_DELETE : event.GetKeyCode();
    if (m_filter && event.GetModifiers() == wxMOD_NONE)
    {
        CChangeScope change(*this);
        if (m_filter->OnKeyDown(keyCode))
            return;
    }
    event.Skip();
}

void CValidEdit::OnCutEvent(wxClipboardTextEvent& event)
{
    if (!m_filter)
    {
        event.Skip();
        return;
    }
    long start = 0;
    long end = 0;
    GetSelection(&start, &end);
    if (start == end)
        return;
    Copy();
    CChangeScope change(*this);
    if (!m_filter->OnKeyDown(WXK_DELETE))
    {
        Remove(start, end);
        RefreshText();
    }
}

void CValidEdit::OnPasteEvent(wxClipboardTextEvent& event)
{
    if (!m_filter)
    {
        event.Skip();
        return;
    }
    wxString text;
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    if (text.empty())
        return;
    CChangeScope change(*this);
    m_filter->OnPaste(text);
}

bool CValidEdit::TryBefore(wxEvent& event)
{
    // Text events are sorted out here, before any handler of the owner sees them. Changes made
    // by the filter are announced once, when it is done; the control may report a change again
    // later (it can hold an event back to merge it with the next one).
    if (event.GetEventType() != wxEVT_TEXT || event.GetEventObject() != this || m_announcing)
        return wxTextCtrl::TryBefore(event);
    if (m_changing || m_announced == GetValue())
        return true;
    if (GetValidText() != GetValue())
    {
        RefreshText();
        return true;
    }
    m_announced = GetValue();
    return wxTextCtrl::TryBefore(event);
}
