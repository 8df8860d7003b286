#pragma once

#include "Element/ContainerData.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/ui/CatalogueGrid.h"

// The catalogue's container types (table CON) by name: sizes in mm and tare in g, as stored.
class CContainerGrid : public CCatalogueGrid
{
public:
    enum
    {
        kMenuId = 142,
        kPropertiesCommand = 32781,
        kNewCommand = 32782,
        kDeleteCommand = 32783,
        kReloadCommand = 32784
    };

    // Loads the containers and shows them.
    CContainerGrid(wxWindow* parent, wxWindowID id);

    CContainerList& GetList() { return m_list; }

protected:
    std::vector<int> HeaderIds() const override;
    int RecordCount() const override { return m_list.GetSize(); }
    std::vector<std::string> RowTexts(int index) const override;
    int EditRecord(int index) override;
    int NewRecord() override;
    void RemoveRecord(int index) override;
    void LoadList() override { m_table.Load(); }

private:
    CContainerList m_list;
    CContainerTable m_table{m_list};
};
