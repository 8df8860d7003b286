#pragma once

#include <array>

#include <wx/event.h>

#include "catalogue/ui/ShownNumber.h"
#include "controls/TabPageDlg.h"

class CBoxData;
class CLengthUnitCombo;
class wxRadioButton;
class wxSpinEvent;
class wxStaticText;

// Queued to the goods dialog (the page's top-level window) after a real size changed, so the
// preview can follow (+3203).
wxDECLARE_EVENT(EVT_GOODS_SIZE_CHANGED, wxCommandEvent);

// The "尺寸" page of the goods dialog: the real size of a carton, its load size (the real size
// after deformation) and the least bottom support, in the record's length unit. The deformation
// is typed in one of three forms, chosen by the radios: a percentage of the real size, a
// tolerance added to it, or the load size itself; the page keeps the other two in step as an
// edit loses the focus. Real and load sizes and the unit go into the record at once; SaveData
// checks and stores the page on OK.
class CGoodsSizePage : public CTabPageDlg
{
public:
    enum
    {
        kTemplateId = 134,
        kPercentModeId = 1034,
        kToleranceModeId = 1033,
        kLoadModeId = 1035,
        kUnitId = 1011
    };
    // The rows of the page: length, width, height.
    static constexpr int kDimCount = 3;
    // Edit ids per row.
    static constexpr int kRealIds[kDimCount] = {135, 139, 143};
    static constexpr int kPercentIds[kDimCount] = {137, 141, 145};
    static constexpr int kToleranceIds[kDimCount] = {1036, 1037, 1038};
    static constexpr int kLoadIds[kDimCount] = {138, 142, 144};
    static constexpr int kSupportIds[kDimCount] = {147, 151, 156};
    // The spin beside each edit, per row: real size, percentage, tolerance, load size, support.
    static constexpr int kSpinIds[kDimCount][5] = {
        {1073, 134, 152, 157, 149}, {1074, 148, 154, 158, 153}, {1075, 150, 155, 162, 163}};

    // Set the record before Create; it must outlive the page.
    void SetRecord(CBoxData* record) { m_record = record; }
    // Builds the page and shows the record.
    bool Create(wxWindow* parent);

    // What leaving an edit runs, for each size edit typed into since it was last recomputed
    // (the one the user is typing in as OK is pressed): its number goes into the record and
    // the other forms follow. False, with the message, when a number is refused.
    bool CommitEdits();

    // Checks and stores supports, load sizes and real sizes in that order; false, with a
    // message, at the first field that fails (the fields before it stay stored).
    bool SaveData();

    // The unit the numbers are read in.
    std::uint8_t GetUnit() const;

private:
    // The edits of a row, in the order of the page's columns.
    enum class Form { real, percent, tolerance, load, support };

    struct Row
    {
        CShownNumber real;
        CShownNumber percent;
        CShownNumber tolerance;
        CShownNumber load;
        CShownNumber support;
    };

    void CreateControls();
    void LoadControls();
    void ShowUnitNames();
    void OnInputModeChanged();
    CShownNumber& Field(int dim, Form form);

    // What the loss of the focus runs for the edit of one form in one row.
    void Recompute(int dim, Form form);
    // The recomputation itself; false when a number was refused (with its message).
    bool RecomputeFrom(int dim, Form form);
    bool RecomputeFromPercent(int dim);
    bool RecomputeFromTolerance(int dim);
    bool RecomputeFromLoad(int dim);
    void ShowDeformation(int dim);

    void OnEditKillFocus(wxFocusEvent& event, int dim, Form form);
    void OnSpin(wxSpinEvent& event, int dim, Form form, int step);
    void OnUnitChanged(wxCommandEvent& event);

    CBoxData* m_record = nullptr;
    std::array<Row, kDimCount> m_rows;
    std::array<wxStaticText*, 9> m_unitLabels{};
    // The spin beside each edit, by row and form.
    std::array<std::array<wxWindow*, 5>, kDimCount> m_spins{};
    wxRadioButton* m_percentMode = nullptr;
    wxRadioButton* m_toleranceMode = nullptr;
    wxRadioButton* m_loadMode = nullptr;
    CLengthUnitCombo* m_unit = nullptr;
    // Set while a recomputation (and a message it shows) runs.
    bool m_recomputing = false;
};
