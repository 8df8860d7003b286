#pragma once

#include "Element/GoodsQty.h"
#include "presentation/ui/LayoutFormatDlg.h"

// "指定导出格式": shapes the column layout of an Excel export against a preview of the goods
// that will be written (every preview cell read-only).
class CExportFormatDlg : public CLayoutFormatDlg
{
public:
    enum
    {
        kDialogId = 193,
        kGridId = 1178,
        kAddId = 1179,
        kDeleteId = 1180,
        kModifyId = 1181,
        kMoveLeftId = 1182,
        kMoveRightId = 1183,
        kRenameId = 1184,
        kUnitId = 1185,
        kSaveTemplateId = 1186,
        kOpenTemplateId = 1187,
        kDefaultTemplateId = 1188,
    };

    explicit CExportFormatDlg(wxWindow* parent);

    // The goods of the preview; they must outlive the dialog's run.
    void SetPreviewGoods(const CGoodsQtyArray* goods) { m_goods = goods; }

    void RefreshPreview() override;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);

    const CGoodsQtyArray* m_goods = nullptr;
    // The rows the preview shows, kept while the grid shows them.
    CSheetTable m_previewRows;
};
