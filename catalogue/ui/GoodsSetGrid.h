#pragma once

#include "Element/GoodsSet.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/SharedRecords.h"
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

    // Shows the catalogue's shared list, read first when it must be.
    CGoodsSetGrid(wxWindow* parent, wxWindowID id);
    ~CGoodsSetGrid() override;

    CGoodsSetList& GetList() { return m_records.GetList(); }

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
    CSharedRecords<CGoodsSetTable>& m_records;
};
