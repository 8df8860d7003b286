#pragma once

#include <string>

#include <wx/grid.h>

class CInPlaceNumEdit;

// A grid cell edited in place with a numeric edit, so only a number of the cell's shape can be
// typed; the grid takes the edited text only when it is a whole number (modes 1 and 2) or a
// number (other modes) inside the cell's range.
class CGridCellNumEdit : public wxGridCellEditor
{
public:
    static constexpr int kSignedInteger = 1;
    static constexpr int kUnsignedInteger = 2;
    static constexpr int kReal = 3;

    CGridCellNumEdit() = default;

    void SetFormat(int wholeDigits, int decimalPlaces, bool negativeAllowed, int mode);
    void SetRange(double minimum, double maximum);
    int GetWholeDigits() const { return m_wholeDigits; }
    int GetDecimalPlaces() const { return m_decimalPlaces; }
    bool GetNegativeAllowed() const { return m_negativeAllowed; }
    int GetMode() const { return m_mode; }

    // Whether the grid may store the text. Whole-number modes compare with the range's ends
    // truncated toward zero.
    bool ValidateEdit(const std::string& text) const;

    // The running editor; nullptr before the first edit.
    CInPlaceNumEdit* GetEditor() const;

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    void StartingKey(wxKeyEvent& event) override;
    void StartingClick() override;
    wxGridCellEditor* Clone() const override;
    wxString GetValue() const override;

private:
    int m_wholeDigits = 8;
    int m_decimalPlaces = 4;
    bool m_negativeAllowed = true;
    int m_mode = kSignedInteger;
    double m_minimum = 0;
    double m_maximum = 0;
    std::string m_accepted;
};

// The numeric cell at (row, col); nullptr when the cell is of another kind or outside the grid.
CGridCellNumEdit* FindNumEditCell(const wxGrid& grid, int row, int col);
