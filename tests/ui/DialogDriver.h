#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

class wxChoice;

// Drives a modal dialog from inside its own loop: the script runs once the dialog is shown;
// a dialog the script left open ends with kScriptLeftOpen, so a run cannot hang.
constexpr int kScriptLeftOpen = -77;
int RunModal(wxDialog& dialog, const std::function<void()>& script);

// What the toolkit does when the user clicks a button, picks an entry of a choice or leaves an
// edit: the event the control would raise, through the control's own handlers.
void ClickButton(wxWindow& parent, int id);
void PickChoice(wxChoice& choice, int entry);
void SendKillFocus(wxWindow& window);

// The text of a window found by id under the parent ("" when there is none).
std::string TextOf(wxWindow& parent, int id);
// Sets the text of a text control found by id under the parent, as typing would.
void TypeInto(wxWindow& parent, int id, const std::string& text);

// Runs queued events (CallAfter, QueueEvent) until none is left, without waiting for time.
void DrainEvents();
