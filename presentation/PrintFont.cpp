/*
 * Selects fonts on a page surface and remembers the font each selection replaced, so Restore can
 * put it back; SelectToFit shrinks the points first.
 */
#include "presentation/PrintFont.h"

#include <algorithm>

void CPrintFont::Select(CPageSurface& surface, const std::string& face, double points, bool bold, bool italic,
                        bool underline)
{
    // Undoing any earlier selection first keeps m_previous as the font current before this object
    // selected anything.
    Restore();
    m_previous = surface.SelectFont(CPrintFontSpec{face, points, bold, italic, underline});
    m_surface = &surface;
}

double CPrintFont::SelectToFit(CPageSurface& surface, const std::string& face, double points, bool bold,
                               int rowHeight, double unitsPerPoint)
{
    const double fitted = FitPointsToRow(points, rowHeight, unitsPerPoint);
    Select(surface, face, fitted, bold, false, false);
    return fitted;
}

void CPrintFont::Restore()
{
    if (m_surface == nullptr)
        return;
    m_surface->SelectFont(m_previous);
    m_surface = nullptr;
}

double FitPointsToRow(double points, int rowHeight, double unitsPerPoint)
{
    if (rowHeight <= 0 || !(unitsPerPoint > 0))
        return points;
    // A row of 40 units at 4 units per point allows 10 points: 12 becomes 10, 8 stays.
    return std::min(points, rowHeight / unitsPerPoint);
}
