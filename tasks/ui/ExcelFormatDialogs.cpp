/*
 * Opens the Excel export and import format dialogs over the owner window, passing the layout and
 * data by pointer. Each returns true only when its dialog closes with OK.
 */
#include "tasks/ui/ExcelFormatDialogs.h"

#include "controls/OwnerWindow.h"
#include "presentation/ui/ExportFormatDlg.h"
#include "presentation/ui/ImportFormatDlg.h"

bool CExcelFormatDialogs::EditExportFormat(CXlsLayout& layout, const CGoodsQtyArray& preview)
{
    CExportFormatDlg dialog(GetOwnerWindow());
    dialog.SetLayout(&layout);
    dialog.SetPreviewGoods(&preview);
    return dialog.ShowModal() == wxID_OK;
}

bool CExcelFormatDialogs::EditImportFormat(CXlsLayout& layout, const CSheetTable& table, int& skipRows)
{
    CImportFormatDlg dialog(GetOwnerWindow());
    dialog.SetLayout(&layout);
    dialog.SetSheetTable(&table);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // skipRows is written only on OK.
    skipRows = dialog.GetSkipRows();
    return true;
}
