#pragma once

#include <wx/bitmap.h>

#include "presentation/PlanScene.h"

// The plan scene as the plan window uses it: the image is kept at least as large as the window
// and only the part the viewport was drawn into is shown.
class CPlanViewScene : public CPlanScene
{
public:
    // The w x h area at the lower left of the bottom-up image (where a viewport of 0, 0, w, h
    // draws), upright; an invalid bitmap without an image, or when the area is empty or larger
    // than the image.
    wxBitmap GetViewportPicture(int width, int height) const;
};
