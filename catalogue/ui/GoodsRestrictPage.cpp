/*
 * Builds the rules page only when a record is set, then lays the grid over the whole page and
 * fills it from that record.
 */
#include "catalogue/ui/GoodsRestrictPage.h"

#include <wx/sizer.h>

#include "catalogue/ui/RestrictGrid.h"

bool CGoodsRestrictPage::Create(wxWindow* parent)
{
    if (!m_record || !CTabPageDlg::Create(parent, kTemplateId))
        return false;
    m_grid = new CRestrictGrid(this, kGridId, m_record);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND);
    SetSizer(sizer);
    m_grid->Fill();
    return true;
}
