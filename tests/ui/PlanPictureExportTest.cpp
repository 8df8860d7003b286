/*
 * Tests exporting the plan picture to a file or to the clipboard, and the dialog that sets the
 * picture's size and background. The fixture builds a 2000 x 1000 x 1000 container holding one
 * 1000 mm cube, hands it to a scene, and shows a real frame to parent the modal dialogs. Each test
 * scripts the file question and the message box through hooks. wxTEST_DIALOG answers the picture
 * dialog with CAnswerPictureDialog, which records what the dialog was opened with before writing
 * its own answer back. Parameterised rows map a typed file name to the file written, its leading
 * bytes and the message id reported.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "UiHarness.h"
#include "controls/ColourPicker.h"
#include "presentation/PlanScene.h"
#include "presentation/ui/ExportPictureDlg.h"
#include "presentation/ui/PlanPictureExport.h"
#include "support/CatalogueFixtures.h"
#include "support/PlanFixtures.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"

namespace
{
// Message string ids the export reports; tests compare them with the id of the single request the
// message hook caught.
constexpr int kSavedId = 63162;
constexpr int kFailedCauseId = 63169;
constexpr int kUnknownFormatId = 63170;
constexpr int kClipboardFailedId = 63164;
// kWhite is the background the dialog is expected to start with; kBackground is the one the
// scripted answer picks, so a saved pixel can be told apart from the default.
constexpr COLORREF kWhite = MakeColour(255, 255, 255);
constexpr COLORREF kBackground = MakeColour(30, 60, 90);

// What the picture dialog was opened with.
struct DialogSeen
{
    int width = 0;
    int height = 0;
    COLORREF background = 0;
    bool shown = false;
};

// Answers the picture dialog: notes the values it was given, then OK with a size and colour
// of its own, or Cancel.
class CAnswerPictureDialog : public wxExpectModalBase<CExportPictureDlg, CAnswerPictureDialog>
{
public:
    // Size and colour default to zero; the Cancel test leaves them so, and nothing is written
    // after a cancel.
    CAnswerPictureDialog(DialogSeen& seen, int button, int width = 0, int height = 0, COLORREF background = 0)
        : m_seen(&seen), m_button(button), m_width(width), m_height(height), m_background(background)
    {
    }

protected:
    // Copies the dialog's starting fields into DialogSeen before overwriting them, so one run
    // shows both what the caller set up and what the caller then receives; the returned button id
    // becomes the modal result.
    int OnInvoked(CExportPictureDlg* dialog) const override
    {
        m_seen->width = dialog->width;
        m_seen->height = dialog->height;
        m_seen->background = dialog->background;
        m_seen->shown = true;
        dialog->width = m_width;
        dialog->height = m_height;
        dialog->background = m_background;
        return m_button;
    }

private:
    // Points at the test's own DialogSeen, which lives in the same test body as the expectation
    // and so outlasts it.
    DialogSeen* m_seen;
    int m_button;
    int m_width;
    int m_height;
    COLORREF m_background;
};

class PlanPictureExportTest : public ::testing::Test
{
protected:
    // Registers the PNG, JPEG and BMP handlers only when missing, so repeated SetUp calls in one
    // process never add a second copy of a handler.
    void SetUp() override
    {
        // The tests read the files back through wx.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
        // The scene is given the address of the fixture member m_loaded, which lives as long as
        // the fixture itself.
        m_loaded = MakeLoaded(2000, 1000, 1000, MakeColour(0, 128, 255));
        AddBlock(m_loaded, MakeGoods("first", 1000, 1000, 1000, MakeColour(255, 0, 0)), 0, 1, 1, 1, 0, 0, 0);
        m_view.SetLoadResult(&m_loaded);
        // SettleAfterFirstShow lets the frame finish appearing before any dialog is parented to
        // it.
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("装箱图"), wxPoint(60, 60), wxSize(400, 300));
        frame->Show();
        SettleAfterFirstShow();
    }
    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    CLoadResult m_loaded;
    CPlanScene m_view;
    wxFrame* frame = nullptr;
};

struct ExportCase
{
    const char* name;
    // answered and written differ only where the export changes the name, as in the NoExtension
    // row, where "plan" becomes plan.png.
    const char* answered;  // the file question's answer, relative to the folder; nullptr cancels
    const char* written;   // the file expected, nullptr for none
    const char* magic;     // its first bytes
    int message;           // 0 for none
    int cause = 0;         // the errno whose system text the message gives, 0 for none
    // Used by AFolderInTheWay: a directory named plan.png is made first, so saving to that name
    // fails with EISDIR.
    const char* folder = nullptr;  // a folder made first, relative to the folder
};

void PrintTo(const ExportCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanPictureExportFileTest : public PlanPictureExportTest, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(PlanPictureExportFileTest, TheExtensionChoosesTheFormat)
{
    const ExportCase& c = GetParam();
    CTempFolder folder;
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    if (c.folder)
        std::filesystem::create_directory(folder.File(c.folder));
    // A null answer queues std::nullopt, the scripted form of a cancelled file question.
    files.QueueAnswer(c.answered ? std::optional<std::string>(folder.File(c.answered)) : std::nullopt);
    DialogSeen seen;
    // The dialog is answered OK at 200 x 100 on kBackground, so a written image must have those
    // sides rather than the 320 x 240 it started with.
    wxTEST_DIALOG(ExportPlanPictureFile(frame, m_view, CPlanDrawState{}, wxSize(320, 240)),
                  CAnswerPictureDialog(seen, wxID_OK, 200, 100, kBackground));

    // The dialog starts at the window's client size on white.
    EXPECT_EQ(seen.width, 320);
    EXPECT_EQ(seen.height, 240);
    EXPECT_EQ(seen.background, kWhite);
    ASSERT_EQ(files.GetQuestions().size(), 1u);
    const FileQuestion& question = files.GetQuestions()[0];
    EXPECT_EQ(question.kind, FileQuestionKind::save);
    EXPECT_TRUE(question.overwritePrompt);
    EXPECT_EQ(question.defaultExtension, "png");
    EXPECT_EQ(FileFilterPatterns(question.filter), "PNG文件 (*.png)|*.png|BMP文件 (*.bmp)|*.bmp|JPG文件 (*.jpg)|*.jpg");

    if (c.message == 0)
        EXPECT_TRUE(messages.GetRequests().empty());
    else
    {
        ASSERT_EQ(messages.GetRequests().size(), 1u);
        EXPECT_EQ(messages.GetRequests()[0].stringId, c.message);
        // A failure names the file and, where the system gave one, its cause.
        const std::string& text = messages.GetRequests()[0].text;
        // Only failure messages must contain the full answered path, for example
        // folder/missing/plan.png for MissingFolder.
        if (c.message != kSavedId)
            EXPECT_NE(text.find(folder.File(c.answered)), std::string::npos) << text;
        if (c.cause != 0)
            EXPECT_NE(text.find(std::strerror(c.cause)), std::string::npos) << text;
    }
    // Counts every entry in the temporary folder: one for a written file plus one for a pre-made
    // directory, so any stray file, such as a plan.gif left by the Gif row, breaks the count.
    std::size_t files_in_folder = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.File("")))
        ++files_in_folder;
    EXPECT_EQ(files_in_folder, (c.written ? 1u : 0u) + (c.folder ? 1u : 0u));
    if (!c.written)
        return;
    // The file is read back through the handlers registered in SetUp; a file the handlers cannot
    // read fails IsOk.
    const wxImage image(wxString::FromUTF8(folder.File(c.written)));
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 200);
    EXPECT_EQ(image.GetHeight(), 100);
    // Up to four bytes are read raw, but only the first two are compared with the row's magic; the
    // ASSERT_GE stops a file shorter than that.
    std::FILE* file = std::fopen(folder.File(c.written).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char head[4] = {};
    const std::size_t read = std::fread(head, 1, 4, file);
    std::fclose(file);
    ASSERT_GE(read, 2u);
    EXPECT_EQ(std::string(head, 2), std::string(c.magic, 2));
}

// Each row's name becomes the test name. Mixed-case extensions such as .Jpeg and .BMP still choose
// their format, and a name without an extension gets the default png.
INSTANTIATE_TEST_SUITE_P(
    Files, PlanPictureExportFileTest,
    ::testing::Values(ExportCase{"Png", "plan.png", "plan.png", "\x89P", kSavedId},
                      ExportCase{"Jpeg", "plan.Jpeg", "plan.Jpeg", "\xFF\xD8", kSavedId},
                      ExportCase{"Bmp", "plan.BMP", "plan.BMP", "BM", kSavedId},
                      ExportCase{"NoExtension", "plan", "plan.png", "\x89P", kSavedId},
                      ExportCase{"Gif", "plan.gif", nullptr, "", kUnknownFormatId},
                      ExportCase{"MissingFolder", "missing/plan.png", nullptr, "", kFailedCauseId, ENOENT},
                      ExportCase{"AFolderInTheWay", "plan.png", nullptr, "", kFailedCauseId, EISDIR, "plan.png"},
                      ExportCase{"CancelledQuestion", nullptr, nullptr, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlanPictureExportTest, TheFileHasTheChosenBackground)
{
    CTempFolder folder;
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    files.QueueAnswer(folder.File("plan.png"));
    DialogSeen seen;
    // 10000 x 1 is the widest picture the dialog accepts together with the lowest height; pixel
    // (0, 0) must carry the chosen background.
    wxTEST_DIALOG(ExportPlanPictureFile(frame, m_view, CPlanDrawState{}, wxSize(320, 240)),
                  CAnswerPictureDialog(seen, wxID_OK, 10000, 1, kBackground));
    const wxImage image(wxString::FromUTF8(folder.File("plan.png")));
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 10000);
    EXPECT_EQ(image.GetHeight(), 1);
    EXPECT_EQ(MakeColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), kBackground);
}

TEST_F(PlanPictureExportTest, CancelInTheDialogAsksForNoFile)
{
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    DialogSeen seen;
    wxTEST_DIALOG(ExportPlanPictureFile(frame, m_view, CPlanDrawState{}, wxSize(320, 240)),
                  CAnswerPictureDialog(seen, wxID_CANCEL));
    // seen.shown proves the dialog ran; after Cancel no file is asked for and no message is shown.
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(files.GetQuestions().empty());
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST_F(PlanPictureExportTest, WithoutALoadedContainerNothingHappens)
{
    CScriptedFileQuestion files;
    CScriptedMessageHook messages;
    // A scene that was never given a load result makes both exports return without a dialog, a
    // file question or a message.
    CPlanScene empty;
    // No dialog is expected: one would fail the test as unexpected.
    ExportPlanPictureFile(frame, empty, CPlanDrawState{}, wxSize(320, 240));
    CopyPlanPictureToClipboard(empty, CPlanDrawState{}, wxSize(320, 240));
    EXPECT_TRUE(files.GetQuestions().empty());
    EXPECT_TRUE(messages.GetRequests().empty());
}

TEST_F(PlanPictureExportTest, TheClipboardGetsTheClientSizeOnWhite)
{
    CScriptedMessageHook messages;
    // The scene's own clear colour is set to black; the clipboard copy is still expected to be
    // white at pixel (0, 0).
    m_view.SetClearColor(0, 0, 0, 255);  // the window's own background does not count
    CopyPlanPictureToClipboard(m_view, CPlanDrawState{}, wxSize(640, 480));
    EXPECT_TRUE(messages.GetRequests().empty());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    // IsSupported is checked first so GetData is only tried when a bitmap is on the clipboard; the
    // clipboard is closed before the assertion can end the test.
    const bool read = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(read);
    const wxImage image = data.GetBitmap().ConvertToImage();
    EXPECT_EQ(image.GetWidth(), 640);
    EXPECT_EQ(image.GetHeight(), 480);
    EXPECT_EQ(MakeColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), kWhite);
}

TEST_F(PlanPictureExportTest, AClipboardPictureThatCannotBeMadeSays63164)
{
    CScriptedMessageHook messages;
    // A 0 x 0 size gives a picture that cannot be made, so exactly one kClipboardFailedId message
    // is expected.
    CopyPlanPictureToClipboard(m_view, CPlanDrawState{}, wxSize(0, 0));
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, kClipboardFailedId);
}

struct SideCase
{
    const char* width;
    const char* height;
    bool accepted;
    int message;
};

TEST_F(PlanPictureExportTest, TheDialogRefusesSidesOutOfRange)
{
    CExportPictureDlg dialog(frame);
    EXPECT_EQ(dialog.GetId(), 104);
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "导出图片设置");
    dialog.width = 320;
    dialog.height = 240;
    dialog.background = kBackground;
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ(dialog.GetWidthEdit()->GetValue().utf8_string(), "320");
    EXPECT_EQ(dialog.GetHeightEdit()->GetValue().utf8_string(), "240");
    EXPECT_EQ(dialog.GetColourButton()->GetColour(), kBackground);
    EXPECT_FALSE(dialog.GetColourButton()->GetTrackSelection());

    // Sides from 1 to 10000 are accepted; 0 or 10001 on either side gives 61714, while non-numeric
    // or empty text gives 61712.
    const SideCase cases[] = {
        {"10000", "1", true, 0},       {"1", "10000", true, 0},      {"0", "5", false, 61714},
        {"10001", "5", false, 61714}, {"5", "0", false, 61714},     {"5", "10001", false, 61714},
        {"abc", "5", false, 61712},   {"", "5", false, 61712},
    };
    for (const SideCase& c : cases)
    {
        // A fresh hook for each case keeps earlier messages out of this case's count.
        CScriptedMessageHook messages;
        // The fields are reset to 320 x 240 before each transfer, so a refused case shows up as
        // width left at 320.
        dialog.width = 320;
        dialog.height = 240;
        dialog.GetWidthEdit()->ChangeValue(wxString::FromUTF8(c.width));
        dialog.GetHeightEdit()->ChangeValue(wxString::FromUTF8(c.height));
        EXPECT_EQ(dialog.TransferDataFromWindow(), c.accepted) << c.width << " x " << c.height;
        if (c.accepted)
        {
            EXPECT_EQ(std::to_string(dialog.width), c.width);
            EXPECT_EQ(std::to_string(dialog.height), c.height);
            EXPECT_TRUE(messages.GetRequests().empty());
        }
        else
        {
            EXPECT_EQ(dialog.width, 320);
            ASSERT_EQ(messages.GetRequests().size(), 1u) << c.width << " x " << c.height;
            EXPECT_EQ(messages.GetRequests()[0].stringId, c.message) << c.width << " x " << c.height;
        }
    }

    // The dialog is shown only to save its screenshot after the range checks.
    dialog.Show();
    SettleAfterFirstShow();
    ShotPath();
    SaveWindowPng(dialog, ShotPath() + "picture-export.png");
}
}  // namespace

namespace
{
TEST_F(PlanPictureExportTest, TheColourButtonIsAsHighAsItsArrowInsideItsGroup)
{
    CExportPictureDlg dialog(frame);
    dialog.Show();
    SettleAfterFirstShow();
    const CColourPicker& button = *dialog.GetColourButton();
    // A colour button of the size it asks for itself: the edges round one arrow square.
    const CColourPicker plain(&dialog, wxID_ANY);
    EXPECT_EQ(button.GetSize().y, plain.GetSize().y);
    EXPECT_GE(button.GetSize().x, plain.GetSize().x);
    // The group "背景颜色" in dialog units.
    const wxRect group(dialog.ConvertDialogToPixels(wxPoint(124, 6)), dialog.ConvertDialogToPixels(wxSize(101, 72)));
    EXPECT_TRUE(group.Contains(button.GetRect())) << "the button leaves its group";
}
}  // namespace
