#pragma once

#include <vector>

#include "app/LoadTaskView.h"

// The plan pages of one print job or preview: copies of the loaded containers it prints, taken
// as it starts, each container's pages after the other's and numbered as the container's own
// print numbers them.
class CPlanPrintCopy : public CLoadTaskView::CPrintCopy
{
public:
    explicit CPlanPrintCopy(const std::vector<const CLoadResult*>& containers);

    // The pages of every container together.
    static int CountPages(const std::vector<const CLoadResult*>& containers);

    void PrintPage(wxDC& dc, const CPrintInfo& info) const override;
    bool FitsPage(const CPrintInfo& page) const override;

private:
    std::vector<CLoadResult> m_containers;
};
