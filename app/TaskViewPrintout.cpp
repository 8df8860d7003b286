#include "app/TaskViewPrintout.h"

#include "app/LoadTaskView.h"

CTaskViewPrintout::CTaskViewPrintout(CLoadTaskView& view, const CPrintInfo& prepared, const wxString& title)
    : wxPrintout(title), m_view(view), m_info(prepared)
{
}

void CTaskViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = m_info.minPage;
    *maxPage = *pageTo = m_info.maxPage;
}

bool CTaskViewPrintout::HasPage(int page)
{
    return page >= m_info.minPage && page <= m_info.maxPage;
}

double CTaskViewPrintout::UnitsPerPoint(const wxDC& dc, const wxRect& page) const
{
    // The page's logical height over its height in points, whatever the device or preview zoom.
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    if (heightMM > 0 && page.height > 0)
        return page.height / (heightMM / 25.4 * 72.0);
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    return (ppiY > 0 ? ppiY : dc.GetPPI().y) / 72.0;
}

bool CTaskViewPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return false;
    // The view draws in the device's own units, over the whole printable page.
    MapScreenSizeToDevice();
    const wxRect area = GetLogicalPageRect();
    m_info.currentPage = page;
    m_info.drawRect = CRect{area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1};
    m_info.unitsPerPoint = UnitsPerPoint(*dc, area);
    m_view.OnPrint(*dc, m_info);
    return true;
}
