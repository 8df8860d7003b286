#pragma once

#include <functional>
#include <utility>

#include <wx/dialog.h>

#include "controls/BitmapImageList.h"

class CGoodsSet;
class CGridCtrl;
class wxGridEvent;
class wxTextCtrl;

// The details of one goods set: name, description, and its member goods with the pieces of each
// per set and the base goods (the member loaded in whole cartons), chosen by its check. Member
// changes go into the caller's set at once, name and description on 确定, which ends the dialog
// with wxID_OK only when the set has a name and a member. 取消 keeps the member changes made.
class CGoodsSetDlg : public wxDialog
{
public:
    enum
    {
        kDialogId = 151,
        kNameId = 1004,
        kDescriptionId = 1005,
        kGridId = 124,
        kOkId = 1134,
        kNewId = 1135,
        kPropertiesId = 1136,
        kDeleteId = 1137,
        kMenuId = 168,
        kPropertiesCommand = 32821,
        kNewCommand = 32822,
        kDeleteCommand = 32823
    };
    enum Column
    {
        kNumberColumn,
        kBaseColumn,
        kNameColumn,
        kDescriptionColumn,
        kAmountColumn,
        kPiecesColumn,
        kColumnCount
    };

    // Without a parent the dialog belongs to the active top-level window. The set must outlive
    // the dialog.
    explicit CGoodsSetDlg(CGoodsSet& set, wxWindow* parent = nullptr);

    CGridCtrl* GetGrid() const { return m_grid; }
    CGoodsSet& GetSet() const { return m_set; }

    // Shows the members, one row each.
    void FillMembers();

    // Runs on 确定 once every check passed: the dialog ends only when it gives true; when it
    // gives false (having said why) the dialog stays with what was typed.
    void SetCommit(std::function<bool()> commit) { m_commit = std::move(commit); }

private:
    void CreateControls();
    // The member of the chosen row (highlighted, with the focus frame), or -1.
    int FocusMember() const;
    void ShowBaseChecks(int baseRow);

    void NewMember();
    void EditMember();
    void DeleteMember();
    void OnOk(wxCommandEvent& event);
    void OnLeftClick(wxGridEvent& event);
    void OnCellChanged(wxGridEvent& event);

    CGoodsSet& m_set;
    CGridCtrl* m_grid = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    CBitmapImageList m_images;
    std::function<bool()> m_commit;
};
