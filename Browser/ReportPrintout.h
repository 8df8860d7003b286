#pragma once

#include <wx/html/htmprint.h>

// A report page on paper, as the browser prints it: the page's whole width scaled down onto the
// printable width when it is wider (never cut at the right), every page unless the user picks a
// range in the print dialog.
class CReportPrintout : public wxHtmlPrintout
{
public:
    explicit CReportPrintout(const wxString& title = wxString());

    // The report's HTML (styles inline).
    void SetReport(const wxString& html);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

private:
    // The width of the laid-out report in device units when printed at ppi dots an inch.
    int ReportWidth(int ppi);
    int PrintableWidth();

    wxString m_html;
};
