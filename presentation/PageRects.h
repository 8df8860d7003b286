#pragma once

#include "presentation/Rect.h"

// Parts of a page rectangle by fractions of its width or height. Results are truncated toward
// zero.

// The top or bottom band of fraction f of the height, full width.
CRect GetTopBand(const CRect& r, double f);
CRect GetBottomBand(const CRect& r, double f);
// The left or right part of fraction f of the width, full height.
CRect GetLeftPart(const CRect& r, double f);
CRect GetRightPart(const CRect& r, double f);
// Inset by fractions of the width on the left (a) and right (b), of the height at the top (c)
// and bottom (d).
CRect InsetByFractions(const CRect& r, double a, double b, double c, double d);
// From fraction x0 to x1 of the width and y0 to y1 of the height.
CRect GetSubRect(const CRect& r, double x0, double x1, double y0, double y1);
// Row i of n rows, each with a gap of a above and b below: the row height is
// (height - n (a + b)) / n in whole units. An empty rectangle at the top for n below 1.
CRect GetRowRect(const CRect& r, int i, int n, int a, int b);
