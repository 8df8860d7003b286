/*
 * Gives each catalogue tab page a grid sized to its client area, with its columns refitted on
 * every resize. The instantiations below supply the code for the goods and goods-set pages.
 */
#include "catalogue/ui/CatalogueGridPages.h"

#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"

template <typename Grid, int kPageId, int kGridId>
CCatalogueGridPage<Grid, kPageId, kGridId>::CCatalogueGridPage(wxWindow* parent) : CTabPageDlg(parent, kPageId)
{
    m_grid = new Grid(this, kGridId);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skipped so that other size handlers still get the event.
        event.Skip();
        m_grid->SetSize(GetClientSize());
        m_grid->FitColumns();
    });
}

template class CCatalogueGridPage<CGoodsGrid, 149, 110>;
template class CCatalogueGridPage<CGoodsSetGrid, 150, 112>;
