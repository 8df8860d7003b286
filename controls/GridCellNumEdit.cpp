/*
 * Edits a numeric grid cell through a CInPlaceNumEdit. Create makes the control, and BeginEdit
 * aligns it like the cell and starts it with the table's text and the format from SetFormat.
 * EndEdit checks the result against the mode and the range from SetRange and keeps it, and
 * ApplyEdit then writes the kept text to the table. Clone copies the format and range but not the
 * editor or the accepted text.
 */
#include "controls/GridCellNumEdit.h"

#include <cmath>

#include "Element/Helpers.h"
#include "controls/InPlaceNumEdit.h"

void CGridCellNumEdit::SetFormat(int wholeDigits, int decimalPlaces, bool negativeAllowed, int mode)
{
    m_wholeDigits = wholeDigits;
    m_decimalPlaces = decimalPlaces;
    m_negativeAllowed = negativeAllowed;
    m_mode = mode;
}

void CGridCellNumEdit::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

bool CGridCellNumEdit::ValidateEdit(const std::string& text) const
{
    if (m_mode == kSignedInteger || m_mode == kUnsignedInteger)
    {
        if (!IsIntText(text))
            return false;
        // The exact value, not one held to 32 bits: a clamped value could pass for the maximum.
        const double value = TextToReal(text);
        // For example, a range of 0.5 to 10.9 accepts 0 through 10 in the whole-number modes.
        return std::trunc(m_minimum) <= value && value <= std::trunc(m_maximum);
    }
    if (!IsRealText(text))
        return false;
    const double value = TextToReal(text);
    return m_minimum <= value && value <= m_maximum;
}

CInPlaceNumEdit* CGridCellNumEdit::GetEditor() const
{
    // Create stores a CInPlaceNumEdit as the control, which this cast relies on.
    return static_cast<CInPlaceNumEdit*>(m_control);
}

void CGridCellNumEdit::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    m_control = new CInPlaceNumEdit(parent, id);
    // The control must exist before the base Create runs, because that call takes m_control and
    // pushes the event handler onto it.
    wxGridCellEditor::Create(parent, id, evtHandler);
}

void CGridCellNumEdit::BeginEdit(int row, int col, wxGrid* grid)
{
    // The text sits in the editor as it sits in the cell.
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE;
    grid->GetCellAlignment(row, col, &horizontal, &vertical);
    // The old alignment bits are cleared so the editor does not keep a previous cell's alignment.
    long style = GetEditor()->GetWindowStyleFlag() & ~(wxTE_RIGHT | wxTE_CENTRE);
    if (horizontal == wxALIGN_RIGHT)
        style |= wxTE_RIGHT;
    else if (horizontal == wxALIGN_CENTRE)
        style |= wxTE_CENTRE;
    GetEditor()->SetWindowStyleFlag(style);

    const std::string initial = grid->GetTable()->GetValue(row, col).utf8_string();
    GetEditor()->StartEdit(*grid, row, col, initial, m_wholeDigits, m_decimalPlaces, m_negativeAllowed);
}

bool CGridCellNumEdit::EndEdit(int, int, const wxGrid*, const wxString& oldval, wxString* newval)
{
    const std::string text = GetEditor()->GetText();
    // An unchanged or out-of-range text leaves the cell as it was; returning false tells the grid
    // not to apply it.
    if (text == oldval.utf8_string() || !ValidateEdit(text))
        return false;
    // Kept for ApplyEdit, which the grid calls after EndEdit returns true.
    m_accepted = text;
    if (newval != nullptr)
        *newval = wxString::FromUTF8(text);
    return true;
}

void CGridCellNumEdit::ApplyEdit(int row, int col, wxGrid* grid)
{
    grid->GetTable()->SetValue(row, col, wxString::FromUTF8(m_accepted));
}

void CGridCellNumEdit::Reset()
{
    GetEditor()->SetText(GetEditor()->GetInitialText());
}

void CGridCellNumEdit::StartingKey(wxKeyEvent& event)
{
    CInPlaceNumEdit& editor = *GetEditor();
    const int key = event.GetKeyCode();
    // Backspace works from the end of the text; a blank only selects it; any other key replaces it.
    if (key != WXK_BACK)
        editor.SelectAll();
    if (key == WXK_SPACE)
        return;
    // The starting key is sent on to the editor as a character event, so the editor's filter
    // treats it as typed.
    wxKeyEvent typed(event);
    typed.SetEventType(wxEVT_CHAR);
    typed.SetEventObject(&editor);
    typed.SetId(editor.GetId());
    editor.GetEventHandler()->ProcessEvent(typed);
}

void CGridCellNumEdit::StartingClick()
{
    GetEditor()->SetLeaveOnArrows(false);
}

wxGridCellEditor* CGridCellNumEdit::Clone() const
{
    auto* copy = new CGridCellNumEdit;
    copy->SetFormat(m_wholeDigits, m_decimalPlaces, m_negativeAllowed, m_mode);
    copy->SetRange(m_minimum, m_maximum);
    return copy;
}

wxString CGridCellNumEdit::GetValue() const
{
    return wxString::FromUTF8(GetEditor()->GetText());
}

CGridCellNumEdit* FindNumEditCell(const wxGrid& grid, int row, int col)
{
    if (row < 0 || col < 0 || row >= grid.GetNumberRows() || col >= grid.GetNumberCols())
        return nullptr;
    // The cell's attribute keeps its own reference, so the pointer outlives this one.
    wxGridCellEditorPtr editor(grid.GetCellEditor(row, col));
    return dynamic_cast<CGridCellNumEdit*>(editor.get());
}
