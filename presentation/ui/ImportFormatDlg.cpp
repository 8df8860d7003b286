#include "presentation/ui/ImportFormatDlg.h"

#include <algorithm>

#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "controls/NumberEdit.h"
#include "controls/NumberField.h"
#include "platform/BusyHook.h"

CImportFormatDlg::CImportFormatDlg(wxWindow* parent)
    : CLayoutFormatDlg(parent, kDialogId, "指定导入格式", kGridId,
                       {kModifyId, kUnitId, kMoveLeftId, kMoveRightId, kOpenTemplateId, kSaveTemplateId,
                        kDefaultTemplateId},
                       "导入")
{
    AddButton(kModifyId, "修改", 7, 7);
    AddButton(kUnitId, "单位", 50, 7);
    new wxStaticText(this, wxID_ANY, wxString::FromUTF8("忽略前"), At(97, 10), Size(23, 8));
    // Three whole digits, no decimals; the range is checked when the count is read.
    m_skipEdit = new CNumberEdit(this, kSkipEditId, 3, 0, At(124, 7), Size(35, 14));
    new wxStaticText(this, wxID_ANY, wxString::FromUTF8("行"), At(163, 10), Size(8, 8));
    // The toolkit's own size: its arrows do not fit the narrow size of the template.
    m_spin = new wxSpinButton(this, kSkipSpinId, At(173, 7), wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    m_spin->SetRange(0, kMaxSkipRows);
    AddButton(kMoveLeftId, "左移", 252, 7);
    AddButton(kMoveRightId, "右移", 294, 7);

    Bind(wxEVT_INIT_DIALOG, &CImportFormatDlg::OnInitDialog, this);
    m_skipEdit->Bind(wxEVT_KILL_FOCUS, &CImportFormatDlg::OnSkipFocusLost, this);
    m_skipEdit->Bind(wxEVT_KEY_DOWN, &CImportFormatDlg::OnSkipKeyDown, this);
    m_spin->Bind(wxEVT_SPIN, &CImportFormatDlg::OnSpin, this);
}

void CImportFormatDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    // Every sheet column gets a layout column; the extra ones are ignored.
    if (m_layout != nullptr && m_table != nullptr)
        while (m_layout->GetSize() < m_table->GetColCount())
            m_layout->Add(MakeXlsColumn(XlsKind::kIgnore));
    RefreshPreview();
}

bool CImportFormatDlg::TransferDataToWindow()
{
    m_skipEdit->SetText(std::to_string(m_skipRows));
    m_spin->SetValue(m_skipRows);
    return wxDialog::TransferDataToWindow();
}

bool CImportFormatDlg::TransferDataFromWindow()
{
    const std::optional<int> rows = ReadIntField(*m_skipEdit);
    if (!rows || !CheckIntRange(*m_skipEdit, *rows, 0, kMaxSkipRows))
        return false;
    m_skipRows = *rows;
    m_spin->SetValue(m_skipRows);
    return wxDialog::TransferDataFromWindow();
}

void CImportFormatDlg::RefreshPreview()
{
    if (m_layout == nullptr || m_table == nullptr)
        return;
    // A sheet of many rows still takes a moment to survey.
    CBusyScope busy;
    FillGrid(m_table->GetColCount(), *m_table, m_skipRows);
}

void CImportFormatDlg::ReadSkipAndRefresh()
{
    // A focus lost to Cancel lands here after the dialog has gone.
    if (IsShown() && TransferDataFromWindow())
        RefreshPreview();
}

void CImportFormatDlg::OnSkipFocusLost(wxFocusEvent& event)
{
    event.Skip();
    // Not inside the focus change itself: the range message moves the focus again.
    CallAfter(&CImportFormatDlg::ReadSkipAndRefresh);
}

void CImportFormatDlg::OnSpin(wxSpinEvent& event)
{
    ShowSkipRows(event.GetPosition());
}

void CImportFormatDlg::ShowSkipRows(int rows)
{
    m_skipEdit->SetText(std::to_string(rows));
    ReadSkipAndRefresh();
}

void CImportFormatDlg::OnSkipKeyDown(wxKeyEvent& event)
{
    // Up and Down count in the edit as the spin beside it does, from the number it shows (or the
    // last good count when it shows none), and stop at the ends of the range.
    const int key = event.GetKeyCode();
    const int step = key == WXK_UP || key == WXK_NUMPAD_UP ? 1 : key == WXK_DOWN || key == WXK_NUMPAD_DOWN ? -1 : 0;
    if (step == 0 || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    long shown = m_skipRows;
    if (!m_skipEdit->GetValue().ToLong(&shown))
        shown = m_skipRows;
    const int rows = static_cast<int>(std::clamp<long>(shown + step, 0, kMaxSkipRows));
    m_spin->SetValue(rows);
    ShowSkipRows(rows);
}
