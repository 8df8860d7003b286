#pragma once

#include "Element/BoxList.h"
#include "catalogue/BoxTable.h"
#include "catalogue/SharedRecords.h"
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

    // Shows the catalogue's shared list, read first when it must be.
    CGoodsGrid(wxWindow* parent, wxWindowID id);
    ~CGoodsGrid() override;

    CBoxList& GetList() { return m_records.GetList(); }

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
    CSharedRecords<CBoxTable>& m_records;
};
