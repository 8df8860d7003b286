#pragma once

#include <string>

#include "presentation/PageSurface.h"

// A font selected for a while: Restore (or the end of its scope) selects the font that was
// current before.
class CPrintFont
{
public:
    CPrintFont() = default;
    CPrintFont(const CPrintFont&) = delete;
    CPrintFont& operator=(const CPrintFont&) = delete;
    ~CPrintFont() { Restore(); }

    void Select(CPageSurface& surface, const std::string& face, double points, bool bold, bool italic, bool underline);
    // Selects the font for lines in rows rowHeight units high: at the points given, or smaller
    // where the font would be higher than the row (see FitPointsToRow). Returns the points.
    double SelectToFit(CPageSurface& surface, const std::string& face, double points, bool bold, int rowHeight,
                       double unitsPerPoint);
    void Restore();

private:
    CPageSurface* m_surface = nullptr;
    CPrintFontSpec m_previous;
};

// The size of a font of `points` that fits a row of rowHeight units whole, its height (the em,
// points × unitsPerPoint units) no more than the row's: the points themselves where they fit.
// A row without height, or a scale that is not known, keeps the points.
double FitPointsToRow(double points, int rowHeight, double unitsPerPoint);
