#include "Browser/ReportPrintout.h"

#include <algorithm>
#include <climits>
#include <string>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/image.h>

#include "controls/Printing.h"

namespace
{
// The browser's page margins, in millimetres.
constexpr float kMarginMM = 25;
constexpr int kFontSize = 12;
// HTML pixels are the screen's: this many a inch.
constexpr double kHtmlPixelsPerInch = 96.0;
// The resolution the report is laid out at, and the most pixels the bitmap of a large paper
// may take on a side.
constexpr int kLayoutPpi = 144;
constexpr int kLayoutMaxPixels = 4000;

}  // namespace

CReportPrintout::CReportPrintout(const wxString& title) : wxHtmlPrintout(title)
{
    SetMargins(kMarginMM, kMarginMM, kMarginMM, kMarginMM);
    SetStandardFonts(kFontSize);
}

CReportPrintout::~CReportPrintout()
{
    EndPrintingDialog();
}

void CReportPrintout::SetHeader(const wxString& header)
{
    m_header = header;
    wxHtmlPrintout::SetHeader(header);
}

void CReportPrintout::SetFooter(const wxString& footer)
{
    m_footer = footer;
    wxHtmlPrintout::SetFooter(footer);
}

void CReportPrintout::SetReport(const wxString& html)
{
    m_html = html;
    SetHtmlText(html);
}

int CReportPrintout::PrintableWidth()
{
    int pageWidth = 0;
    int pageHeight = 0;
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    GetPageSizeMM(&widthMM, &heightMM);
    if (widthMM <= 0)
        return pageWidth;
    return static_cast<int>(static_cast<float>(pageWidth) / widthMM * (widthMM - 2 * kMarginMM));
}

int CReportPrintout::ReportWidth(int ppi)
{
    int ppiScreenX = 0;
    int ppiScreenY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    wxHtmlDCRenderer renderer;
    renderer.SetDC(GetDC(), ppi / kHtmlPixelsPerInch, static_cast<double>(ppi) / std::max(ppiScreenY, 1));
    renderer.SetStandardFonts(kFontSize);
    renderer.SetSize(PrintableWidth(), INT_MAX / 2);
    renderer.SetHtmlText(m_html);
    return renderer.GetTotalWidth();
}

void CReportPrintout::LayOut()
{
    wxDC* dc = GetDC();
    // The device's resolution, as whoever prints or previews sets it before preparing.
    int ppiX = 0;
    int ppi = 0;
    GetPPIPrinter(&ppiX, &ppi);
    const int room = PrintableWidth();
    if (dc != nullptr && ppi > 0 && room > 0)
    {
        // Measured as wx lays the page out, with the context's own scale.
        int pageWidth = 0;
        int pageHeight = 0;
        int dcWidth = 0;
        int dcHeight = 0;
        GetPageSizePixels(&pageWidth, &pageHeight);
        dc->GetSize(&dcWidth, &dcHeight);
        if (pageWidth > 0 && pageHeight > 0)
            dc->SetUserScale(static_cast<double>(dcWidth) / pageWidth, static_cast<double>(dcHeight) / pageHeight);
        // A narrower layout can reflow, so shrink until the report fits.
        for (int width = ReportWidth(ppi); width > room && ppi > 1; width = ReportWidth(ppi))
            ppi = std::min(ppi - 1, static_cast<int>(static_cast<double>(ppi) * room / width));
    }
    SetPPIPrinter(ppi, ppi);
    wxHtmlPrintout::OnPreparePrinting();
}

void CReportPrintout::OnPreparePrinting()
{
    const bool onPrinter = !IsPreview() && GetDC() != nullptr && GetDC()->IsKindOf(wxCLASSINFO(wxPrinterDC));
    LayOutOnOwnDevice();
    // From here the toolkit draws the pages from its own loop: the window takes no input until
    // the job ends.
    if (onPrinter && !m_printingDialog)
    {
        int minPage = 0;
        int maxPage = 0;
        int from = 0;
        int to = 0;
        GetPageInfo(&minPage, &maxPage, &from, &to);
        m_printingDialog = CPrintingDialog::Open(nullptr, GetTitle(), maxPage - minPage + 1);
    }
}

void CReportPrintout::LayOutOnOwnDevice()
{
    // Laid out on a device of its own, a bitmap of the page at one resolution: laid out on the
    // preview's bitmap (at its zoom) and on the printer's page, the lines came out a little
    // higher on one than on the other and the pages broke at other rows.
    int widthMM = 0;
    int heightMM = 0;
    GetPageSizeMM(&widthMM, &heightMM);
    if (widthMM <= 0 || heightMM <= 0)
    {
        LayOut();
        return;
    }
    const int ppi = std::min(kLayoutPpi, kLayoutMaxPixels * 254 / (10 * std::max(widthMM, heightMM)));
    const wxSize page(widthMM * ppi * 10 / 254, heightMM * ppi * 10 / 254);
    wxBitmap bitmap(page, 24);
    wxMemoryDC layoutDc(bitmap);
    const CDeviceScales device = KeepDeviceScales();
    SetDC(&layoutDc);
    SetPageSizePixels(page.x, page.y);
    SetPPIPrinter(ppi, ppi);
    LayOut();
    int laidOutPpi = 0;
    GetPPIPrinter(&laidOutPpi, &laidOutPpi);
    m_layoutPage = page;
    m_layoutPpi = laidOutPpi;
    CountPagesThatShowTheReport(layoutDc, bitmap);
    RestoreDeviceScales(device);
}

void CReportPrintout::CountPagesThatShowTheReport(wxMemoryDC& dc, wxBitmap& page)
{
    int minPage = 0;
    int maxPage = 0;
    int from = 0;
    int to = 0;
    wxHtmlPrintout::GetPageInfo(&minPage, &maxPage, &from, &to);
    m_pageCount = maxPage;
    // The renderer can end the report with a page of nothing but the margin below its last
    // table. The last page is drawn without header and footer: blank, it is not printed.
    if (maxPage > 1)
    {
        wxHtmlPrintout::SetHeader(wxString());
        wxHtmlPrintout::SetFooter(wxString());
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxHtmlPrintout::OnPrintPage(maxPage);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = page.ConvertToImage();
        dc.SelectObject(page);
        const unsigned char* rgb = image.GetData();
        const std::size_t bytes = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3;
        if (rgb != nullptr && std::all_of(rgb, rgb + bytes, [](unsigned char c) { return c == 255; }))
            m_pageCount = maxPage - 1;
    }
    // The page count the header and footer name is the pages printed.
    wxString header = m_header;
    wxString footer = m_footer;
    header.Replace(wxString::FromUTF8("@PAGESCNT@"), wxString::FromUTF8(std::to_string(m_pageCount)));
    footer.Replace(wxString::FromUTF8("@PAGESCNT@"), wxString::FromUTF8(std::to_string(m_pageCount)));
    wxHtmlPrintout::SetHeader(header);
    wxHtmlPrintout::SetFooter(footer);
}

bool CReportPrintout::HasPage(int page)
{
    return (m_pageCount <= 0 || page <= m_pageCount) && wxHtmlPrintout::HasPage(page);
}

CReportPrintout::CDeviceScales CReportPrintout::KeepDeviceScales()
{
    CDeviceScales scales;
    scales.dc = GetDC();
    GetPageSizePixels(&scales.page.x, &scales.page.y);
    GetPPIPrinter(&scales.ppi.x, &scales.ppi.y);
    return scales;
}

void CReportPrintout::RestoreDeviceScales(const CDeviceScales& scales)
{
    SetDC(scales.dc);
    SetPageSizePixels(scales.page.x, scales.page.y);
    SetPPIPrinter(scales.ppi.x, scales.ppi.y);
}

void CReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
    if (m_pageCount > 0)
    {
        *maxPage = std::min(*maxPage, m_pageCount);
        *selPageTo = std::min(*selPageTo, m_pageCount);
    }
    // Before the pages are counted (when the print dialog opens) the range is unknown: ask for
    // every page, not for the first one alone.
    if (*selPageTo < *selPageFrom)
    {
        *selPageFrom = 0;
        *selPageTo = 0;
    }
}

bool CReportPrintout::OnPrintPage(int page)
{
    if (m_printingDialog)
        m_printingDialog->ShowPage(page);
    // On paper turned to landscape the page would come out shifted from where the preview has it.
    if (wxDC* dc = GetDC())
        CorrectPrinterPageOrigin(*dc);
    if (m_layoutPpi <= 0)
        return wxHtmlPrintout::OnPrintPage(page);
    // The page is drawn in the units it was laid out in, scaled onto the device; the preview
    // goes on sizing its pages by the device's own figures.
    const CDeviceScales device = KeepDeviceScales();
    SetPageSizePixels(m_layoutPage.x, m_layoutPage.y);
    SetPPIPrinter(m_layoutPpi, m_layoutPpi);
    const bool drawn = wxHtmlPrintout::OnPrintPage(page);
    RestoreDeviceScales(device);
    return drawn;
}

void CReportPrintout::OnEndPrinting()
{
    EndPrintingDialog();
    wxHtmlPrintout::OnEndPrinting();
}

void CReportPrintout::EndPrintingDialog()
{
    if (m_printingDialog)
        m_printingDialog->Finish();
    m_printingDialog = nullptr;
}
