#pragma once

class wxDC;

// Puts the origin of the printer page being drawn back at the corner of the paper as the page is
// turned. wx undoes the printing system's move into the margins with the paper's left and top
// margins, but the printing system moved by the margins the orientation turns to the page's left
// and top (in landscape the paper's bottom and left): pages not in portrait came out shifted
// from where the preview shows them. Nothing for any other device.
void CorrectPrinterPageOrigin(wxDC& dc);
