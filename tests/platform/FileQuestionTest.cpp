/*
 * Tests how AskFileName drives a file chooser, with a scripted chooser and message hook answering
 * for the user; queued answers are used in order and every question and message is recorded for
 * checks. A chosen name without an extension gets the question's default extension. When saving
 * with overwritePrompt, an added extension that names an existing file raises a confirmation, and
 * No asks for a name again. An installed folder keeper supplies the start folder for each kind and
 * is told each accepted path, and the fixture gives every test an empty folder of its own.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileQuestion.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"

namespace
{
// String id that the confirmation for replacing a file named through an added extension is
// expected to carry.
constexpr int kReplaceAddedNameId = 63310;

// A fresh folder under the system's temporary folder, removed at the end.
class FileQuestionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random seed and the test name keep the folder distinct for each test, and TearDown
        // removes it with everything created inside.
        m_folder = std::filesystem::temp_directory_path() /
                   ("merovane-question-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string File(const std::string& name) const { return (m_folder / name).string(); }
    // Creates a file with some content, which is what makes a saved name collide.
    void Touch(const std::string& name) const { std::ofstream(File(name)) << "old"; }

    static FileQuestion SavePicture()
    {
        FileQuestion question;
        question.kind = FileQuestionKind::save;
        // The text after the double bar is not part of the patterns, as FileFilterTest shows.
        question.filter = "PNG (*.png)|*.png|BMP (*.bmp)|*.bmp||xyz";
        question.defaultExtension = "png";
        question.overwritePrompt = true;
        return question;
    }

    std::filesystem::path m_folder;
};

TEST(FileFilterTest, TheChooserReadsTheTextBeforeTheDoubleBar)
{
    const std::pair<const char*, const char*> cases[] = {
        {"PNG (*.png)|*.png|JPG (*.jpg)|*.jpg||abc", "PNG (*.png)|*.png|JPG (*.jpg)|*.jpg"},
        {"PNG (*.png)|*.png", "PNG (*.png)|*.png"},
        {"||", ""},
        {"", ""},
    };
    for (const auto& [filter, patterns] : cases)
        EXPECT_EQ(FileFilterPatterns(filter), patterns) << filter;
}

TEST(FileExtensionTest, IsWhatFollowsTheLastDotOfTheName)
{
    // The extension comes only from the last part of the path: a dot in a folder name gives none,
    // a trailing dot gives none, and a leading dot still counts.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/plan.png", "png"}, {"/tmp/plan.tar.Jpeg", "Jpeg"}, {"/tmp/plan", ""},
        {"/tmp/a.d/plan", ""},   {"plan.", ""},                   {"/tmp/.hidden", "hidden"},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(FileExtension(path), extension) << path;
}

TEST_F(FileQuestionTest, WithoutAHookNothingIsChosen)
{
    // With no scripted chooser in scope there is nobody to ask, and the result is no name.
    EXPECT_EQ(AskFileName(SavePicture()), std::nullopt);
}

TEST_F(FileQuestionTest, CancelChoosesNothing)
{
    CScriptedFileQuestion files;
    // A nullopt answer is a cancel, yet the question still reaches the chooser with its default
    // extension and prompt flag intact.
    files.QueueAnswer(std::nullopt);
    EXPECT_EQ(AskFileName(SavePicture()), std::nullopt);
    ASSERT_EQ(files.GetQuestions().size(), 1u);
    EXPECT_EQ(files.GetQuestions()[0].defaultExtension, "png");
    EXPECT_TRUE(files.GetQuestions()[0].overwritePrompt);
}

TEST_F(FileQuestionTest, ANameWithoutExtensionGetsTheDefault)
{
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    files.QueueAnswer(File("plan"));
    EXPECT_EQ(AskFileName(SavePicture()), File("plan.png"));
    // plan.png does not exist, so no confirmation is asked.
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST_F(FileQuestionTest, ATypedExtensionIsKeptAndNotAskedAgain)
{
    // The chooser itself confirmed replacing the name the user typed.
    Touch("plan.gif");
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    files.QueueAnswer(File("plan.gif"));
    // The typed extension gif is kept even though it is not among the filter's patterns.
    EXPECT_EQ(AskFileName(SavePicture()), File("plan.gif"));
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST_F(FileQuestionTest, AnAddedExtensionNamingAFileAsksBeforeReplacingIt)
{
    Touch("plan.png");
    struct Case
    {
        int answer;
        std::optional<std::string> chosen;
        std::size_t questions;
    };
    // Each case scripts one answer to the confirmation; the chooser always has two names queued,
    // and the second is asked for only after No.
    const Case cases[] = {
        {IDYES, File("plan.png"), 1},
        {IDNO, File("other.png"), 2},  // No asks for the name again
    };
    for (const Case& c : cases)
    {
        CScriptedFileQuestion files;
        CScriptedMessageHook messages({c.answer});
        files.QueueAnswer(File("plan"));
        files.QueueAnswer(File("other"));
        EXPECT_EQ(AskFileName(SavePicture()), c.chosen);
        EXPECT_EQ(files.GetQuestions().size(), c.questions);
        // There is only one confirmation even after No, because other.png does not exist in the
        // folder.
        ASSERT_EQ(messages.GetRequests().size(), 1u);
        EXPECT_EQ(messages.GetRequests()[0].stringId, kReplaceAddedNameId);
        EXPECT_NE(messages.GetRequests()[0].text.find(File("plan.png")), std::string::npos);
        // The confirmation is expected to default to No.
        EXPECT_EQ(messages.GetRequests()[0].defaultAnswer, IDNO);
    }
}

TEST_F(FileQuestionTest, OpeningNeverAsksAboutReplacing)
{
    Touch("plan.png");
    FileQuestion question = SavePicture();
    // The same existing plan.png as above, but an open question adds the extension without asking.
    question.kind = FileQuestionKind::open;
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    files.QueueAnswer(File("plan"));
    EXPECT_EQ(AskFileName(question), File("plan.png"));
    EXPECT_TRUE(messages.GetRequests().empty());
}

// Keeps the folders a test hands it and notes every file it is told of; installed for its
// lifetime.
class CRecordingFolders : public CFileFolderKeeper
{
public:
    // Installs itself and keeps the keeper it replaced, which the destructor puts back; copying is
    // deleted so that only one object restores it.
    CRecordingFolders() : m_previous(SetFileFolderKeeper(this)) {}
    ~CRecordingFolders() override { SetFileFolderKeeper(m_previous); }
    CRecordingFolders(const CRecordingFolders&) = delete;
    CRecordingFolders& operator=(const CRecordingFolders&) = delete;

    // kind is the question's default extension, as the test below shows with png and xlsx.
    std::string StartFolder(const std::string& kind) override { return "/start/" + kind; }
    void Remember(const std::string& kind, const std::string& chosenPath) override
    {
        remembered.push_back(kind + " " + chosenPath);
    }

    std::vector<std::string> remembered;

private:
    CFileFolderKeeper* m_previous;
};

// Where a question starts and what a choice leaves behind are the keeper's: the chooser is given
// the keeper's folder for the question's kind unless the question names its own, and the file
// chosen (with the extension added) is told to the keeper; a cancel tells it nothing.
TEST_F(FileQuestionTest, TheFolderKeeperSaysWhereAQuestionStartsAndHearsWhatWasChosen)
{
    CRecordingFolders folders;
    CScriptedFileQuestion files;
    files.QueueAnswer(File("plan"));
    files.QueueAnswer(std::nullopt);
    files.QueueAnswer(File("book.xlsx"));
    EXPECT_EQ(AskFileName(SavePicture()), File("plan.png"));
    EXPECT_EQ(AskFileName(SavePicture()), std::nullopt);
    FileQuestion workbook = SavePicture();
    workbook.defaultExtension = "xlsx";
    // A question that names its own folder does not use the keeper's start folder, yet its choice
    // is still remembered.
    workbook.initialFolder = "/own/folder";
    EXPECT_EQ(AskFileName(workbook), File("book.xlsx"));

    ASSERT_EQ(files.GetQuestions().size(), 3u);
    EXPECT_EQ(files.GetQuestions()[0].initialFolder, "/start/png");
    EXPECT_EQ(files.GetQuestions()[1].initialFolder, "/start/png");
    EXPECT_EQ(files.GetQuestions()[2].initialFolder, "/own/folder");
    // The cancelled second question adds nothing to what was remembered.
    EXPECT_EQ(folders.remembered, (std::vector<std::string>{"png " + File("plan.png"), "xlsx " + File("book.xlsx")}));
}

TEST_F(FileQuestionTest, WithoutAFolderKeeperTheChooserPicksItsFolderAndNothingIsKept)
{
    CScriptedFileQuestion files;
    files.QueueAnswer(File("plan.png"));
    EXPECT_EQ(AskFileName(SavePicture()), File("plan.png"));
    ASSERT_EQ(files.GetQuestions().size(), 1u);
    // With no keeper, the start folder is empty, which leaves the choice of folder to the chooser,
    // and FileKindFolder has nothing to return.
    EXPECT_EQ(files.GetQuestions()[0].initialFolder, "");
    EXPECT_EQ(FileKindFolder("png"), "");
}
}  // namespace
