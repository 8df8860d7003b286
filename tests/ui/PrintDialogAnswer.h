#pragma once

#include <wx/cmndata.h>

// Answers the next print dialog of the printing system from inside its own loop, as a user would:
// chooses the paper (turned as asked) on its page setup, then presses its print on the printer it
// shows first. A dialog not shown within the limit (scaled) is not answered.
void AnswerNextPrintDialog(wxPaperSize paper, wxPrintOrientation orientation, int limitMilliseconds = 60000);

// The name of the printing system's file printer for the next print dialog to start on (the test
// runner's locale).
constexpr const char* kFilePrinter = "Print to File";
