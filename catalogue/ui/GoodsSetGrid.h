#pragma once

#include "Element/GoodsSet.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ui/CatalogueGrid.h"

// The catalogue's goods sets by name, with the number of member goods of each.
class CGoodsSetGrid : public CCatalogueGrid
{
public:
    enum
    {
        kMenuId = 146,
        kPropertiesCommand = 32804,
        kNewCommand = 32805,
        kDeleteCommand = 32806,
        kReloadCommand = 32807
    };

    // Loads the sets and shows them.
    CGoodsSetGrid(wxWindow* parent, wxWindowID id);

    CGoodsSetList& GetList() { return m_list; }

protected:
    std::vector<int> HeaderIds() const override;
    int RecordCount() const override { return m_list.GetSize(); }
    std::vector<std::string> RowTexts(int index) const override;
    int EditRecord(int index) override;
    int NewRecord() override;
    void RemoveRecord(int index) override;
    void LoadList() override { m_table.Load(); }

private:
    CGoodsSetList m_list;
    CGoodsSetTable m_table{m_list};
};
