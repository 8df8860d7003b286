/*
 * Adds add, delete and rename to the shared layout dialog for an export layout. It previews each
 * goods item as one row of the texts its columns would export. Every edit ends in RefreshPreview
 * or RefreshAndSelect, so the grid follows the layout. The layout and goods are pointers the
 * caller sets.
 */
#include "presentation/ui/ExportFormatDlg.h"

#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/InputDlg.h"
#include "platform/StringTable.h"
#include "presentation/ui/ColumnPickDlgs.h"

CExportFormatDlg::CExportFormatDlg(wxWindow* parent)
    : CLayoutFormatDlg(parent, kDialogId, "指定导出格式", kGridId,
                       {kModifyId, kUnitId, kMoveLeftId, kMoveRightId, kOpenTemplateId, kSaveTemplateId,
                        kDefaultTemplateId},
                       "导出")
{
    AddButton(kAddId, "增加", 7, 7);
    AddButton(kDeleteId, "删除", 48, 7);
    AddButton(kModifyId, "修改", 89, 7);
    AddButton(kRenameId, "更名", 131, 7);
    AddButton(kUnitId, "单位", 173, 7);
    AddButton(kMoveLeftId, "左移", 252, 7);
    AddButton(kMoveRightId, "右移", 294, 7);

    // Delete and Rename stay greyed until a layout column is chosen; the base class does the same
    // for the ids passed to it.
    NeedsChosenColumn(kDeleteId);
    NeedsChosenColumn(kRenameId);

    Bind(wxEVT_INIT_DIALOG, &CExportFormatDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CExportFormatDlg::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CExportFormatDlg::OnDelete, this, kDeleteId);
    Bind(wxEVT_BUTTON, &CExportFormatDlg::OnRename, this, kRenameId);
}

void CExportFormatDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Skipped so the base handling still transfers data before the preview is built.
    event.Skip();
    RefreshPreview();
}

void CExportFormatDlg::RefreshPreview()
{
    if (m_layout == nullptr)
        return;
    // Rebuilt from scratch on each refresh and kept in the member, because the grid reads these
    // rows after this returns.
    m_previewRows.rows.clear();
    if (m_goods != nullptr)
        for (const CGoodsQty& goods : *m_goods)
        {
            std::vector<CSharedText>& cells = m_previewRows.rows.emplace_back();
            for (const CXlsColumn& column : *m_layout)
                cells.push_back(column.GetExportText(goods));
        }
    // The width comes from the layout, so without goods the titles still show above an empty
    // preview.
    FillGrid(m_layout->GetSize(), m_previewRows);
}

void CExportFormatDlg::OnAdd(wxCommandEvent&)
{
    if (m_layout == nullptr)
        return;
    CColumnKindDlg dialog(this);
    if (const auto kind = RunListPick(dialog))
    {
        m_layout->Add(MakeXlsColumn(*kind));
        // The new column is the last one and gets selected: with three columns it is index 3, grid
        // column 4.
        RefreshAndSelect(m_layout->GetSize() - 1);
    }
}

void CExportFormatDlg::OnDelete(wxCommandEvent&)
{
    const int column = GetSelectedLayoutColumn();
    if (column < 0)
        return;
    m_layout->RemoveAt(column);
    RefreshPreview();
}

void CExportFormatDlg::OnRename(wxCommandEvent&)
{
    const int column = GetSelectedLayoutColumn();
    if (column < 0)
        return;
    CXlsColumn& target = (*m_layout)[column];
    std::string title = target.title;
    // Only a result of 1 counts as accepted; anything else leaves the title unchanged.
    if (InputText(title, LoadResString(63246), LoadResString(63247), this) != 1)
        return;
    // The typed text goes through MakeTemplateTitle with the old title and the kind, not stored as
    // typed.
    target.title = MakeTemplateTitle(title, target.title, target.kind);
    RefreshAndSelect(column);
}
