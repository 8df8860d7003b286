/*
 * Builds key events by hand and runs them through the edit's own event handler, so typing is
 * tested without real key presses or keyboard focus.
 */
#include "KeyInput.h"

void SendChar(wxTextCtrl& edit, wxUniChar c)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.SetEventObject(&edit);
    event.m_uniChar = c;
    // Only ASCII characters get a key code: '5' gives 53, while 页 gets WXK_NONE and is carried by
    // m_uniChar alone.
    event.m_keyCode = c.GetValue() < 0x80 ? static_cast<int>(c.GetValue()) : WXK_NONE;
    edit.GetEventHandler()->ProcessEvent(event);
}

void SendKeyDown(wxTextCtrl& edit, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(&edit);
    event.m_keyCode = keyCode;
    edit.GetEventHandler()->ProcessEvent(event);
}

void SendInput(wxTextCtrl& edit, const std::string& input)
{
    for (const wxUniChar c : wxString::FromUTF8(input))
    {
        if (c == '\b')
            SendChar(edit, WXK_BACK);
        else if (c == '\x7f')
            SendKeyDown(edit, WXK_DELETE);
        else if (c == '^')
            SendKeyDown(edit, WXK_UP);
        else if (c == 'v')
            SendKeyDown(edit, WXK_DOWN);
        else
            SendChar(edit, c);
    }
}
