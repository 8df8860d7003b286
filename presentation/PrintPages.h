#pragma once

#include <string>

#include "Element/LoadResult.h"
#include "presentation/PageSurface.h"
#include "presentation/Rect.h"

// What the printing loop tells a page: the page being printed (1-based), the whole page range
// of the print job, the drawing rectangle of the page and how many of its units make a point
// (the height of a font of p points is p × unitsPerPoint).
struct CPrintInfo
{
    int currentPage = 1;
    int minPage = 1;
    int maxPage = 1;
    CRect drawRect;
    double unitsPerPoint = 1.0;
    // Units of the em of a one-point font of the device (a printer's scales its fonts its own
    // way); 0 when the surface's own rule holds.
    double fontUnitsPerPoint = 0.0;
};

// Pages of a loaded container's plan: the overview, the goods list, then the loading steps four
// to a page.
int GetPrintPageCount(const CLoadResult& loaded);
// Draws page index pageIndex (0-based) of the plan.
void PrintResultPage(const CLoadResult& loaded, int pageIndex, CPageSurface& surface, const CPrintInfo& info);
// Whether every text of the pages fits its row at a size that can be read. A font higher than
// its row is printed smaller so that its lines fit whole; a paper whose rows would need less
// than about 4 points is too small.
bool PageHoldsLegibleRows(const CPrintInfo& info);
// The name of an orientation code, as the pages and the plan page show it.
std::string GetOrientationName(int orientation);
