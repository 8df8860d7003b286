#pragma once

#include <wx/image.h>

#include "presentation/DibImage.h"

// A 24-bit picture as a wx image (top row first); an invalid image when the picture is not
// 24-bit or holds nothing.
wxImage DibToWxImage(const CDibImage& dib);
