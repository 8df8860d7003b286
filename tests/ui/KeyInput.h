#pragma once

#include <string>

#include <wx/textctrl.h>

// Keyboard input sent straight to an edit's handlers, as the toolkit would deliver it.
void SendChar(wxTextCtrl& edit, wxUniChar c);
// A key going down; if nobody handles it, nothing happens.
void SendKeyDown(wxTextCtrl& edit, int keyCode);
// '\b' is backspace, '\x7f' the Delete key, '^' and 'v' the Up and Down keys, everything else a
// typed character.
void SendInput(wxTextCtrl& edit, const std::string& input);
