#include "app/TaskViewPrintout.h"

#include <algorithm>
#include <cmath>

#include <wx/dcprint.h>
#include <wx/paper.h>

#include "controls/PrintSetup.h"
#include "controls/Printing.h"

namespace
{
// Pages are laid out in units of this size on every device, preview or printer: the rows' gaps
// are whole units, so a page laid out in a device's own dots changed with the printer's
// resolution and no longer matched its preview.
constexpr int kLayoutUnitsPerInch = 1200;
constexpr double kLayoutUnitsPerMM = kLayoutUnitsPerInch / 25.4;

// The one page measurement, of the setup's paper as of a device's: the paper (a rectangle in
// the units the page is drawn in, unitsPerMM of them a millimetre) less the margins.
CPrintInfo PageWithin(const CPrintInfo& prepared, const wxRect& paper, double unitsPerMM, const CPageMargins& margins,
                      double unitsPerPoint)
{
    auto units = [unitsPerMM](double mm) { return static_cast<int>(std::ceil(mm * unitsPerMM)); };
    CPrintInfo page = prepared;
    page.drawRect = CRect{paper.x + units(margins.left), paper.y + units(margins.top),
                          paper.x + paper.width - units(margins.right), paper.y + paper.height - units(margins.bottom)};
    page.unitsPerPoint = unitsPerPoint;
    return page;
}

// The page setup's own margins, without the printer's.
CPageMargins SetupMargins()
{
    const wxPoint topLeft = GetPageSetup().GetMarginTopLeft();
    const wxPoint bottomRight = GetPageSetup().GetMarginBottomRight();
    return {static_cast<double>(topLeft.x), static_cast<double>(topLeft.y), static_cast<double>(bottomRight.x),
            static_cast<double>(bottomRight.y)};
}
}  // namespace

CTaskViewPrintout::CTaskViewPrintout(CLoadTaskView& view, const CPrintInfo& prepared, const wxString& title)
    : CPaperCheckedPrintout(title), m_pages(view.CopyForPrinting()), m_info(prepared)
{
}

CTaskViewPrintout::~CTaskViewPrintout()
{
    EndPrintingDialog();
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

bool CTaskViewPrintout::MapLayoutUnits()
{
    MapScreenSizeToDevice();
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (ppiX <= 0 || ppiY <= 0)
        return false;
    double scaleX = 1;
    double scaleY = 1;
    GetDC()->GetUserScale(&scaleX, &scaleY);
    GetDC()->SetUserScale(scaleX * ppiX / kLayoutUnitsPerInch, scaleY * ppiY / kLayoutUnitsPerInch);
    return true;
}

CPrintInfo CTaskViewPrintout::MeasurePage()
{
    // The view draws in layout units, over the paper less the margins.
    const bool mapped = MapLayoutUnits();
    const wxRect paper = GetLogicalPageRect();
    // Margins need the paper's size; a device that does not tell it gets the whole paper.
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    const bool sized = widthMM > 0 && heightMM > 0;
    const double unitsPerMM = mapped ? kLayoutUnitsPerMM : sized ? static_cast<double>(paper.width) / widthMM : 0;
    // Margins not found for this printout (a page drawn without its job's preparation): the
    // setup's own, never a question to the printing system while a page is drawn.
    const CPageMargins margins = sized ? m_margins.value_or(SetupMargins()) : CPageMargins{};
    CPrintInfo info = PageWithin(m_info, paper, unitsPerMM, margins, UnitsPerPoint(*GetDC(), paper));
    // A printer's context sizes wx fonts by the screen's resolution, not its own.
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    if (GetDC()->IsKindOf(wxCLASSINFO(wxPrinterDC)) && ppiScreenY > 0)
        info.fontUnitsPerPoint = ppiScreenY / 72.0;
    return info;
}

CPageMargins CTaskViewPrintout::LookUpJobMargins() const
{
    wxPrintData printing = GetSharedPrintData();
    if (!IsPreview())
    {
        wxPrintData job = GetSharedPrintData();
        job.ConvertFromNative();
        printing.SetPrinterName(job.GetPrinterName());
    }
    return GetPrintMargins(GetPageSetup(), printing);
}

void CTaskViewPrintout::OnPreparePrinting()
{
    if (GetDC() == nullptr)
        return;
    // From here the toolkit draws the pages from its own loop: the window takes no input until
    // the job ends, the printer's answer included.
    const bool onPrinter = !IsPreview() && GetDC()->IsKindOf(wxCLASSINFO(wxPrinterDC));
    if (onPrinter && !m_quiet && !m_printingDialog)
        m_printingDialog = CPrintingDialog::Open(nullptr, GetTitle(), m_info.maxPage - m_info.minPage + 1);
    // Once for each job, before its first page (the print dialog may have chosen another
    // printer since the last); a preview's were given before it painted.
    m_pageTooSmall = false;
    if (!m_marginsGiven && !IsPreview())
        m_margins = LookUpJobMargins();
    // The paper chosen in the print dialog is known only now: on one too small, the job ends
    // before a page is drawn, and the view says why.
    if (!IsPreview() && m_pages && !m_pages->FitsPage(MeasurePage()))
    {
        m_pageTooSmall = true;
        EndPrintingDialog();
        CancelRunningPrint();
    }
}

bool CTaskViewPrintout::OnPrintPage(int page)
{
    if (GetDC() == nullptr || m_pageTooSmall)
        return false;
    if (m_printingDialog)
        m_printingDialog->ShowPage(page);
    CPrintInfo info = MeasurePage();
    info.currentPage = page;
    CorrectPrinterPageOrigin(*GetDC());
    if (m_pages)
        m_pages->PrintPage(*GetDC(), info);
    return true;
}

void CTaskViewPrintout::OnEndPrinting()
{
    EndPrintingDialog();
}

void CTaskViewPrintout::EndPrintingDialog()
{
    if (m_printingDialog)
        m_printingDialog->Finish();
    m_printingDialog = nullptr;
}

CPrintInfo MeasureSetupPage(const CPrintInfo& prepared)
{
    return MeasureSetupPage(prepared, GetPrintMargins(GetPageSetup(), GetSharedPrintData()));
}

CPrintInfo MeasureSetupPage(const CPrintInfo& prepared, const CPageMargins& margins)
{
    // In layout units, as the page is drawn: the paper of the setup, turned as it says.
    const wxPrintData& data = GetSharedPrintData();
    // A paper the setup does not name is A4, as the preview takes it.
    wxSize tenthsMM = data.GetPaperSize() * 10;
    const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
    if (paper == nullptr && (tenthsMM.x <= 0 || tenthsMM.y <= 0))
        paper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
    if (paper != nullptr)
        tenthsMM = paper->GetSize();
    if (data.GetOrientation() == wxLANDSCAPE)
        tenthsMM = wxSize(tenthsMM.y, tenthsMM.x);
    const wxRect sheet(0, 0, static_cast<int>(tenthsMM.x / 10.0 * kLayoutUnitsPerMM),
                       static_cast<int>(tenthsMM.y / 10.0 * kLayoutUnitsPerMM));
    return PageWithin(prepared, sheet, kLayoutUnitsPerMM, margins, kLayoutUnitsPerInch / 72.0);
}
