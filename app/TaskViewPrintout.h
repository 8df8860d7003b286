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
    bool OnPrintPage(int page) override;

private:
    // Logical units per point on the DC, from the page's logical rectangle and its size.
    double UnitsPerPoint(const wxDC& dc, const wxRect& page) const;

    CLoadTaskView& m_view;
    CPrintInfo m_info;
};
