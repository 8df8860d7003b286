#pragma once

#include "tasks/ExcelExchange.h"

// The Excel commands' format dialogs as windows, over the active top-level window. The shell
// installs it with SetExcelFormatHook.
class CExcelFormatDialogs : public CExcelFormatHook
{
public:
    bool EditExportFormat(CXlsLayout& layout, const CGoodsQtyArray& preview) override;
    bool EditImportFormat(CXlsLayout& layout, const CSheetTable& table, int& skipRows) override;
};
