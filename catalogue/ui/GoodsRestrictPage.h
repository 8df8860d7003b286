#pragma once

#include "controls/TabPageDlg.h"

class CBoxData;
class CRestrictGrid;

// The "摆放限制" page of the goods dialog: the grid of the six orientations' rules, filling the
// page. The grid's events (id 104) rise to the goods dialog.
class CGoodsRestrictPage : public CTabPageDlg
{
public:
    enum
    {
        kTemplateId = 133,
        kGridId = 104
    };

    // Set the record before Create; it must outlive the page.
    void SetRecord(CBoxData* record) { m_record = record; }
    // Builds the page with its grid and fills the grid.
    bool Create(wxWindow* parent);

    CRestrictGrid* GetGrid() const { return m_grid; }

private:
    CBoxData* m_record = nullptr;
    CRestrictGrid* m_grid = nullptr;
};
