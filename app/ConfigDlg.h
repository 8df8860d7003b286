#pragma once

#include <string>

#include <wx/dialog.h>

class CIniFile;
class wxCheckBox;
class wxSlider;
class wxSpinButton;
class wxTextCtrl;

// The settings dialog: the catalogue file and the two algorithm settings of config.ini. The
// configuration changes only when OK's checks pass; the caller writes the file. The controls
// show the stored values once constructed.
class CConfigDlg : public wxDialog
{
public:
    static constexpr int kDialogId = 184;
    static constexpr int kPathId = 1163;
    static constexpr int kBrowseId = 1164;
    static constexpr int kStepLimitCheckId = 1173;
    static constexpr int kStepLimitId = 1169;
    static constexpr int kStepSpinId = 1170;
    static constexpr int kLevelSliderId = 1174;
    static constexpr int kLevelId = 1175;
    static constexpr int kMaxPathLength = 255;

    // programDir (ending with '/') is where relative catalogue paths start.
    CConfigDlg(CIniFile& config, const std::string& programDir, wxWindow* parent);

    // OK's work: checks the fields and the catalogue, then stores the three keys. False, with the
    // message shown and the configuration untouched, when a check fails.
    bool SaveValues();
    // Browse: asks for a catalogue file and takes it when its version is accepted, else 63203.
    void BrowseDatabase();

private:
    void OnStepLimitClicked();
    void ShowSliderLevel();
    // The folder of the catalogue the path edit names, where Browse starts; empty when it is none.
    std::string ShownDatabaseFolder() const;
    void Build();

    CIniFile& m_config;
    std::string m_programDir;
    int m_storedStepLimit;
    int m_storedLevel;

    wxTextCtrl* m_path = nullptr;
    wxCheckBox* m_stepLimitCheck = nullptr;
    wxTextCtrl* m_stepLimit = nullptr;
    wxSpinButton* m_stepSpin = nullptr;
    wxSlider* m_levelSlider = nullptr;
    wxTextCtrl* m_level = nullptr;
};
