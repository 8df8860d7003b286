#pragma once

#include <string>

#include "presentation/DibImage.h"
#include "presentation/Rect.h"

// A font of the printed pages.
struct CPrintFontSpec
{
    bool operator==(const CPrintFontSpec&) const = default;

    std::string face;
    double points = 0;  // fractions where a row is too low for the whole size
    bool bold = false;  // weight 700, else 400
    bool italic = false;
    bool underline = false;
};

// Horizontal placement of a line of text in its rectangle.
enum class TextAlign
{
    Left = 0,
    Centre = 1,
    Right = 2,
};

// What the printed pages draw on: a printer page, a preview page or a bitmap. Coordinates are
// the surface's own units.
class CPageSurface
{
public:
    virtual ~CPageSurface() = default;

    // Makes the font current for the texts that follow and returns the font it replaces.
    virtual CPrintFontSpec SelectFont(const CPrintFontSpec& font) = 0;
    // One line of text in the current font, aligned in the rectangle, vertically centred and
    // clipped to it.
    virtual void DrawText(const CRect& rect, TextAlign align, const std::string& text) = 0;
    // A line with the current pen.
    virtual void DrawLine(int x0, int y0, int x1, int y1) = 0;
    // The whole image stretched into the rectangle, nearest neighbour.
    virtual void DrawImage(const CRect& rect, const CDibImage& image) = 0;
};
