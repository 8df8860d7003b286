#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/timer.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "UiHarness.h"
#include "controls/MessageBoxHook.h"
#include "platform/StringTable.h"

namespace
{
// What the box looked like when it was shown.
struct SeenBox
{
    long style = 0;
    std::string message;
    std::string okLabel;
    bool shown = false;
};

// Answers a message box with a button id and records the box.
class CExpectMessageBox : public wxExpectModalBase<wxMessageDialog, CExpectMessageBox>
{
public:
    CExpectMessageBox(int buttonId, SeenBox& seen) : m_buttonId(buttonId), m_seen(&seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->style = dialog->GetMessageDialogStyle();
        m_seen->message = dialog->GetMessage().utf8_string();
        m_seen->okLabel = dialog->GetOKLabel().utf8_string();
        m_seen->shown = true;
        return m_buttonId;
    }

private:
    int m_buttonId;
    SeenBox* m_seen;
};

struct BoxCase
{
    const char* name;
    MessageButtons buttons;
    MessageIcon icon;
    int defaultAnswer;
    long expectedButtons;  // the button style bits
    long expectedIcon;
    long expectedDefault;  // wxNO_DEFAULT, wxCANCEL_DEFAULT or 0
    int pressed;           // the wx button id chosen
    int expectedAnswer;
};

const BoxCase boxCases[] = {
    {"ok", MessageButtons::ok, MessageIcon::none, IDOK, wxOK, wxICON_NONE, 0, wxID_OK, IDOK},
    {"ok cancel, cancel default", MessageButtons::okCancel, MessageIcon::warning, IDCANCEL, wxOK | wxCANCEL,
     wxICON_WARNING, wxCANCEL_DEFAULT, wxID_CANCEL, IDCANCEL},
    {"yes no, no default", MessageButtons::yesNo, MessageIcon::information, IDNO, wxYES_NO, wxICON_INFORMATION,
     wxNO_DEFAULT, wxID_NO, IDNO},
    {"yes no, yes default", MessageButtons::yesNo, MessageIcon::question, IDYES, wxYES_NO, wxICON_QUESTION, 0,
     wxID_YES, IDYES},
    {"yes no cancel", MessageButtons::yesNoCancel, MessageIcon::question, IDCANCEL, wxYES_NO | wxCANCEL,
     wxICON_QUESTION, wxCANCEL_DEFAULT, wxID_NO, IDNO},
    {"retry cancel", MessageButtons::retryCancel, MessageIcon::error, IDRETRY, wxOK | wxCANCEL, wxICON_ERROR, 0,
     wxID_OK, IDRETRY},
    {"yes no closed without a button", MessageButtons::yesNo, MessageIcon::none, IDYES, wxYES_NO, wxICON_NONE, 0,
     wxID_CANCEL, IDNO},
};

constexpr long buttonBits = wxOK | wxCANCEL | wxYES_NO;
constexpr long iconBits = wxICON_NONE | wxICON_INFORMATION | wxICON_WARNING | wxICON_ERROR | wxICON_QUESTION;
constexpr long defaultBits = wxNO_DEFAULT | wxCANCEL_DEFAULT;

TEST(MessageBoxHook, ButtonsIconAndDefaultMapBothWays)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("主窗口"));
    frame->Show();
    SettleAfterFirstShow();
    CMessageBoxHook boxes;
    CMessageHook* previous = SetMessageHook(&boxes);
    for (const BoxCase& c : boxCases)
    {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        int answer = 0;
        wxTEST_DIALOG(answer = ShowMessage(63013, c.buttons, c.icon, c.defaultAnswer),
                      CExpectMessageBox(c.pressed, seen));
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(answer, c.expectedAnswer);
        EXPECT_EQ(seen.style & buttonBits, c.expectedButtons);
        EXPECT_EQ(seen.style & iconBits, c.expectedIcon);
        EXPECT_EQ(seen.style & defaultBits, c.expectedDefault);
        EXPECT_EQ(seen.message, LoadResString(63013));
        if (c.buttons == MessageButtons::retryCancel)
        {
            // The toolkit shows '&' mnemonics as '_'.
            wxString label = wxString::FromUTF8(LoadResString(63293));
            label.Replace(wxString::FromUTF8("&"), wxString::FromUTF8("_"));
            EXPECT_EQ(seen.okLabel, label.utf8_string());
        }
    }
    SetMessageHook(previous);
    CloseTestFrame(frame);
}

// The window manager writes a box's title in its frame, beside the frame's own buttons: the
// shortest box ("启动失败。") must still be wide enough for both, not cut its title to "M…".
TEST(MessageBoxHook, EvenTheShortestBoxIsWideEnoughForItsTitle)
{
    // The box as it shows, once its width holds: its width and its title's width in the bold
    // face title bars use.
    int boxWidth = 0;
    int titleWidth = 0;
    int steadyTicks = 0;
    int ticks = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next)
        {
            GtkWidget* box = GTK_WIDGET(item->data);
            if (!GTK_IS_MESSAGE_DIALOG(box) || !gtk_widget_get_mapped(box))
                continue;
            const int width = gtk_widget_get_allocated_width(box);
            steadyTicks = width == boxWidth ? steadyTicks + 1 : 0;
            boxWidth = width;
            PangoLayout* layout = gtk_widget_create_pango_layout(box, gtk_window_get_title(GTK_WINDOW(box)));
            PangoFontDescription* bold =
                pango_font_description_copy(pango_context_get_font_description(pango_layout_get_context(layout)));
            pango_font_description_set_weight(bold, PANGO_WEIGHT_BOLD);
            pango_layout_set_font_description(layout, bold);
            pango_layout_get_pixel_size(layout, &titleWidth, nullptr);
            pango_font_description_free(bold);
            g_object_unref(layout);
            // A hang is caught here: after a minute the box is answered whatever it shows.
            if (steadyTicks >= 4 || ticks > 1200)
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        }
        g_list_free(windows);
    });
    watch.Start(50);
    CMessageBoxHook boxes;
    MessageRequest request;
    request.text = LoadResString(63207);
    request.stringId = 63207;
    request.icon = MessageIcon::error;
    EXPECT_EQ(boxes.Show(request), IDOK);
    watch.Stop();
    ASSERT_GT(titleWidth, 0) << "the box was not seen";
    // Besides the title a title bar holds the window's icon and its buttons.
    EXPECT_GE(boxWidth, titleWidth + 100) << "title " << titleWidth << " px";
}
}  // namespace
