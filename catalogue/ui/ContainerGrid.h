#pragma once

#include "Element/ContainerData.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/SharedRecords.h"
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

    // Shows the catalogue's shared list, read first when it must be.
    CContainerGrid(wxWindow* parent, wxWindowID id);
    ~CContainerGrid() override;

    CContainerList& GetList() { return m_records.GetList(); }

protected:
    std::vector<int> HeaderIds() const override;
    int RecordCount() const override { return m_records.GetList().GetSize(); }
    std::vector<std::string> RowTexts(int index) const override;
    CGuid RecordId(int index) const override;
    CGuid EditRecord(int index) override;
    CGuid NewRecord() override;
    void RemoveRecord(int index) override;
    void LoadList() override;
    bool ReadListIfNeeded() override;

private:
    CSharedRecords<CContainerTable>& m_records;
};
