#pragma once

#include <wx/imaglist.h>

// A list of 16 x 16 pictures for trees, grids and tabs; white is transparent.
class CBitmapImageList : public wxImageList
{
public:
    CBitmapImageList();

    // Adds a compiled-in picture: the new image's index, -1 when the picture is missing or the
    // list refuses it.
    int AddBitmap(int bitmapId);
};

// 1 when the compiled-in picture was added with white as its transparent colour, else 0.
int AddBitmapToImageList(wxImageList& list, int bitmapId);
