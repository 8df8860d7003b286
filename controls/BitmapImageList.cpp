/*
 * Loads compiled-in pictures into image lists with white as the mask colour, and refuses any
 * picture whose size differs from the list's image size.
 */
#include "controls/BitmapImageList.h"

#include "controls/UiResources.h"

namespace
{
int AddWithWhiteMask(wxImageList& list, int bitmapId)
{
    const wxBitmap bitmap = LoadResBitmap(bitmapId);
    if (!bitmap.IsOk())
        return -1;
    if (bitmap.GetSize() != list.GetSize())
        return -1;
    return list.Add(bitmap, *wxWHITE);
}
}  // namespace

CBitmapImageList::CBitmapImageList() : wxImageList(16, 16, true, 0)
{
}

int CBitmapImageList::AddBitmap(int bitmapId)
{
    return AddWithWhiteMask(*this, bitmapId);
}

int AddBitmapToImageList(wxImageList& list, int bitmapId)
{
    // Any index, 0 included, counts as added; only -1 gives 0.
    return AddWithWhiteMask(list, bitmapId) >= 0 ? 1 : 0;
}
