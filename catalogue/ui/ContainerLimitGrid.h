#pragma once

#include "controls/BitmapImageList.h"
#include "controls/GridCtrl.h"

class CContainerLimitArray;

// The container lines of a task: each container's name and description, and the most containers
// of that type a plan may use, edited in place from 1 to 1000. Save writes the edited counts back.
class CContainerLimitGrid : public CGridCtrl
{
public:
    enum Column
    {
        kNumberColumn,
        kNameColumn,
        kDescriptionColumn,
        kCountColumn,
        kColumnCount
    };

    // The lines must outlive the grid.
    CContainerLimitGrid(wxWindow* parent, wxWindowID id, CContainerLimitArray& lines);

    void Fill();
    // Stores each count cell that holds a number from 1 to 1000; a line without a limit whose
    // cell was left empty keeps having none.
    void Save();

private:
    CContainerLimitArray& m_lines;
    CBitmapImageList m_images;
};
