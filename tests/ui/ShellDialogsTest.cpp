/*
 * Tests of the shell's dialogs: choosing a task kind, the about box and the settings dialog. Most
 * tests are tables of cases, and each case makes a fresh dialog under a fresh scripted message
 * hook or file question. The case acts on the dialog, then checks the modal result, the dialog's
 * state and the string ids of the messages it raised. ConfigDlgTest gives every test a catalogue
 * in a temporary program folder and stored settings. CatalogueOfVersion makes catalogues of chosen
 * versions in a second folder.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include "DialogDriver.h"
#include "TopFrameTest.h"
#include "PageLoadLimit.h"
#include "UiHarness.h"
#include "Browser/BrowserCtrl.h"
#include "app/AboutDlg.h"
#include "app/ChooseModeDlg.h"
#include "app/ConfigDlg.h"
#include "controls/ReportListCtrl.h"
#include "controls/StaticLink.h"
#include "controls/UiResources.h"
#include "RecordingLinkHook.h"
#include "platform/StringTable.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"

namespace
{
std::vector<CTaskKindChoice> FourKinds()
{
    // Each choice pairs a title with a description resource, and the list shows them in this
    // order, so row 3 expects the 63209 description.
    return {{wxString::FromUTF8("多货多柜"), LoadResString(63116)},
            {wxString::FromUTF8("单货多柜"), LoadResString(63137)},
            {wxString::FromUTF8("体积配比"), LoadResString(63159)},
            {wxString::FromUTF8("数量不定"), LoadResString(63209)}};
}

// The text the description pane shows, read from the page once it has loaded.
std::string PaneText(CBrowserCtrl& browser)
{
    // A page that never finishes loading yields a marker text, so the comparison fails readably
    // instead of running a script on an unloaded page.
    if (!WaitFor([&] { return browser.IsPageLoaded(); }, kPageLoadLimit))
        return "(not loaded)";
    wxString text;
    browser.GetWebView()->RunScript(wxASCII_STR("document.body ? document.body.innerText : ''"), &text);
    // Both ends are trimmed so that whitespace around innerText does not affect the comparison.
    return text.Trim().Trim(false).utf8_string();
}

void ActivateRow(CReportListCtrl& list, long row)
{
    // The activation event is sent straight to the list's own handlers, the way a double-click
    // would be, and m_itemIndex is the row the handler reads.
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
    event.SetEventObject(&list);
    event.m_itemIndex = row;
    list.ProcessWindowEvent(event);
}
}  // namespace

using ShellDialogTest = TopFrameTest;

TEST_F(ShellDialogTest, ChooseModeShowsTheSelectedKindsDescriptionAndNeedsAChoice)
{
    struct Case
    {
        // result is the dialog's modal return, chosen its index afterwards, pane the description
        // text expected, and messages the string ids raised in order.
        const char* name;
        std::function<void(CChooseModeDlg&)> act;
        int result;
        int chosen;
        std::string pane;
        std::vector<int> messages;
    } cases[] = {
        {"as opened", [](CChooseModeDlg& d) { ClickButton(d, wxID_OK); }, wxID_OK, 0, LoadResString(63116), {}},
        {"row 3", [](CChooseModeDlg& d) { d.GetList()->SelectRow(3); ClickButton(d, wxID_OK); }, wxID_OK, 3,
         LoadResString(63209), {}},
        {"no row", [](CChooseModeDlg& d) {
             // Clearing row 0 leaves no row selected, so OK must raise 63166 and leave the dialog
             // open with index -1 and an empty pane.
             d.GetList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
             ClickButton(d, wxID_OK);
         }, kScriptLeftOpen, -1, "", {63166}},
        {"double click", [](CChooseModeDlg& d) {
             d.GetList()->SelectRow(1);
             ActivateRow(*d.GetList(), 1);
         }, wxID_OK, 1, LoadResString(63137), {}},
        {"cancel", [](CChooseModeDlg& d) { ClickButton(d, wxID_CANCEL); }, wxID_CANCEL, 0, LoadResString(63116), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh hook and dialog per case keep messages and selection from carrying over between
        // cases.
        CScriptedMessageHook messages;
        CChooseModeDlg dialog(frame, FourKinds());
        // The dialog opens with four rows and row 0 selected, which is why "as opened" and
        // "cancel" expect index 0 and the 63116 text.
        EXPECT_EQ(dialog.GetList()->GetRowCount(), 4);
        EXPECT_EQ(dialog.GetList()->GetSelectedItem(), 0);
        std::string pane;
        const int result = RunModal(dialog, [&] {
            c.act(dialog);
            // The pane is written asynchronously: the previous page can still be the loaded one.
            WaitFor([&] { return (pane = PaneText(*dialog.GetBrowser())) == c.pane; }, kPageLoadLimit);
        });
        // Any WaitFor timeout above is ignored on purpose, and the check on pane below reports the
        // last text read.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.GetChosenIndex(), c.chosen);
        EXPECT_EQ(pane, c.pane);
        std::vector<int> ids;
        for (const MessageRequest& request : messages.GetRequests())
            ids.push_back(request.stringId);
        EXPECT_EQ(ids, c.messages);
    }
}

TEST_F(ShellDialogTest, AboutShowsTheBuildsVersionAndMailsTheSupportAddress)
{
    CRecordingLinkHook links;
    CAboutDlg dialog(frame);
    std::string version;
    // The version is read and the link followed while the dialog is modal, and the hook records
    // the address the link opens.
    RunModal(dialog, [&] {
        version = TextOf(dialog, CAboutDlg::kVersionId);
        auto link = dynamic_cast<CStaticLink*>(dialog.FindWindow(CAboutDlg::kLinkId));
        ASSERT_NE(link, nullptr);
        link->Follow();
        ShotPath();
        SaveWindowPng(dialog, ShotPath() + "about-dialog.png");
        ClickButton(dialog, wxID_OK);
    });
    // The expected text is the product name, a space, then the four version macros joined by dots.
    const std::string expected = "Merovane " + std::to_string(MEROVANE_VERSION_MAJOR) + "." +
                                 std::to_string(MEROVANE_VERSION_MINOR) + "." + std::to_string(MEROVANE_VERSION_PATCH) +
                                 "." + std::to_string(MEROVANE_VERSION_TWEAK);
    EXPECT_EQ(version, expected);
    EXPECT_NE(CAboutDlg::SupportAddress().find('@'), std::string::npos);
    // Exactly one address must have been opened: mailto: followed by the support address.
    EXPECT_EQ(links.opened, std::vector<std::string>{"mailto:" + CAboutDlg::SupportAddress()});
}

class ConfigDlgTest : public TopFrameTest
{
protected:
    void SetUp() override
    {
        // Every test starts from a catalogue built by the schema script in the program folder and
        // stored settings: a relative catalogue path, -1 for the step limit, and level 1.
        TopFrameTest::SetUp();
        MakeCatalogue(program, {SchemaScript()});
        config.SetValue("Main", "DBPath", "Palvoriant.MDB", true);
        config.SetValue("Algorithm", "MaxBlockSingleBox", "-1", true);
        config.SetValue("Algorithm", "ComputeLevel", "1", true);
    }

    // A catalogue elsewhere whose Info row holds the version.
    std::string CatalogueOfVersion(int major, int minor)
    {
        // For example, major 2 and minor 3 give v23.MDB in the other folder, with its Info row
        // updated to that version.
        const std::string name = "v" + std::to_string(major) + std::to_string(minor) + ".MDB";
        return MakeCatalogue(other, {SchemaScript(), "UPDATE Info SET DB_Major_Version=" + std::to_string(major) +
                                                         ", DB_Minor_Version=" + std::to_string(minor) + ";"},
                             name);
    }

    wxTextCtrl& Edit(wxDialog& dialog, int id) { return *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)); }

    CTempFolder program;
    CTempFolder other;
    CIniFile config;
};

TEST_F(ConfigDlgTest, StoredValuesShowAndOkChecksEveryField)
{
    struct Case
    {
        // stored overrides Algorithm keys before the dialog opens, messages are the ids expected
        // in order, and saved is the expected SaveValues result.
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        std::function<void(CConfigDlg&)> act;
        std::vector<int> messages;
        bool saved;
    } cases[] = {
        {"no step limit", {{"MaxBlockSingleBox", "-1"}},
         [this](CConfigDlg& d) {
             // A stored -1 leaves the box unticked, the edit empty, and edit and spin disabled;
             // ticking proposes 10 and enables the edit.
             EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d.FindWindow(CConfigDlg::kStepLimitCheckId))->GetValue());
             EXPECT_EQ(TextOf(d, CConfigDlg::kStepLimitId), "");
             EXPECT_FALSE(d.FindWindow(CConfigDlg::kStepLimitId)->IsEnabled());
             EXPECT_FALSE(d.FindWindow(CConfigDlg::kStepSpinId)->IsEnabled());
             auto check = dynamic_cast<wxCheckBox*>(d.FindWindow(CConfigDlg::kStepLimitCheckId));
             check->SetValue(true);
             wxCommandEvent click(wxEVT_CHECKBOX, CConfigDlg::kStepLimitCheckId);
             click.SetEventObject(check);
             check->ProcessWindowEvent(click);
             EXPECT_EQ(TextOf(d, CConfigDlg::kStepLimitId), "10");
             EXPECT_TRUE(Edit(d, CConfigDlg::kStepLimitId).IsEnabled());
         },
         {}, true},
        {"level 9 until the slider is moved", {{"ComputeLevel", "9"}},
         [this](CConfigDlg& d) {
             auto slider = dynamic_cast<wxSlider*>(d.FindWindow(CConfigDlg::kLevelSliderId));
             // A stored 9 puts the slider at 5 while the box keeps 9, so the first SaveValues is
             // refused with 61714; after the move to 3 the final save succeeds.
             EXPECT_EQ(slider->GetValue(), 5);
             EXPECT_EQ(TextOf(d, CConfigDlg::kLevelId), "9");
             EXPECT_FALSE(d.SaveValues());
             // Any move of the slider shows its level (real keys: SliderCount).
             slider->SetValue(3);
             wxCommandEvent moved(wxEVT_SLIDER, CConfigDlg::kLevelSliderId);
             moved.SetInt(3);
             moved.SetEventObject(slider);
             slider->ProcessWindowEvent(moved);
             EXPECT_EQ(TextOf(d, CConfigDlg::kLevelId), "3");
         },
         {61714}, true},
        {"step abc", {{"MaxBlockSingleBox", "20"}},
         [this](CConfigDlg& d) {
             EXPECT_EQ(TextOf(d, CConfigDlg::kStepLimitId), "20");
             // A non-number is refused with 61712, and the stored step limit stays as it was.
             TypeInto(d, CConfigDlg::kStepLimitId, "abc");
         },
         {61712}, false},
        {"step 0", {{"MaxBlockSingleBox", "20"}}, [](CConfigDlg& d) { TypeInto(d, CConfigDlg::kStepLimitId, "0"); },
         {61714}, false},
        {"step 101", {{"MaxBlockSingleBox", "20"}}, [](CConfigDlg& d) { TypeInto(d, CConfigDlg::kStepLimitId, "101"); },
         {61714}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // before restores config after each case so overrides don't leak, and stored holds the
        // overridden values that a refused save must leave untouched.
        CIniFile before = config;
        for (const auto& [key, value] : c.stored)
            config.SetValue("Algorithm", key, value, true);
        CIniFile stored = config;
        CScriptedMessageHook messages;
        CConfigDlg dialog(config, program.Path() + "/", frame);
        c.act(dialog);
        EXPECT_EQ(dialog.SaveValues(), c.saved);
        std::vector<int> ids;
        for (const MessageRequest& request : messages.GetRequests())
            ids.push_back(request.stringId);
        EXPECT_EQ(ids, c.messages);
        if (!c.saved)
        {
            EXPECT_EQ(config.GetValue("Algorithm", "MaxBlockSingleBox"), stored.GetValue("Algorithm", "MaxBlockSingleBox"));
        }
        config = before;
    }
    // The saved level-3 case is undone by the restore, so the level ends as SetUp stored it.
    EXPECT_EQ(config.GetValue("Algorithm", "ComputeLevel"), "1");
}

// Enter confirms from a field as 确定 does: the keys are stored and the dialog ends with OK.
TEST_F(ConfigDlgTest, EnterInAFieldConfirms)
{
    // Enter must confirm from the path edit, the step edit and the slider alike.
    for (int field : {CConfigDlg::kPathId, CConfigDlg::kStepLimitId, CConfigDlg::kLevelSliderId})
    {
        SCOPED_TRACE(field);
        // A stored limit of 20 ticks the step limit, so the edit is enabled and takes the typed
        // 30.
        config.SetValue("Algorithm", "MaxBlockSingleBox", "20", true);
        CScriptedMessageHook messages;
        CConfigDlg dialog(config, program.Path() + "/", frame);
        const int result = RunModal(dialog, [&] {
            TypeInto(dialog, CConfigDlg::kStepLimitId, "30");
            wxWindow* target = dialog.FindWindow(field);
            target->SetFocus();
            // Simulated keys go to the focused window, so Enter waits until focus has actually
            // arrived.
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == target; }));
            wxUIActionSimulator keys;
            keys.Char(WXK_RETURN);
            // The modal loop ends asynchronously, so the action waits for it before RunModal
            // returns.
            WaitFor([&] { return !dialog.IsModal(); });
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(config.GetValue("Algorithm", "MaxBlockSingleBox"), "30");
        EXPECT_TRUE(messages.GetRequests().empty());
    }
}

TEST_F(ConfigDlgTest, BrowseStartsInTheFolderOfTheCatalogueInThePathEdit)
{
    // A version-2.3 catalogue outside the program folder, which the path edit may name by its full
    // path.
    const std::string elsewhere = CatalogueOfVersion(2, 3);
    struct Case
    {
        const char* name;
        std::string typed;
        std::string folder;
    } cases[] = {
        {"relative to the program", "Palvoriant.MDB", program.Path()},
        {"empty: the program's catalogue", "", program.Path()},
        {"elsewhere", elsewhere, other.Path()},
        {"a folder that is gone: the kind's folder", other.File("gone/x.MDB"), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedFileQuestion files;
        CConfigDlg dialog(config, program.Path() + "/", frame);
        TypeInto(dialog, CConfigDlg::kPathId, c.typed);
        dialog.BrowseDatabase();
        ASSERT_EQ(files.GetQuestions().size(), 1u);
        const std::string asked = files.GetQuestions()[0].initialFolder;
        if (c.folder.empty())
            EXPECT_EQ(asked, "");
        else
            EXPECT_TRUE(!asked.empty() && std::filesystem::equivalent(asked, c.folder)) << asked;
    }
}

TEST_F(ConfigDlgTest, BrowseAndOkTakeOnlyACatalogueOfAnAcceptedVersion)
{
    const std::string old = CatalogueOfVersion(1, 1);
    const std::string current = CatalogueOfVersion(2, 3);
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    CConfigDlg dialog(config, program.Path() + "/", frame);

    // Browsing to the version-1.1 catalogue is refused with 63203 and leaves the stored relative
    // path in the edit.
    files.QueueAnswer(old);
    dialog.BrowseDatabase();
    EXPECT_EQ(TextOf(dialog, CConfigDlg::kPathId), "Palvoriant.MDB");
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, 63203);

    files.QueueAnswer(current);
    dialog.BrowseDatabase();
    EXPECT_EQ(TextOf(dialog, CConfigDlg::kPathId), current);

    // A stored path over 255 characters: the edit takes 255.
    {
        CIniFile longPath;
        // A stored path of 300 characters shows as its first 255.
        longPath.SetValue("Main", "DBPath", std::string(300, 'x'), true);
        CConfigDlg cut(longPath, program.Path() + "/", frame);
        EXPECT_EQ(TextOf(cut, CConfigDlg::kPathId), std::string(255, 'x'));
    }

    struct Case
    {
        std::string typed;
        bool accepted;
        std::string stored;
    } cases[] = {
        {program.File("Palvoriant.MDB"), true, "Palvoriant.MDB"},
        {current, true, std::filesystem::path(current).lexically_relative(program.Path()).string()},
        {old, false, ""},
        {"a;b", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // DBPath is reset each case so that a refused save can be seen leaving it at "before".
        config.SetValue("Main", "DBPath", "before", true);
        CScriptedMessageHook answers;
        TypeInto(dialog, CConfigDlg::kPathId, c.typed);
        EXPECT_EQ(dialog.SaveValues(), c.accepted);
        EXPECT_EQ(config.GetValue("Main", "DBPath"), c.accepted ? c.stored : "before");
        EXPECT_EQ(answers.GetRequests().size(), c.accepted ? 0u : 1u);
        // The guard avoids indexing an empty list when the size check has already failed.
        if (!c.accepted && !answers.GetRequests().empty())
        {
            EXPECT_EQ(answers.GetRequests()[0].stringId, 63203);
        }
    }
}
