/*
 * Copies the loaded containers a print job prints and maps the job's running page number onto one
 * container's own pages. CountPages sums the page count of each container to size the job, and
 * PrintPage walks the copies in the same order to find the page. Because the constructor copies
 * each result by value, later changes to the loaded containers do not reach a job already started.
 */
#include "app/PlanPrintCopy.h"

#include "presentation/ui/DcPageSurface.h"

CPlanPrintCopy::CPlanPrintCopy(const std::vector<const CLoadResult*>& containers)
{
    m_containers.reserve(containers.size());
    // Each pointer is dereferenced, so every entry must be non-null.
    for (const CLoadResult* loaded : containers)
        m_containers.push_back(*loaded);
}

int CPlanPrintCopy::CountPages(const std::vector<const CLoadResult*>& containers)
{
    int pages = 0;
    for (const CLoadResult* loaded : containers)
        pages += GetPrintPageCount(*loaded);
    return pages;
}

void CPlanPrintCopy::PrintPage(wxDC& dc, const CPrintInfo& info) const
{
    // The job's page becomes a page of its container, numbered as the container's own print
    // numbers it.
    CPrintInfo page = info;
    for (const CLoadResult& loaded : m_containers)
    {
        const int count = GetPrintPageCount(loaded);
        // With containers of 3 and 2 pages, job page 4 passes the first (4 > 3, leaving 1) and
        // prints index 0 of the second; a page beyond the total prints nothing.
        if (page.currentPage > count)
        {
            page.currentPage -= count;
            continue;
        }
        page.minPage = 1;
        page.maxPage = count;
        CDcPageSurface surface(dc, 1.0, page.unitsPerPoint);
        if (page.fontUnitsPerPoint > 0)
            surface.SetFontUnitsPerPoint(page.fontUnitsPerPoint);
        surface.SetTextBounds(page.drawRect);
        // currentPage is 1-based, while PrintResultPage takes a 0-based index.
        PrintResultPage(loaded, page.currentPage - 1, surface, page);
        return;
    }
}

bool CPlanPrintCopy::FitsPage(const CPrintInfo& page) const
{
    return PageHoldsLegibleRows(page);
}
