#pragma once

#include <memory>
#include <optional>

#include <wx/print.h>
#include <wx/weakref.h>

#include "app/LoadTaskView.h"
#include "controls/PaperCheckedPrintout.h"
#include "controls/Printing.h"
#include "controls/PrintingDialog.h"
#include "presentation/PrintPages.h"

// The printout of a task view: the page range the view prepared, and a copy of what the view
// prints taken as the printout is made, so that the job prints what was shown when it started.
// The page is measured on each device from the paper it gives, less margins found once for the
// job (or given for a preview), never while a page is drawn. A job on a printer shows the
// printing dialog while its pages are drawn.
class CTaskViewPrintout : public CPaperCheckedPrintout
{
public:
    CTaskViewPrintout(CLoadTaskView& view, const CPrintInfo& prepared, const wxString& title);
    ~CTaskViewPrintout() override;

    // The margins the pages keep, found before: a preview's pages are drawn while it paints,
    // where the printing system must not be asked, and a job without a print dialog prints on
    // the printer they were found for. Else each job looks up its printer's before its first
    // page.
    void SetMargins(const CPageMargins& margins)
    {
        m_margins = margins;
        m_marginsGiven = true;
    }
    // The print switch prints with no window at all: no printing dialog.
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    void OnEndPrinting() override;

private:
    // Maps the device so that a logical unit is a layout unit (a fixed fraction of an inch),
    // whatever the device's resolution or the preview's zoom; false when the device does not
    // tell its resolution.
    bool MapLayoutUnits();
    // The page on the current device, with the margins found for the job.
    CPrintInfo MeasurePage();
    // Logical units per point on the DC, from the page's logical rectangle and its size.
    double UnitsPerPoint(const wxDC& dc, const wxRect& page) const;
    // The margins on the job's printer: the print dialog's choice, which the shared data's
    // native settings hold while the job runs.
    CPageMargins LookUpJobMargins() const;
    void EndPrintingDialog();

    std::unique_ptr<CLoadTaskView::CPrintCopy> m_pages;
    CPrintInfo m_info;
    std::optional<CPageMargins> m_margins;
    bool m_marginsGiven = false;
    bool m_quiet = false;
    wxWeakRef<CPrintingDialog> m_printingDialog;
};

// The page the print setup's paper gives: the prepared page range with the drawing rectangle of
// the paper less the margins, in the layout units pages are drawn in; the margins are the
// setup's widened to its printer's, or those given.
CPrintInfo MeasureSetupPage(const CPrintInfo& prepared);
CPrintInfo MeasureSetupPage(const CPrintInfo& prepared, const CPageMargins& margins);
