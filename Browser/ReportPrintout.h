#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/html/htmprint.h>
#include <wx/weakref.h>

#include "controls/PrintingDialog.h"

// A report page on paper, as the browser prints it: the page's whole width scaled down onto the
// printable width when it is wider (never cut at the right), every page unless the user picks a
// range in the print dialog. The report is laid out and broken into pages the same way on every
// device, so the preview shows the pages that print. A job on a printer shows the printing
// dialog while its pages are drawn.
class CReportPrintout : public wxHtmlPrintout
{
public:
    explicit CReportPrintout(const wxString& title = wxString());
    ~CReportPrintout() override;

    // The report's HTML (styles inline).
    void SetReport(const wxString& html);
    // Header and footer on every page; "@PAGESCNT@" is the pages that are printed.
    void SetHeader(const wxString& header);
    void SetFooter(const wxString& footer);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void OnEndPrinting() override;

private:
    // The width of the laid-out report in device units when printed at ppi dots an inch.
    int ReportWidth(int ppi);
    int PrintableWidth();
    // Lays the report out and counts its pages on the device of the moment.
    void LayOut();
    // The same, on a device of the report's own at a fixed resolution.
    void LayOutOnOwnDevice();
    // The device's context, page size and resolution, which the layout and the drawing of a
    // page replace for a while.
    struct CDeviceScales
    {
        wxDC* dc = nullptr;
        wxSize page;
        wxSize ppi;
    };
    CDeviceScales KeepDeviceScales();
    void RestoreDeviceScales(const CDeviceScales& scales);
    void EndPrintingDialog();
    // Counts the laid-out pages that show some of the report, drawing on the layout's device.
    void CountPagesThatShowTheReport(wxMemoryDC& dc, wxBitmap& page);

    wxString m_html;
    wxString m_header;
    wxString m_footer;
    // The pages printed; 0 before the layout.
    int m_pageCount = 0;
    // The page in the units it was laid out in, and their resolution; empty before the layout.
    wxSize m_layoutPage;
    int m_layoutPpi = 0;
    wxWeakRef<CPrintingDialog> m_printingDialog;
};
