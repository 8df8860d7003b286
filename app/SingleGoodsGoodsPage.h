#pragma once

#include "app/GoodsPage.h"

class CSBMCDoc;

// The goods page of the single-goods task: one goods or one set, chosen from either tab, shown
// in one row. It has no lines to reorder and no cell to edit; records it adds to the catalogue
// get new identifiers.
class CSBMCGoodsPage : public CGoodsPage
{
public:
    // Builds the page in parent for the task; false when a window cannot be made.
    bool Create(wxWindow* parent, CSBMCDoc& task);

    void RefreshTaskGrid() override;
    void Select() override;
    void Unselect() override;
    void Modify() override;
    void ImportToDatabase() override;

protected:
    // The task's one goods or set needs no row chosen.
    bool HasRecordToChange() override;

private:
    CSBMCDoc* m_task = nullptr;
};
