#pragma once

#include <functional>
#include <utility>

#include <wx/dialog.h>

#include "catalogue/ui/ShownNumber.h"

class CBoxData;
class CBoxPreviewWnd;
class CColourPicker;
class CGoodsRestrictPage;
class CGoodsSizePage;
class CPageTabCtrl;
class CWeightUnitCombo;
class wxGridEvent;
class wxSpinButton;
class wxTextCtrl;

// The details of one goods type: name, description, weights, colour, stack class, price and
// pieces on the dialog, sizes on the "尺寸" page, orientation rules on the "摆放限制" page, and a
// preview of the carton that follows the colour, the real sizes and the orientation selected in
// the rules' grid. It edits the record it is given in place, as the user works and on 确定, which
// ends the dialog with wxID_OK only when every check passed. Callers hand it a copy and keep the
// copy only on wxID_OK.
class CGoodsDlg : public wxDialog
{
public:
    enum
    {
        kDialogId = 132,
        kTabId = 1003,
        kNameId = 1004,
        kDescriptionId = 1005,
        kFrameId = 1006,
        kNetWeightId = 1007,
        kColourId = 1008,
        kWeightUnitId = 1009,
        kPriceId = 1010,
        kPiecesId = 1011,
        kStackClassId = 1012,
        kGrossWeightId = 1013,
        kOkId = 1124,
        kStackSpinId = 1177,
        kPreviewId = 109,
        kRestrictGridId = 104
    };

    // Without a parent the dialog belongs to the active top-level window.
    explicit CGoodsDlg(wxWindow* parent = nullptr);

    // The record to edit; it must outlive the dialog's run.
    void SetRecord(CBoxData* record) { m_record = record; }
    CBoxData* GetRecord() const { return m_record; }

    // Builds the pages and the preview on the record, then runs the dialog.
    int ShowModal() override;

    CPageTabCtrl* GetTabs() const { return m_tabs; }
    CGoodsSizePage* GetSizePage() const { return m_sizePage; }
    CGoodsRestrictPage* GetRestrictPage() const { return m_restrictPage; }
    CBoxPreviewWnd* GetPreview() const { return m_preview; }

    // Checks and stores the dialog's fields, then the size page, then the rules; false, with a
    // message, at the first field that fails (what came before it stays stored).
    bool SaveAll();

    // Runs on 确定 once every check passed: the dialog ends only when it gives true; when it
    // gives false (having said why) the dialog stays with what was typed.
    void SetCommit(std::function<bool()> commit) { m_commit = std::move(commit); }

private:
    void CreateControls();
    bool CreatePages();
    void LoadControls();
    bool SaveWeights();
    bool SaveFields();

    void OnOk(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnSizeChanged(wxCommandEvent& event);
    void OnRuleSelected(wxGridEvent& event);
    void OnStackSpin(int step);

    CBoxData* m_record = nullptr;
    bool m_pagesCreated = false;
    CPageTabCtrl* m_tabs = nullptr;
    CGoodsSizePage* m_sizePage = nullptr;
    CGoodsRestrictPage* m_restrictPage = nullptr;
    CBoxPreviewWnd* m_preview = nullptr;
    CWeightUnitCombo* m_weightUnit = nullptr;
    CColourPicker* m_colour = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_stackClass = nullptr;
    wxTextCtrl* m_pieces = nullptr;
    wxSpinButton* m_stackSpin = nullptr;
    CShownNumber m_netWeight;
    CShownNumber m_grossWeight;
    CShownNumber m_price;
    std::function<bool()> m_commit;
};
