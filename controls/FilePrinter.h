#pragma once

#include "controls/PrintSetup.h"

class wxPrintData;
class wxPrintout;

// Prints the printout, without a dialog, into the PDF file that the print data names (its file
// name, in print-to-file mode): the printer's own device context, fonts and page setup, written
// by the printing system's export instead of being sent to a printer. Cancelled when the
// printout ended the job itself.
PrintOutcome PrintToFile(wxPrintout& printout, const wxPrintData& data);
