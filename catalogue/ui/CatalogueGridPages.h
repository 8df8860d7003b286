#pragma once

#include "controls/TabPageDlg.h"

class CGoodsGrid;
class CGoodsSetGrid;

// Tab pages that each hold one catalogue grid over their whole client area.
template <typename Grid, int kPageId, int kGridId>
class CCatalogueGridPage : public CTabPageDlg
{
public:
    enum
    {
        kPage = kPageId,
        kGrid = kGridId
    };

    explicit CCatalogueGridPage(wxWindow* parent);

    Grid* GetGrid() const { return m_grid; }

private:
    Grid* m_grid = nullptr;
};

using CGoodsGridPage = CCatalogueGridPage<CGoodsGrid, 149, 110>;
using CGoodsSetGridPage = CCatalogueGridPage<CGoodsSetGrid, 150, 112>;
