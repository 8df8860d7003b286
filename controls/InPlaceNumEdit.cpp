#include "controls/InPlaceNumEdit.h"

#include <algorithm>

#include <wx/grid.h>

CInPlaceNumEdit::CInPlaceNumEdit(wxWindow* parent, wxWindowID id)
    : CNumberEdit(parent, id, 9, 4, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxNO_BORDER)
{
    Bind(wxEVT_KEY_DOWN, &CInPlaceNumEdit::OnKeyDown, this);
    Bind(wxEVT_TEXT, &CInPlaceNumEdit::OnTextChanged, this);
}

void CInPlaceNumEdit::StartEdit(wxGrid& grid, int row, int col, const std::string& initialText, int wholeDigits,
                                int decimalPlaces, bool negativeAllowed)
{
    m_grid = &grid;
    m_row = row;
    m_col = col;
    m_initialText = initialText;
    m_leaveOnArrows = true;
    SetText(initialText);
    SetWholeDigits(wholeDigits);
    SetDecimalDigits(decimalPlaces);
    SetNegativeAllowed(negativeAllowed);
    // GTK selects the whole text when the entry takes the focus: the caret goes to the end after.
    SetFocus();
    SetInsertionPointEnd();
}

void CInPlaceNumEdit::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool sideways = key == WXK_LEFT || key == WXK_RIGHT;
    const bool upOrDown = key == WXK_UP || key == WXK_DOWN || key == WXK_PAGEUP || key == WXK_PAGEDOWN;
    if ((!sideways && !upOrDown) || m_grid == nullptr)
    {
        event.Skip();
        return;
    }
    if (!m_leaveOnArrows && !event.ControlDown())
    {
        // Left and right move the caret; up and down have nothing to do in one line and must not
        // reach the grid, which would move its cursor under the edit.
        if (sideways)
            event.Skip();
        return;
    }
    wxGrid& grid = *m_grid;
    grid.DisableCellEditControl();
    switch (key)
    {
    case WXK_UP: grid.MoveCursorUp(false); break;
    case WXK_DOWN: grid.MoveCursorDown(false); break;
    case WXK_LEFT: grid.MoveCursorLeft(false); break;
    case WXK_RIGHT: grid.MoveCursorRight(false); break;
    case WXK_PAGEUP: grid.MovePageUp(); break;
    default: grid.MovePageDown(); break;
    }
}

void CInPlaceNumEdit::OnTextChanged(wxCommandEvent& event)
{
    WidenToText();
    event.Skip();
}

void CInPlaceNumEdit::WidenToText()
{
    if (!IsShown() || GetParent() == nullptr)
        return;
    const int textWidth = GetTextExtent(GetValue() + wxString::FromUTF8("  ")).x;
    const int wanted = GetSizeFromTextSize(textWidth).x;
    const wxRect rect = GetRect();
    if (rect.width >= wanted)
        return;
    const int room = GetParent()->GetClientSize().x - rect.x;
    const int width = std::min(wanted, room);
    if (width > rect.width)
        SetSize(rect.x, rect.y, width, rect.height);
}
