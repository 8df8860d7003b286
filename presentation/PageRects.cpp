/*
 * Cuts page rectangles by fractions of their width or height, or into equal rows, truncating each
 * computed edge toward zero.
 */
#include "presentation/PageRects.h"

namespace
{
int Trunc(double value)
{
    // Truncation moves negative values up toward zero, so -2.7 becomes -2 but 2.7 becomes 2.
    return static_cast<int>(value);
}
}  // namespace

CRect GetTopBand(const CRect& r, double f)
{
    return CRect{r.left, r.top, r.right, Trunc(r.top + r.Height() * f)};
}

CRect GetBottomBand(const CRect& r, double f)
{
    return CRect{r.left, Trunc(r.bottom - r.Height() * f), r.right, r.bottom};
}

CRect GetLeftPart(const CRect& r, double f)
{
    return CRect{r.left, r.top, Trunc(r.left + r.Width() * f), r.bottom};
}

CRect GetRightPart(const CRect& r, double f)
{
    return CRect{Trunc(r.right - r.Width() * f), r.top, r.right, r.bottom};
}

CRect InsetByFractions(const CRect& r, double a, double b, double c, double d)
{
    const double w = r.Width();
    const double h = r.Height();
    return CRect{Trunc(r.left + w * a), Trunc(r.top + h * c), Trunc(r.right - w * b), Trunc(r.bottom - h * d)};
}

CRect GetSubRect(const CRect& r, double x0, double x1, double y0, double y1)
{
    const double w = r.Width();
    const double h = r.Height();
    return CRect{Trunc(r.left + w * x0), Trunc(r.top + h * y0), Trunc(r.left + w * x1), Trunc(r.top + h * y1)};
}

CRect GetRowRect(const CRect& r, int i, int n, int a, int b)
{
    if (n < 1)
        return CRect{r.left, r.top, r.right, r.top};
    // Example: height 100, n 3, a 2, b 3 gives rows of (100 - 15) / 3 = 28. Row 1 then spans top +
    // 35 to top + 63, and the 1 unit the division drops stays unused at the bottom.
    const int rowHeight = (r.Height() - n * (a + b)) / n;
    const int top = r.top + a + i * (a + b + rowHeight);
    return CRect{r.left, top, r.right, top + rowHeight};
}
