#include "app/TaskViewPrintout.h"

#include <algorithm>
#include <cmath>

#include <wx/dcprint.h>
#include <wx/paper.h>

#include "app/LoadTaskView.h"
#include "controls/PrintSetup.h"
#include "controls/PrinterMargins.h"
#include "controls/PrinterPageOrigin.h"

namespace
{
// Pages are laid out in units of this size on every device, preview or printer: the rows' gaps
// are whole units, so a page laid out in a device's own dots changed with the printer's
// resolution and no longer matched its preview.
constexpr int kLayoutUnitsPerInch = 1200;
}  // namespace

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
    // A device that does not tell its paper's size: layout units where they were mapped (the
    // device tells its resolution), else the device's own.
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    return (ppiX > 0 && ppiY > 0 ? kLayoutUnitsPerInch : dc.GetPPI().y) / 72.0;
}

void CTaskViewPrintout::MapLayoutUnits()
{
    MapScreenSizeToDevice();
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (ppiX <= 0 || ppiY <= 0)
        return;
    double scaleX = 1;
    double scaleY = 1;
    GetDC()->GetUserScale(&scaleX, &scaleY);
    GetDC()->SetUserScale(scaleX * ppiX / kLayoutUnitsPerInch, scaleY * ppiY / kLayoutUnitsPerInch);
}

CPrintInfo CTaskViewPrintout::MeasurePage()
{
    // The view draws in layout units, over the paper less the setup's margins.
    MapLayoutUnits();
    const wxRect paper = GetLogicalPageRect();
    // Margins need the paper's size; a device that does not tell it gets the whole paper.
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    wxRect area = paper;
    if (widthMM > 0 && heightMM > 0)
    {
        // On a printer, the printer of the job: the print dialog's choice, which the shared
        // data's native settings hold while the job runs.
        wxPrintData printing = GetSharedPrintData();
        if (!IsPreview())
        {
            wxPrintData job = GetSharedPrintData();
            job.ConvertFromNative();
            printing.SetPrinterName(job.GetPrinterName());
        }
        const CPageMargins margins = GetPrintMargins(GetPageSetup(), printing);
        const double x = static_cast<double>(paper.width) / widthMM;
        const double y = static_cast<double>(paper.height) / heightMM;
        area = wxRect(wxPoint(paper.x + static_cast<int>(std::ceil(margins.left * x)),
                              paper.y + static_cast<int>(std::ceil(margins.top * y))),
                      wxPoint(paper.GetRight() - static_cast<int>(std::ceil(margins.right * x)),
                              paper.GetBottom() - static_cast<int>(std::ceil(margins.bottom * y))));
    }
    CPrintInfo info = m_info;
    info.drawRect = CRect{area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1};
    info.unitsPerPoint = UnitsPerPoint(*GetDC(), paper);
    // A printer's context sizes wx fonts by the screen's resolution, not its own.
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    if (GetDC()->IsKindOf(wxCLASSINFO(wxPrinterDC)) && ppiScreenY > 0)
        info.fontUnitsPerPoint = ppiScreenY / 72.0;
    return info;
}

void CTaskViewPrintout::OnPreparePrinting()
{
    // The paper chosen in the print dialog is known only now: on one too small, the job ends
    // before a page is drawn, and the view says why.
    if (!IsPreview() && GetDC() != nullptr && !m_view.FitsPage(MeasurePage()))
    {
        m_pageTooSmall = true;
        CancelRunningPrint();
    }
}

bool CTaskViewPrintout::OnPrintPage(int page)
{
    if (GetDC() == nullptr || m_pageTooSmall)
        return false;
    CPrintInfo info = MeasurePage();
    info.currentPage = page;
    CorrectPrinterPageOrigin(*GetDC());
    m_view.OnPrint(*GetDC(), info);
    return true;
}

CPrintInfo MeasureSetupPage(const CPrintInfo& prepared)
{
    // In layout units, as the page is drawn: the paper of the setup, turned as it says, less
    // its margins.
    const wxPageSetupDialogData& setup = GetPageSetup();
    const wxPrintData& data = setup.GetPrintData();
    const double dpi = kLayoutUnitsPerInch;
    // A paper the setup does not name is A4, as the preview takes it.
    wxSize tenthsMM = data.GetPaperSize() * 10;
    const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
    if (paper == nullptr && (tenthsMM.x <= 0 || tenthsMM.y <= 0))
        paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
    if (paper != nullptr)
        tenthsMM = paper->GetSize();
    if (data.GetOrientation() == wxLANDSCAPE)
        tenthsMM = wxSize(tenthsMM.y, tenthsMM.x);
    auto dots = [dpi](double tenths) { return static_cast<int>(tenths / 254.0 * dpi); };
    const CPageMargins margins = GetPrintMargins(setup, data);
    CPrintInfo page = prepared;
    page.drawRect = CRect{dots(margins.left * 10), dots(margins.top * 10), dots(tenthsMM.x - margins.right * 10),
                          dots(tenthsMM.y - margins.bottom * 10)};
    page.unitsPerPoint = dpi / 72.0;
    return page;
}
