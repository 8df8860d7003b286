#pragma once

#include <wx/gdicmn.h>

#include "presentation/PlanDrawing.h"

class CPlanScene;
class wxWindow;

// The plan window's two exports of what it shows, each drawn again offscreen. Without a loaded
// container in the view both do nothing.

// Asks the picture's size and background (the window's client size on white to start with),
// then the file name, and writes a PNG, BMP or JPEG by the name's extension. Tells the user how
// it went (63162; a failure names the file: 63170 for an unknown extension, 63169 with the
// system's words for a write it refused, 63168 for any other).
void ExportPlanPictureFile(wxWindow* parent, const CPlanScene& view, const CPlanDrawState& state,
                           const wxSize& clientSize);

// Puts a picture of the window's client size on white on the clipboard as a 24-bit bitmap;
// 63164 when the image cannot be made or the clipboard does not take it.
void CopyPlanPictureToClipboard(const CPlanScene& view, const CPlanDrawState& state, const wxSize& clientSize);
