#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include "UiHarness.h"
#include "controls/FileDialogHook.h"

namespace
{
// What the chooser was opened with.
struct ChooserSeen
{
    wxString wildcard;
    long style = 0;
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

// GTK's chooser gives a path only once it has been shown, so it is cancelled here; what is
// checked is how it was opened.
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
}  // namespace
