#pragma once

#include "tasks/ExcelExchange.h"

// Accepts every Excel export and import with the layout as given (the built-in one), from the
// first row unless told to skip some, and keeps nothing of the sheet; counts the imports it was
// asked about. Puts the previous hook back when it goes.
class CAcceptingExcelFormat : public CExcelFormatHook
{
public:
    CAcceptingExcelFormat() : m_previous(SetExcelFormatHook(this)) {}
    ~CAcceptingExcelFormat() override { SetExcelFormatHook(m_previous); }
    CAcceptingExcelFormat(const CAcceptingExcelFormat&) = delete;
    CAcceptingExcelFormat& operator=(const CAcceptingExcelFormat&) = delete;

    bool EditExportFormat(CXlsLayout&, const CGoodsQtyArray&) override { return true; }
    bool EditImportFormat(CXlsLayout&, const CSheetTable&, int& skipRows) override
    {
        ++shown;
        skipRows = rowsToSkip;
        return true;
    }
    int shown = 0;
    int rowsToSkip = 0;

private:
    CExcelFormatHook* m_previous;
};
