#pragma once

#include "presentation/ui/LayoutFormatDlg.h"

class CNumberEdit;
class wxSpinButton;
class wxSpinEvent;

// "指定导入格式": assigns a column kind to each column of an imported sheet and sets how many
// leading rows the import passes over (the skipped rows are shaded in the preview).
class CImportFormatDlg : public CLayoutFormatDlg
{
public:
    enum
    {
        kDialogId = 197,
        kGridId = 1195,
        kUnitId = 1189,
        kModifyId = 1191,
        kOpenTemplateId = 1192,
        kSaveTemplateId = 1193,
        kDefaultTemplateId = 1194,
        kMoveLeftId = 1196,
        kMoveRightId = 1197,
        kSkipEditId = 1198,
        kSkipSpinId = 1199,
        kMaxSkipRows = 100,
    };

    explicit CImportFormatDlg(wxWindow* parent);

    // The sheet; it must outlive the dialog's run.
    void SetSheetTable(const CSheetTable* table) { m_table = table; }
    // The rows to pass over; read from the edit on OK and whenever the edit or the arrows change it.
    int GetSkipRows() const { return m_skipRows; }
    void SetSkipRows(int rows) { m_skipRows = rows; }

    bool TransferDataToWindow() override;
    // Reads the skip count; false, with the range message, when it is not a whole number in 0..100.
    bool TransferDataFromWindow() override;
    void RefreshPreview() override;

    CNumberEdit* GetSkipEdit() const { return m_skipEdit; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSkipFocusLost(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnSkipKeyDown(wxKeyEvent& event);
    // Shows the count in the edit and reads it as typed.
    void ShowSkipRows(int rows);
    // Reads the skip count and, when it is good, shows the preview with it.
    void ReadSkipAndRefresh();

    const CSheetTable* m_table = nullptr;
    int m_skipRows = 0;
    CNumberEdit* m_skipEdit = nullptr;
    wxSpinButton* m_spin = nullptr;
};
