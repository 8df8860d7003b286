#pragma once

#include <string>

#include "Element/LoadResult.h"
#include "presentation/PageSurface.h"
#include "presentation/Rect.h"

// What the printing loop tells a page: the page being printed (1-based), the whole page range
// of the print job and the drawing rectangle of the page.
struct CPrintInfo
{
    int currentPage = 1;
    int minPage = 1;
    int maxPage = 1;
    CRect drawRect;
};

// Pages of a loaded container's plan: the overview, the goods list, then the loading steps four
// to a page.
int GetPrintPageCount(const CLoadResult& loaded);
// Draws page index pageIndex (0-based) of the plan.
void PrintResultPage(const CLoadResult& loaded, int pageIndex, CPageSurface& surface, const CPrintInfo& info);
// The name of an orientation code, as the pages and the plan page show it.
std::string GetOrientationName(int orientation);
