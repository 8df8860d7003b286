#include "presentation/ui/LayoutFormatDlg.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/settings.h>

#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/SheetPreviewSurvey.h"
#include "presentation/ui/ColumnPickDlgs.h"
#include "presentation/ui/SheetPreviewTable.h"

namespace
{
constexpr int kTemplateOpenFailed = 63251;
constexpr int kTemplateSaveFailed = 63252;
constexpr int kTemplateFilter = 63253;
constexpr int kTemplateTooWide = 63392;
// Texts measured per column to size it: the widest by their characters, so that a font's own
// widths of narrow and wide characters can still decide among them.
constexpr std::size_t kMeasuredTextsPerColumn = 4;

FileQuestion TemplateQuestion(FileQuestionKind kind)
{
    FileQuestion question;
    question.kind = kind;
    question.filter = LoadResString(kTemplateFilter);
    // The filter's own extension, so a bare name is saved where the filter finds it again.
    question.defaultExtension = "etp";
    question.overwritePrompt = kind == FileQuestionKind::save;
    return question;
}

// A layout wider than a sheet cannot be kept as a template: says so before any file is chosen.
bool FitsTemplate(const CXlsLayout& layout)
{
    if (layout.GetSize() <= CXlsLayout::kMaxColumns)
        return true;
    ShowFormattedMessage(kTemplateTooWide,
                         {std::to_string(CXlsLayout::kMaxColumns), std::to_string(layout.GetSize())},
                         MessageButtons::ok, MessageIcon::warning);
    return false;
}
}  // namespace

wxColour SkippedRowColour()
{
    // Desktop themes may give the inactive caption nearly the grey of read-only cells; the
    // skipped rows must still stand out.
    const wxColour caption = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
    const wxColour plain = ReadOnlyCellBackground();
    const int distance = std::abs(caption.Red() - plain.Red()) + std::abs(caption.Green() - plain.Green()) +
                         std::abs(caption.Blue() - plain.Blue());
    return distance >= 48 ? caption : wxColour(191, 205, 219);
}

CLayoutFormatDlg::CLayoutFormatDlg(wxWindow* parent, int dialogId, const char* title, int gridId,
                                   const CButtonIds& ids, const char* okText)
    : wxDialog(parent, dialogId, wxString::FromUTF8(title))
{
    m_grid = new CGridCtrl(this, gridId, At(7, 27), Size(324, 177));
    m_preview = new CSheetPreviewTable;
    m_grid->SetTable(m_preview, true);
    AddButton(ids.openTemplate, "打开模板", 7, 210, 51);
    AddButton(ids.saveTemplate, "保存模板", 63, 210, 51);
    AddButton(ids.defaultTemplate, "设为缺省模板", 119, 210, 51);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8(okText), At(224, 210), Size(50, 14));
    new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消"), At(281, 210), Size(50, 14));
    ok->SetDefault();
    SetClientSize(Size(338, 231));
    CentreOnParent();

    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CLayoutFormatDlg::OnCellClick, this);
    m_grid->Bind(wxEVT_KEY_DOWN, &CLayoutFormatDlg::OnGridKeyDown, this);
    for (int id : {ids.modify, ids.unit, ids.moveLeft, ids.moveRight})
        NeedsChosenColumn(id);
    // The keyboard starts in the grid, where a column is chosen: the first buttons wait for one.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CallAfter([this] { m_grid->SetFocus(); });
    });
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnModify, this, ids.modify);
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnUnit, this, ids.unit);
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnMoveLeft, this, ids.moveLeft);
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnMoveRight, this, ids.moveRight);
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnOpenTemplate, this, ids.openTemplate);
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnSaveTemplate, this, ids.saveTemplate);
    Bind(wxEVT_BUTTON, &CLayoutFormatDlg::OnDefaultTemplate, this, ids.defaultTemplate);
}

void CLayoutFormatDlg::AddButton(int id, const char* text, int x, int y, int w, int h)
{
    new wxButton(this, id, wxString::FromUTF8(text), At(x, y), Size(w, h));
}

int CLayoutFormatDlg::GetSelectedLayoutColumn() const
{
    const int column = GetSelectedCol(*m_grid) - 1;
    const bool inGrid = column >= 0 && column + 1 < m_grid->GetColumnCount();
    return m_layout != nullptr && inGrid && column < m_layout->GetSize() ? column : -1;
}

void CLayoutFormatDlg::OnCellClick(wxGridEvent& event)
{
    // A click on a cell or on a title chooses its column, the one the buttons work on; the row
    // numbers choose nothing.
    const int column = event.GetCol();
    if (column < 1 || column >= m_grid->GetColumnCount())
    {
        event.Skip();
        return;
    }
    SelectCol(*m_grid, column);
}

void CLayoutFormatDlg::NeedsChosenColumn(int id)
{
    if (id == 0)
        return;
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            const bool chosen = GetSelectedLayoutColumn() >= 0;
            // A button greyed while it has the keyboard would leave the dialog with no focus, where
            // Esc and Enter reach nothing: the keyboard goes to the grid, where a column is chosen.
            wxWindow* button = FindWindow(event.GetId());
            if (!chosen && button != nullptr && (button->HasFocus() || wxWindow::FindFocus() == button))
                m_grid->SetFocus();
            event.Enable(chosen);
        },
        id);
}

void CLayoutFormatDlg::OnGridKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The preview is read-only: Enter in the grid, where the keyboard starts, presses the
    // default button as it does anywhere else in the dialog, instead of moving the focus cell.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
    {
        auto* button = dynamic_cast<wxButton*>(GetDefaultItem());
        if (button != nullptr && button->IsEnabled())
        {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
        }
        return;
    }
    event.Skip();
    const bool moves = key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN || key == WXK_HOME ||
                       key == WXK_END || key == WXK_PAGEUP || key == WXK_PAGEDOWN;
    // With Shift the key extends the selection; the grid's own rule stands.
    if (!moves || event.ShiftDown())
        return;
    // Once the grid has moved the focus cell.
    CallAfter([this] {
        const int column = m_grid->GetGridCursorCol();
        if (column < 1 || column >= m_grid->GetColumnCount() || m_grid->GetRowCount() == 0)
            return;
        // The grid has scrolled to the focus cell; the view stays where it is.
        m_grid->SetSelectedRange(0, column, m_grid->GetRowCount() - 1, column);
        m_grid->ForceRefresh();
    });
}

void CLayoutFormatDlg::FillGrid(int columns, const CSheetTable& table, int shadedRows)
{
    m_grid->ClearSelection();
    // The grid asks for the cells it shows: a sheet of any length is shown at once.
    m_preview->Show(*m_layout, table, columns, shadedRows);
    m_grid->ForgetCellAttrs();
    m_grid->SetRowCount(table.GetRowCount() + 1);
    m_grid->SetColumnCount(columns + 1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    // Each column as wide as its title and its few widest-looking texts; the row numbers as wide
    // as the last.
    const std::vector<std::vector<int>> widest = WidestRowsPerColumn(table, columns, kMeasuredTextsPerColumn);
    m_grid->FitColumnToRows(0, {0, table.GetRowCount()});
    for (int c = 0; c < columns; ++c)
    {
        std::vector<int> rows{0};
        for (const int row : widest[static_cast<std::size_t>(c)])
            rows.push_back(row + 1);
        m_grid->FitColumnToRows(c + 1, rows);
    }
    m_grid->ExpandLastColumn();
    m_grid->ForceRefresh();
}

void CLayoutFormatDlg::RefreshAndSelect(int column)
{
    RefreshPreview();
    // The focus cell goes with a moved column, so the next key starts from the column shown.
    const int row = m_grid->GetGridCursorRow();
    if (row >= m_grid->GetFixedRowCount() && row < m_grid->GetRowCount() && column + 1 < m_grid->GetColumnCount())
        m_grid->SetGridCursor(row, column + 1);
    SelectCol(*m_grid, column + 1);
}

void CLayoutFormatDlg::OnModify(wxCommandEvent&)
{
    const int column = GetSelectedLayoutColumn();
    if (column < 0)
        return;
    CColumnKindDlg dialog(this);
    if (const auto kind = RunListPick(dialog))
    {
        (*m_layout)[column] = MakeXlsColumn(*kind);
        RefreshAndSelect(column);
    }
}

void CLayoutFormatDlg::OnUnit(wxCommandEvent&)
{
    const int column = GetSelectedLayoutColumn();
    if (column >= 0 && ChooseColumnUnit((*m_layout)[column], this))
        RefreshAndSelect(column);
}

void CLayoutFormatDlg::OnMoveLeft(wxCommandEvent&)
{
    const int column = GetSelectedLayoutColumn();
    if (column < 1)
        return;
    m_layout->Swap(column, column - 1);
    RefreshAndSelect(column - 1);
}

void CLayoutFormatDlg::OnMoveRight(wxCommandEvent&)
{
    const int column = GetSelectedLayoutColumn();
    if (column < 0 || column + 2 >= m_grid->GetColumnCount() || column + 1 >= m_layout->GetSize())
        return;
    m_layout->Swap(column, column + 1);
    RefreshAndSelect(column + 1);
}

void CLayoutFormatDlg::OnOpenTemplate(wxCommandEvent&)
{
    const auto path = AskFileName(TemplateQuestion(FileQuestionKind::open));
    if (!path)
        return;
    CXlsLayout read;
    if (!read.Load(*path))
    {
        ShowMessage(kTemplateOpenFailed);
        return;
    }
    *m_layout = read;
    RefreshPreview();
}

void CLayoutFormatDlg::OnSaveTemplate(wxCommandEvent&)
{
    if (!FitsTemplate(*m_layout))
        return;
    const auto path = AskFileName(TemplateQuestion(FileQuestionKind::save));
    if (path && !m_layout->Save(*path))
        ShowMessage(kTemplateSaveFailed);
}

void CLayoutFormatDlg::OnDefaultTemplate(wxCommandEvent&)
{
    if (!FitsTemplate(*m_layout))
        return;
    const auto path = GetDefaultTemplatePath();
    if (!path || !m_layout->Save(*path))
        ShowMessage(kTemplateSaveFailed);
}
