#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include "UiHarness.h"
#include "app/ConfigFileFolders.h"
#include "controls/FileDialogHook.h"
#include "support/TempFolder.h"
#include "tasks/IniFile.h"

namespace
{
// What the chooser was opened with.
struct ChooserSeen
{
    wxString wildcard;
    long style = 0;
    int filterIndex = -1;
};

// Cancels the chooser, noting how it was opened.
class CCancelChooser : public wxExpectModalBase<wxFileDialog, CCancelChooser>
{
public:
    explicit CCancelChooser(ChooserSeen& seen) : m_seen(&seen) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        m_seen->wildcard = dialog->GetWildcard();
        m_seen->style = dialog->GetWindowStyle();
        m_seen->filterIndex = dialog->GetFilterIndex();
        return wxID_CANCEL;
    }

private:
    ChooserSeen* m_seen;
};

FileQuestion SavePicture()
{
    FileQuestion question;
    question.kind = FileQuestionKind::save;
    question.filter = "PNG文件 (*.png)|*.png|JPG文件 (*.jpg)|*.jpg||abc";
    question.defaultExtension = "png";
    question.overwritePrompt = true;
    return question;
}

// The chooser is cancelled here; what is checked is how it was opened.
TEST(FileDialogHookTest, TheChooserGetsThePatternsAndTheStyleOfTheQuestion)
{
    struct Case
    {
        FileQuestionKind kind;
        bool overwritePrompt;
        long expectedStyle;
        long absentStyle;
    };
    const Case cases[] = {
        {FileQuestionKind::save, true, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxFD_FILE_MUST_EXIST},
        {FileQuestionKind::save, false, wxFD_SAVE, wxFD_OVERWRITE_PROMPT | wxFD_FILE_MUST_EXIST},
        {FileQuestionKind::open, true, wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxFD_OVERWRITE_PROMPT | wxFD_SAVE},
    };
    for (const Case& c : cases)
    {
        CFileDialogHook hook;
        ChooserSeen seen;
        FileQuestion question = SavePicture();
        question.kind = c.kind;
        question.overwritePrompt = c.overwritePrompt;
        std::optional<std::string> chosen = "not asked";
        wxTEST_DIALOG(chosen = hook.Ask(question), CCancelChooser(seen));
        EXPECT_EQ(chosen, std::nullopt);
        EXPECT_EQ(seen.wildcard.utf8_string(), "PNG文件 (*.png)|*.png|JPG文件 (*.jpg)|*.jpg");
        EXPECT_EQ(seen.style & c.expectedStyle, c.expectedStyle);
        EXPECT_EQ(seen.style & c.absentStyle, 0);
    }
}

TEST(FileDialogHookTest, TheDefaultExtensionPicksItsPatternsInTheChooser)
{
    const struct
    {
        const char* extension;
        int filterIndex;
    } cases[] = {{"png", 0}, {"jpg", 1}, {"JPG", 1}, {"", 0}, {"gif", 0}};
    for (const auto& c : cases)
    {
        CFileDialogHook hook;
        ChooserSeen seen;
        FileQuestion question = SavePicture();
        question.defaultExtension = c.extension;
        wxTEST_DIALOG(hook.Ask(question), CCancelChooser(seen));
        EXPECT_EQ(seen.filterIndex, c.filterIndex) << c.extension;
    }
}

TEST(FileDialogHookTest, TheChosenPathComesBack)
{
    CTempFolder folder;
    for (FileQuestionKind kind : {FileQuestionKind::save, FileQuestionKind::open})
    {
        CFileDialogHook hook;
        FileQuestion question = SavePicture();
        question.kind = kind;
        const std::string path = folder.File(kind == FileQuestionKind::save ? "新图片.png" : "旧图片.png");
        if (kind == FileQuestionKind::open)
            std::ofstream(path) << "png";
        std::optional<std::string> chosen;
        wxTEST_DIALOG(chosen = hook.Ask(question), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
        EXPECT_EQ(chosen, path);
    }
}

// Cancels the chooser, noting the folder it opened in.
class CFolderSeen : public wxExpectModalBase<wxFileDialog, CFolderSeen>
{
public:
    explicit CFolderSeen(std::string& folder) : m_folder(&folder) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_folder = dialog->GetDirectory().utf8_string();
        return wxID_CANCEL;
    }

private:
    std::string* m_folder;
};

// The chooser opens in the folder the question names.
TEST(FileDialogHookTest, TheChooserStartsInTheQuestionsFolder)
{
    CTempFolder folder;
    CFileDialogHook hook;
    FileQuestion question = SavePicture();
    question.initialFolder = folder.Path();
    std::string seen;
    wxTEST_DIALOG(hook.Ask(question), CFolderSeen(seen));
    EXPECT_EQ(seen, folder.Path());
}

// The program's questions start where the last file of the question's kind was, also after the
// program was ended and started again (the configuration written and read back), else in the
// home folder; never in the folder the program happened to be started from. The chooser is told
// the folder; the program's folder keeper decides it.
TEST(FileDialogHookTest, EachKindStartsInTheFolderOfItsLastFileAlsoAfterARestart)
{
    // The configuration, HOME and the hooks as they were, given back however the test ends.
    struct CRestore
    {
        CIniFile config = theConfig;
        std::optional<std::string> home = std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
        CFileQuestionHook* questions = nullptr;
        CFileFolderKeeper* folders = nullptr;
        ~CRestore()
        {
            SetFileQuestionHook(questions);
            SetFileFolderKeeper(folders);
            if (home)
                setenv("HOME", home->c_str(), 1);
            else
                unsetenv("HOME");
            theConfig = config;
        }
    } restore;
    CTempFolder home;
    CTempFolder pictures;
    CTempFolder program;
    setenv("HOME", home.Path().c_str(), 1);
    theConfig.Clear();
    CFileDialogHook hook;
    CConfigFileFolders keeper;
    restore.questions = SetFileQuestionHook(&hook);
    restore.folders = SetFileFolderKeeper(&keeper);
    FileQuestion picture = SavePicture();
    FileQuestion workbook = SavePicture();
    workbook.filter = "Excel (*.xlsx)|*.xlsx||";
    workbook.defaultExtension = "xlsx";
    const auto startFolder = [&](const FileQuestion& question) {
        std::string folder;
        wxTEST_DIALOG(AskFileName(question), CFolderSeen(folder));
        return folder;
    };

    EXPECT_EQ(startFolder(picture), home.Path());
    const std::string saved1 = pictures.File("装柜图.png");
    std::optional<std::string> chosen;
    wxTEST_DIALOG(chosen = AskFileName(picture), wxExpectModal<wxFileDialog>(wxString::FromUTF8(saved1)));
    ASSERT_EQ(chosen, saved1);
    EXPECT_EQ(startFolder(picture), pictures.Path());

    // Ended and started again.
    theConfig.SetPath(program.File("config.ini"));
    ASSERT_TRUE(theConfig.WriteFile());
    theConfig.Clear();
    ASSERT_TRUE(theConfig.ReadFile());
    EXPECT_EQ(startFolder(picture), pictures.Path());
    EXPECT_EQ(startFolder(workbook), home.Path());
}
}  // namespace
