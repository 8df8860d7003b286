/*
 * Lets the user edit three config.ini keys: the catalogue path in [Main] DBPath and, in
 * [Algorithm], the step limit MaxBlockSingleBox (-1 for none) and the level ComputeLevel. The
 * constructor builds the controls and fills them from the configuration; after that, handlers keep
 * each text field in step with its spin button or slider. OK runs SaveValues, which checks both
 * numbers and the catalogue before it writes any key. Paths are stored relative to the program
 * folder where ChooseStoredPath can make them so, while Browse and the checks work on the full
 * path.
 */
#include "app/ConfigDlg.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "catalogue/CatalogueMessages.h"
#include "catalogue/Connection.h"
#include "controls/NumberField.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "tasks/IniFile.h"

namespace
{
constexpr int kDatabaseFilter = 63205;
constexpr int kProposedStepLimit = 10;
constexpr int kMinStepLimit = 1;
constexpr int kMaxStepLimit = 100;
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 5;

wxString FromUtf8(const char* text)
{
    return wxString::FromUTF8(text);
}

wxString IntText(int value)
{
    return wxString::Format(wxASCII_STR("%d"), value);
}

// The path as config.ini keeps it: relative to the program folder whenever it can be.
struct CDatabaseChoice
{
    std::string fullPath;
    std::string stored;
};

// Resolves a typed path against the program folder and derives the stored form. With programDir
// "/opt/app/", "data/cat.mdb" gives the full path "/opt/app/data/cat.mdb" and is stored as
// "data/cat.mdb"; an absolute "/srv/cat.mdb" is stored as "../../srv/cat.mdb". An empty typed path
// stays empty, and a path that lexically_relative cannot reach, such as one with another root
// name, is stored as typed.
CDatabaseChoice ChooseStoredPath(const std::string& typed, const std::string& programDir)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(programDir).lexically_normal();
    const fs::path typedPath(typed);
    const fs::path full = (typedPath.is_absolute() ? typedPath : folder / typedPath).lexically_normal();
    const fs::path relative = full.lexically_relative(folder);
    if (typed.empty() || relative.empty())
        return {full.string(), typed};
    return {full.string(), relative.string()};
}
}  // namespace

CConfigDlg::CConfigDlg(CIniFile& config, const std::string& programDir, wxWindow* parent)
    : wxDialog(parent, kDialogId, FromUtf8("配置信息")),
      m_config(config),
      m_programDir(programDir),
      m_storedStepLimit(config.GetValueInt("Algorithm", "MaxBlockSingleBox")),
      m_storedLevel(config.GetValueInt("Algorithm", "ComputeLevel"))
{
    Build();
    // The edit takes at most kMaxPathLength characters, so a longer stored path is cut to fit.
    m_path->ChangeValue(wxString::FromUTF8(config.GetValue("Main", "DBPath")).Left(kMaxPathLength));
    m_level->ChangeValue(IntText(m_storedLevel));
    // The box shows the stored level as it is, the slider a clamped one; until the slider moves,
    // OK checks the number in the box.
    m_levelSlider->SetValue(std::clamp(m_storedLevel, kMinLevel, kMaxLevel));
    // A MaxBlockSingleBox of -1 means no step limit: the box is unchecked, and its field and spin
    // are disabled, with the field left empty.
    const bool limited = m_storedStepLimit != -1;
    m_stepLimitCheck->SetValue(limited);
    m_stepLimit->Enable(limited);
    m_stepSpin->Enable(limited);
    if (limited)
    {
        m_stepLimit->ChangeValue(IntText(m_storedStepLimit));
        m_stepSpin->SetValue(std::clamp(m_storedStepLimit, kMinStepLimit, kMaxStepLimit));
    }
}

void CConfigDlg::Build()
{
    const int gap = FromDIP(6);
    auto databaseBox = new wxStaticBoxSizer(wxHORIZONTAL, this, FromUtf8("数据库"));
    wxWindow* databasePane = databaseBox->GetStaticBox();
    m_path = new wxTextCtrl(databasePane, kPathId, wxString(), wxDefaultPosition, FromDIP(wxSize(320, -1)));
    m_path->SetMaxLength(kMaxPathLength);
    databaseBox->Add(new wxStaticText(databasePane, wxID_ANY, FromUtf8("数据库路径")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, gap);
    databaseBox->Add(m_path, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, gap);
    databaseBox->Add(new wxButton(databasePane, kBrowseId, wxASCII_STR("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, gap);

    auto computeBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("计算"));
    wxWindow* computePane = computeBox->GetStaticBox();
    m_stepLimitCheck = new wxCheckBox(computePane, kStepLimitCheckId, FromUtf8("单柜单货分步限制"));
    m_stepLimit = new wxTextCtrl(computePane, kStepLimitId, wxString(), wxDefaultPosition, FromDIP(wxSize(60, -1)));
    m_stepSpin = new wxSpinButton(computePane, kStepSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_stepSpin->SetRange(kMinStepLimit, kMaxStepLimit);
    auto stepRow = new wxBoxSizer(wxHORIZONTAL);
    stepRow->Add(m_stepLimitCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(16));
    stepRow->Add(new wxStaticText(computePane, wxID_ANY, FromUtf8("步数")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    stepRow->Add(m_stepLimit, 0, wxALIGN_CENTER_VERTICAL);
    stepRow->Add(m_stepSpin, 0, wxALIGN_CENTER_VERTICAL);
    m_levelSlider = new wxSlider(computePane, kLevelSliderId, kMinLevel, kMinLevel, kMaxLevel, wxDefaultPosition,
                                 FromDIP(wxSize(200, -1)), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_level = new wxTextCtrl(computePane, kLevelId, wxString(), wxDefaultPosition, FromDIP(wxSize(40, -1)),
                             wxTE_READONLY);
    auto levelRow = new wxBoxSizer(wxHORIZONTAL);
    levelRow->Add(new wxStaticText(computePane, wxID_ANY, FromUtf8("计算精度")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                  gap);
    levelRow->Add(m_levelSlider, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    levelRow->Add(m_level, 0, wxALIGN_CENTER_VERTICAL);
    computeBox->Add(stepRow, 0, wxEXPAND | wxALL, gap);
    computeBox->Add(levelRow, 0, wxEXPAND | wxALL, gap);

    auto buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, FromUtf8("确定"));
    // Enter in any field confirms, as in the other plain dialogs.
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, FromDIP(8));
    buttons->Add(new wxButton(this, wxID_CANCEL, FromUtf8("取消")));
    auto top = new wxBoxSizer(wxVERTICAL);
    top->Add(databaseBox, 0, wxEXPAND | wxALL, FromDIP(10));
    top->Add(computeBox, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseDatabase(); }, kBrowseId);
    // OK ends the dialog only when SaveValues succeeds; the event is not skipped, so the dialog's
    // own OK handling cannot close it otherwise.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (SaveValues())
            EndModal(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnStepLimitClicked(); }, kStepLimitCheckId);
    // ChangeValue sends no text event, so the text handler below does not react to the spin's own
    // change.
    m_stepSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) { m_stepLimit->ChangeValue(IntText(event.GetPosition())); });
    m_stepLimit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        long value = 0;
        // Only a whole number from 1 to 100 moves the spin; other text leaves the spin where it
        // was, for SaveValues to check on OK.
        if (m_stepLimit->GetValue().ToLong(&value) && value >= kMinStepLimit && value <= kMaxStepLimit)
            m_stepSpin->SetValue(static_cast<int>(value));
    });
    // The level box follows every move of the slider: a drag, a click beside the thumb, a key.
    m_levelSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
        event.Skip();
        ShowSliderLevel();
    });
}

void CConfigDlg::ShowSliderLevel()
{
    m_level->ChangeValue(IntText(m_levelSlider->GetValue()));
}

void CConfigDlg::OnStepLimitClicked()
{
    const bool limited = m_stepLimitCheck->GetValue();
    m_stepLimit->Enable(limited);
    m_stepSpin->Enable(limited);
    if (!limited)
    {
        // Once unchecked, the field is emptied, and SaveValues stores -1 without reading it.
        m_stepLimit->ChangeValue(wxString());
        return;
    }
    // The stored limit is offered again when there is one, else 10: a stored -1 shows 10.
    const int proposed = m_storedStepLimit == -1 ? kProposedStepLimit : m_storedStepLimit;
    m_stepLimit->ChangeValue(IntText(proposed));
    // The spin steps from the number shown, not from where it stood while the box was off.
    m_stepSpin->SetValue(std::clamp(proposed, kMinStepLimit, kMaxStepLimit));
}

void CConfigDlg::BrowseDatabase()
{
    FileQuestion question;
    question.kind = FileQuestionKind::open;
    question.filter = LoadResString(kDatabaseFilter);
    question.defaultExtension = "MDB";
    question.initialName = kDefaultDatabaseName;
    // The question starts where the path in the edit points, even when that path was typed and not
    // yet saved.
    question.initialFolder = ShownDatabaseFolder();
    const std::optional<std::string> chosen = AskFileName(question);
    // A cancelled question leaves the edit as it was.
    if (!chosen)
        return;
    // absolute resolves against the current working folder; SaveValues later turns this full path
    // back into a relative one where it can.
    const std::string full = std::filesystem::absolute(*chosen).lexically_normal().string();
    // A file that fails the catalogue check is not taken, and the edit keeps its old path.
    if (!CheckDatabase(full))
    {
        ShowMessage(CatalogueMessage::kBadDatabase, MessageButtons::ok, MessageIcon::warning);
        return;
    }
    m_path->ChangeValue(wxString::FromUTF8(full).Left(kMaxPathLength));
}

std::string CConfigDlg::ShownDatabaseFolder() const
{
    // The path in the edit, relative to the program folder as at start-up; an empty edit stands
    // for the catalogue the program opens then.
    std::string typed = m_path->GetValue().utf8_string();
    if (typed.empty())
        typed = kDefaultDatabaseName;
    const std::filesystem::path folder =
        std::filesystem::path(ChooseStoredPath(typed, m_programDir).fullPath).parent_path();
    // The error_code overload reports a missing or unreachable folder as false instead of
    // throwing; the empty result leaves the choice of start folder to the file question.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

bool CConfigDlg::SaveValues()
{
    const std::string typed = m_path->GetValue().Left(kMaxPathLength).utf8_string();
    // The checks run in this order: level, step limit, catalogue. The first failure returns before
    // any key is written.
    const std::optional<int> level = ReadIntField(*m_level);
    if (!level || !CheckIntRange(*m_level, *level, kMinLevel, kMaxLevel))
        return false;
    int stepLimit = -1;
    if (m_stepLimitCheck->GetValue())
    {
        const std::optional<int> step = ReadIntField(*m_stepLimit);
        if (!step || !CheckIntRange(*m_stepLimit, *step, kMinStepLimit, kMaxStepLimit))
            return false;
        stepLimit = *step;
    }
    const CDatabaseChoice database = ChooseStoredPath(typed, m_programDir);
    if (!CheckDatabase(database.fullPath))
    {
        ShowMessage(CatalogueMessage::kBadDatabase, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // Reached only when every check has passed, so the three keys change together; writing
    // config.ini is left to the caller.
    m_config.SetValue("Main", "DBPath", database.stored, true);
    m_config.SetValue("Algorithm", "MaxBlockSingleBox", std::to_string(stepLimit), true);
    m_config.SetValue("Algorithm", "ComputeLevel", std::to_string(*level), true);
    return true;
}
