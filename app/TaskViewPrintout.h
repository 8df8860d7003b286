#pragma once

#include <wx/print.h>

#include "presentation/PrintPages.h"

class CLoadTaskView;

// The printout of a task view: the page range the view prepared, each page drawn by the view.
class CTaskViewPrintout : public wxPrintout
{
public:
    CTaskViewPrintout(CLoadTaskView& view, const CPrintInfo& prepared, const wxString& title);

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;

    // True when the printer's paper turned out too small for the steps and nothing was printed.
    bool WasPageTooSmall() const { return m_pageTooSmall; }

private:
    // Maps the device so that a logical unit is a layout unit (a fixed fraction of an inch),
    // whatever the device's resolution or the preview's zoom.
    void MapLayoutUnits();
    // The drawing rectangle and the scales of the page on the current device.
    CPrintInfo MeasurePage();
    // Logical units per point on the DC, from the page's logical rectangle and its size.
    double UnitsPerPoint(const wxDC& dc, const wxRect& page) const;

    CLoadTaskView& m_view;
    CPrintInfo m_info;
    bool m_pageTooSmall = false;
};

// The page the print setup's paper gives on its printer: the prepared page range with the
// drawing rectangle of the paper less the setup's margins, in the layout units pages are drawn in.
CPrintInfo MeasureSetupPage(const CPrintInfo& prepared);
