/*
 * Runs a script inside a dialog's own modal loop, imitates user input by building the event a
 * control would raise and sending it through that control's handlers, and reads or sets control
 * text by id.
 */
#include "DialogDriver.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "UiHarness.h"
#include "controls/ValidEdit.h"

int RunModal(wxDialog& dialog, const std::function<void()>& script)
{
    // CallAfter queues the script, so it runs only once ShowModal has entered its loop and shown
    // the dialog.
    dialog.CallAfter([&dialog, script] {
        SettleAfterFirstShow();
        script();
        // A script that closed the dialog itself keeps its own return code; otherwise ShowModal
        // returns kScriptLeftOpen.
        if (dialog.IsModal())
            dialog.EndModal(kScriptLeftOpen);
    });
    return dialog.ShowModal();
}

void ClickButton(wxWindow& parent, int id)
{
    wxWindow* button = parent.FindWindow(id);
    // An id with no window sends nothing.
    if (!button)
        return;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void PickChoice(wxChoice& choice, int entry)
{
    // The selection is set first, so handlers that read the choice see the new entry.
    choice.SetSelection(entry);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetInt(entry);
    event.SetString(choice.GetString(entry));
    event.SetEventObject(&choice);
    choice.ProcessWindowEvent(event);
}

void SendKillFocus(wxWindow& window)
{
    wxFocusEvent event(wxEVT_KILL_FOCUS, window.GetId());
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

std::string TextOf(wxWindow& parent, int id)
{
    wxWindow* window = parent.FindWindow(id);
    if (auto* edit = dynamic_cast<CValidEdit*>(window))
        return edit->GetText();
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text->GetValue().utf8_string();
    return window ? window->GetLabel().utf8_string() : std::string();
}

void TypeInto(wxWindow& parent, int id, const std::string& text)
{
    wxWindow* window = parent.FindWindow(id);
    if (auto* edit = dynamic_cast<CValidEdit*>(window))
        edit->SetText(text);
    else if (auto* plain = dynamic_cast<wxTextCtrl*>(window))
        plain->SetValue(wxString::FromUTF8(text));
}

void DrainEvents()
{
    // Capped at 50 rounds, so handlers that keep queuing events cannot loop forever.
    for (int round = 0; round < 50 && wxTheApp->HasPendingEvents(); ++round)
        wxTheApp->ProcessPendingEvents();
}
