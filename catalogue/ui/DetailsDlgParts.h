#pragma once

#include <string>

#include <wx/gdicmn.h>

class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Pieces the catalogue's details dialogs are built from.

// A static label with a text of the system's.
wxStaticText* Label(wxWindow* parent, const char* text, int id = -1);
// The size of a numeric edit that holds 8 whole digits, 2 decimals and a sign.
wxSize NumberEditSize(wxWindow* parent);
// 确定 (the given id; not the default button, so Enter does not press it) and 取消.
wxSizer* ButtonRow(wxWindow* parent, int okId);

// The text without blanks at either end.
std::string TrimBlanks(const std::string& text);
// Stores the field's text, trimmed, as the name; an empty name shows the message, puts the
// focus on the field and gives false.
bool SaveName(wxTextCtrl& field, std::string& name, int blankMessageId);
