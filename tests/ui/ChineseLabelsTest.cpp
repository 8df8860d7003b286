// In a C locale the program's message boxes, file questions and print preview still speak
// Chinese: their labels are read from the GTK widgets while the windows are open.
#include <clocale>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

#include "UiHarness.h"
#include "controls/FileDialogHook.h"
#include "controls/MessageBoxHook.h"
#include "controls/PrintPreviewWindow.h"
#include "controls/ToolkitTexts.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
// A button's caption without its mnemonic marks.
std::string Plain(std::string label)
{
    // Strips GTK's underscore and wx's ampersand marks alike, so a caption read from a widget
    // compares with one loaded from the string table; every underscore goes, not only a mnemonic
    // one.
    std::erase(label, '_');
    std::erase(label, '&');
    return label;
}

std::string ButtonLabel(GtkDialog* dialog, int response)
{
    // Empty when the dialog has no widget for the response, the widget is not a button, or the
    // button has no text label; ReadGtkDialog takes empty to mean no such button.
    GtkWidget* button = gtk_dialog_get_widget_for_response(dialog, response);
    if (button == nullptr || !GTK_IS_BUTTON(button))
        return std::string();
    const gchar* label = gtk_button_get_label(GTK_BUTTON(button));
    return label != nullptr ? Plain(label) : std::string();
}

// What a dialog showed: its title and its buttons' captions by response.
struct ShownDialog
{
    bool seen = false;
    std::string title;
    std::map<int, std::string> buttons;
};

// While `open` runs its modal GTK dialog of the type, reads it and answers with `response`. A
// dialog that never comes leaves `seen` false.
ShownDialog ReadGtkDialog(GType type, int response, const std::function<void()>& open)
{
    // Lives on this stack frame and the timeout gets its address, so the source must not outlive
    // the call; the removal after open() sees to that.
    struct Watch
    {
        GType type;
        int response;
        ShownDialog shown;
        int ticks = 0;
    } watch{type, response, {}};
    // The modal dialog runs its own GTK main loop inside open(), and this source keeps firing
    // there every 50 ms; after 200 empty ticks (about ten seconds) it removes itself.
    const guint source = g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
            auto& w = *static_cast<Watch*>(data);
            GList* windows = gtk_window_list_toplevels();
            GtkDialog* found = nullptr;
            // Takes the first visible top-level window of the wanted type; the loop stops at that
            // match.
            for (GList* node = windows; node != nullptr && found == nullptr; node = node->next)
                if (G_TYPE_CHECK_INSTANCE_TYPE(node->data, w.type) && gtk_widget_get_visible(GTK_WIDGET(node->data)))
                    found = GTK_DIALOG(node->data);
            g_list_free(windows);
            if (found == nullptr)
                return ++w.ticks < 200 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
            w.shown.seen = true;
            const gchar* title = gtk_window_get_title(GTK_WINDOW(found));
            w.shown.title = title != nullptr ? title : "";
            // Only these five responses are probed, so the tests' expected maps can name only
            // these; a button under any other response is not recorded.
            for (int id : {GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL, GTK_RESPONSE_YES, GTK_RESPONSE_NO, GTK_RESPONSE_ACCEPT})
                if (std::string label = ButtonLabel(found, id); !label.empty())
                    w.shown.buttons[id] = label;
            // Answering ends the dialog's modal loop, which lets open() return.
            gtk_dialog_response(found, w.response);
            return G_SOURCE_REMOVE;
        },
        &watch);
    open();
    // Once the dialog was seen or the ticks ran out, the callback has already returned
    // G_SOURCE_REMOVE and the source is gone; only a source still pending is removed here.
    if (!watch.shown.seen && watch.ticks < 200)
        g_source_remove(source);
    return watch.shown;
}

std::string Text(int id)
{
    // Marks are stripped as in ButtonLabel, so both sides of a comparison are plain.
    return Plain(LoadResString(id));
}

// Three empty pages.
class CBlankPrintout : public wxPrintout
{
public:
    bool HasPage(int page) override { return page >= 1 && page <= 3; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override
    {
        *minPage = *from = 1;
        *maxPage = *to = 3;
    }
    // Draws nothing; a page counts as printed whenever there is a DC to print on.
    bool OnPrintPage(int) override { return GetDC() != nullptr; }
};

class ChineseLabelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // As a user whose locale names no language.
        m_messagesLocale = std::setlocale(LC_MESSAGES, nullptr);
        std::setlocale(LC_MESSAGES, "C");
        ASSERT_TRUE(UseChineseToolkitTexts()) << "wx's Chinese catalogue is installed";
        frame = ShowTestFrame("标签", wxPoint(30, 30), wxSize(500, 400));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the frame first, then the translations, then the saved locale.
        CloseTestFrame(frame);
        wxTranslations::Set(nullptr);
        std::setlocale(LC_MESSAGES, m_messagesLocale.c_str());
    }

    wxFrame* frame = nullptr;

private:
    std::string m_messagesLocale;
};

TEST_F(ChineseLabelsTest, MessageBoxButtonsComeFromTheStringTable)
{
    CMessageBoxHook boxes;
    struct Case
    {
        MessageButtons buttons;
        int answer;
        std::map<int, std::string> labels;
        int expected;
    };
    // Each case gives the button set, the GTK response to answer with, the captions expected by
    // response, and the value Show must return; retryCancel puts its retry caption on the OK
    // response and maps it to IDRETRY.
    const Case cases[] = {
        {MessageButtons::ok, GTK_RESPONSE_OK, {{GTK_RESPONSE_OK, Text(63356)}}, IDOK},
        {MessageButtons::okCancel, GTK_RESPONSE_CANCEL,
         {{GTK_RESPONSE_OK, Text(63356)}, {GTK_RESPONSE_CANCEL, Text(63357)}}, IDCANCEL},
        {MessageButtons::yesNoCancel, GTK_RESPONSE_NO,
         {{GTK_RESPONSE_YES, Text(63358)}, {GTK_RESPONSE_NO, Text(63359)}, {GTK_RESPONSE_CANCEL, Text(63357)}}, IDNO},
        {MessageButtons::retryCancel, GTK_RESPONSE_OK,
         {{GTK_RESPONSE_OK, Text(63293)}, {GTK_RESPONSE_CANCEL, Text(63357)}}, IDRETRY},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.labels.begin()->second);
        int answer = 0;
        MessageRequest request;
        request.text = "保存文件失败。";
        request.buttons = c.buttons;
        const ShownDialog shown =
            ReadGtkDialog(GTK_TYPE_MESSAGE_DIALOG, c.answer, [&] { answer = boxes.Show(request); });
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.buttons, c.labels);
        EXPECT_EQ(answer, c.expected);
    }
    // One caption is pinned as text, since the cases above read both sides from the same table.
    EXPECT_EQ(Text(63358), "是(Y)");
}

TEST_F(ChineseLabelsTest, FileQuestionsCarryTheirCommandAsTitleAndChineseButtons)
{
    CFileDialogHook questions;
    for (FileQuestionKind kind : {FileQuestionKind::open, FileQuestionKind::save})
    {
        FileQuestion question;
        question.kind = kind;
        question.filter = "装柜方案 (*.pvf)|*.pvf||";
        question.defaultExtension = "pvf";
        std::optional<std::string> chosen;
        ShownDialog shown = ReadGtkDialog(GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_CANCEL,
                                                [&] { chosen = questions.Ask(question); });
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.title, kind == FileQuestionKind::open ? "打开" : "保存");
        EXPECT_EQ(shown.buttons[GTK_RESPONSE_CANCEL], "取消");
        // The accept button carries the same command word as the title.
        EXPECT_EQ(shown.buttons[GTK_RESPONSE_ACCEPT], shown.title);
        EXPECT_FALSE(chosen.has_value()) << "cancelled";
    }
}

TEST_F(ChineseLabelsTest, ThePrintPreviewBarSpeaksChinese)
{
    wxPreviewFrame* preview = ShowPrintPreview(new CBlankPrintout, new CBlankPrintout, frame, wxString::FromUTF8("预览"));
    ASSERT_NE(preview, nullptr);
    SettleAfterFirstShow();
    // Waits until the status bar has text, or there is no status bar at all; the ASSERT below then
    // requires that it exists.
    ASSERT_TRUE(WaitFor([&] { return !preview->GetStatusBar() || !preview->GetStatusBar()->GetStatusText().empty(); }));
    std::map<int, std::string> labels;
    for (wxWindow* child : preview->GetControlBar()->GetChildren())
        if (auto button = dynamic_cast<wxButton*>(child))
            labels[button->GetId()] = button->GetLabel().utf8_string();
    SaveWindowPng(*preview, ShotPath() + "printing-preview-chinese.png");
    EXPECT_EQ(labels[wxID_PREVIEW_CLOSE], "关闭(&C)");
    // Which string id is expected depends on GetPreviewPages: 2 picks one caption, any other count
    // the other.
    EXPECT_EQ(labels[kPreviewPagesButtonId], LoadResString(GetPreviewPages() == 2 ? 63352 : 63353));
    ASSERT_NE(preview->GetStatusBar(), nullptr);
    const std::string status = preview->GetStatusBar()->GetStatusText().utf8_string();
    EXPECT_NE(status.find("页"), std::string::npos) << status;
    // The status is in Chinese only: it has the page character and no English "Page".
    EXPECT_EQ(status.find("Page"), std::string::npos) << status;
    preview->Close(true);
    // Lets the closed preview frame finish being destroyed before TearDown closes the test frame.
    Settle(100);
}
}  // namespace
