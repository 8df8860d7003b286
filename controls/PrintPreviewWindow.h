#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include "controls/PrintSetup.h"

class wxConfigBase;
class wxPreviewFrame;
class wxPrintout;
class wxWindow;

// The button of the preview's bar that switches between one page and two.
constexpr int kPreviewPagesButtonId = wxID_HIGHEST + 1;

// The print preview window of the program: pages on the paper the choices print on, a usable
// size over its parent, one page or two side by side as the user last chose, and a print button
// that prints as the print command does. It takes both printouts (the one shown, the one
// printed). Its print button keeps the choices its print dialog makes as choices says. nullptr,
// with both printouts gone, when the preview cannot be made.
wxPreviewFrame* ShowPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, wxWindow* parent, const wxString& title,
                                 PrintChoices choices = PrintChoices::planPages);

// The number of pages the preview shows at once (1 or 2), kept from one run to the next as
// "PreviewPages" in the settings' "Settings" group.
int GetPreviewPages();
void SetPreviewPages(int pages);
void LoadPreviewPages(const wxConfigBase& settings);
void SavePreviewPages(wxConfigBase& settings);
