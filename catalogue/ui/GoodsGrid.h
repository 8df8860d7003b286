#pragma once

#include "Element/BoxList.h"
#include "catalogue/BoxTable.h"
#include "catalogue/ui/CatalogueGrid.h"

// The catalogue's goods (table BOX) by name: sizes and net weight in each goods' own units.
class CGoodsGrid : public CCatalogueGrid
{
public:
    enum
    {
        kMenuId = 141,
        kPropertiesCommand = 32794,
        kNewCommand = 32795,
        kDeleteCommand = 32796,
        kReloadCommand = 32797
    };

    // Loads the goods and shows them.
    CGoodsGrid(wxWindow* parent, wxWindowID id);

    CBoxList& GetList() { return m_list; }

protected:
    std::vector<int> HeaderIds() const override;
    int RecordCount() const override { return m_list.GetSize(); }
    std::vector<std::string> RowTexts(int index) const override;
    int EditRecord(int index) override;
    int NewRecord() override;
    void RemoveRecord(int index) override;
    void LoadList() override { m_table.Load(); }

private:
    CBoxList m_list;
    CBoxTable m_table{m_list};
};
