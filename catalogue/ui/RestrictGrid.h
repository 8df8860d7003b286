#pragma once

#include "controls/GridCtrl.h"

class CBoxData;

// The six orientations of a goods type, one row each under a header row: allowed, whether the
// top face carries other cartons and from which stack class on, and whether a layer limit
// applies and how many layers. Cells that do not apply are read-only and grey; the states
// follow each change of a check cell.
class CRestrictGrid : public CGridCtrl
{
public:
    enum Column
    {
        kAllowColumn,
        kLoadBearingColumn,
        kSupportClassColumn,
        kLayerLimitColumn,
        kMaxLayersColumn,
        kColumnCount
    };

    CRestrictGrid(wxWindow* parent, wxWindowID id, CBoxData* record);

    // Shows the record's six rules.
    void Fill();
    // Stores the six rules into the record; rows of orientations not allowed too.
    bool Save();
    // Sets the read-only states, colours and restarted numbers from the check cells.
    void UpdateCells();

private:
    void OnLeftClick(wxGridEvent& event);

    CBoxData* m_record;
};
