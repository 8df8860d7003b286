#pragma once

#include <array>

#include <functional>
#include <utility>

#include <wx/dialog.h>

#include "catalogue/ui/ShownNumber.h"

class CColourPicker;
class CContainerData;
class CLengthUnitCombo;
class CNumberEdit;
class CWeightUnitCombo;
class wxTextCtrl;

// The details of one container type. It edits the record it is given in place: the units as
// soon as the user picks one, everything else on 确定, which ends the dialog with wxID_OK only
// when every field passed its check. Callers hand it a copy and keep the copy only on wxID_OK.
class CContainerDlg : public wxDialog
{
public:
    enum
    {
        kDialogId = 143,
        kNameId = 1106,
        kDescriptionId = 1107,
        kColourId = 1105,
        kRealLengthId = 1099,
        kRealWidthId = 1100,
        kRealHeightId = 1101,
        kCornerLengthId = 1102,
        kCornerWidthId = 1103,
        kCornerHeightId = 1104,
        kLengthUnitId = 1111,
        kTareId = 1112,
        kCapacityId = 1010,
        kWeightUnitId = 1113,
        kCostId = 1176,
        kFrameId = 1006,
        kOkId = 1159
    };

    // Without a parent the dialog belongs to the active top-level window.
    explicit CContainerDlg(wxWindow* parent = nullptr);

    // The record to edit; it must outlive the dialog's run.
    void SetRecord(CContainerData* record) { m_record = record; }
    CContainerData* GetRecord() const { return m_record; }

    int ShowModal() override;

    // Shows the record; false when there is none.
    bool LoadControls();
    // Checks the fields in order and stores each; false, with a message, at the first that fails
    // (the fields before it stay stored).
    bool SaveControls();

    // Runs on 确定 once every check passed: the dialog ends only when it gives true; when it
    // gives false (having said why) the dialog stays with what was typed.
    void SetCommit(std::function<bool()> commit) { m_commit = std::move(commit); }

private:
    void CreateControls();
    void OnOk(wxCommandEvent& event);
    void OnLengthUnit(wxCommandEvent& event);
    void OnWeightUnit(wxCommandEvent& event);

    CContainerData* m_record = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    CColourPicker* m_colour = nullptr;
    CLengthUnitCombo* m_lengthUnit = nullptr;
    CWeightUnitCombo* m_weightUnit = nullptr;
    // Inner length, width, height, then the corner zone's.
    std::array<CShownNumber, 6> m_sizes;
    CShownNumber m_tare;
    CShownNumber m_capacity;  // never shown to the user: it travels through unchanged
    CShownNumber m_cost;
    std::function<bool()> m_commit;
};
