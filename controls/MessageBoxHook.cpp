#include "controls/MessageBoxHook.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "controls/ButtonLabels.h"
#include "controls/OwnerWindow.h"
#include "platform/StringTable.h"

namespace
{
wxString Label(int id)
{
    return wxString::FromUTF8(LoadResString(id));
}

void LabelButtons(wxMessageDialog& dialog, MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::ok: dialog.SetOKLabel(Label(ButtonLabel::kOk)); break;
    case MessageButtons::okCancel:
        dialog.SetOKCancelLabels(Label(ButtonLabel::kOk), Label(ButtonLabel::kCancel));
        break;
    case MessageButtons::retryCancel:
        dialog.SetOKCancelLabels(Label(ButtonLabel::kRetry), Label(ButtonLabel::kCancel));
        break;
    case MessageButtons::yesNo: dialog.SetYesNoLabels(Label(ButtonLabel::kYes), Label(ButtonLabel::kNo)); break;
    case MessageButtons::yesNoCancel:
        dialog.SetYesNoCancelLabels(Label(ButtonLabel::kYes), Label(ButtonLabel::kNo), Label(ButtonLabel::kCancel));
        break;
    }
}

long ButtonStyle(MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::okCancel:
    case MessageButtons::retryCancel: return wxOK | wxCANCEL;
    case MessageButtons::yesNo: return wxYES_NO;
    case MessageButtons::yesNoCancel: return wxYES_NO | wxCANCEL;
    case MessageButtons::ok: break;
    }
    return wxOK;
}

long IconStyle(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::information: return wxICON_INFORMATION;
    case MessageIcon::warning: return wxICON_WARNING;
    case MessageIcon::error: return wxICON_ERROR;
    case MessageIcon::question: return wxICON_QUESTION;
    case MessageIcon::none: break;
    }
    return wxICON_NONE;
}

// The request's default answer is always one of its buttons.
long DefaultStyle(int defaultAnswer)
{
    switch (defaultAnswer)
    {
    case IDNO: return wxNO_DEFAULT;
    case IDCANCEL: return wxCANCEL_DEFAULT;
    default: return 0;  // OK, Retry or Yes: the box's own default
    }
}

// Room the window manager's title bar takes besides the title: the window's icon, its buttons
// and the margins between them.
constexpr int kTitleBarControls = 120;

// wx 3.2's wxMessageDialog on GTK makes its GtkMessageDialog inside ShowModal (GTKCreateMsgDialog)
// and destroys it there, so the box is reached only while GTK realizes it (widened, its buttons
// given their letters); the captions set before ShowModal become its buttons as it is made, and a
// box closed without a button gives wxID_CANCEL whatever its buttons (AnswerOf turns that into the
// box's way out). Check all three again on a newer wx.
#if wxCHECK_VERSION(3, 3, 0)
#error "CMessageBoxHook widens and labels wx 3.2's message box as GTK makes it: check wxMessageDialog::ShowModal"
#endif

// The window manager writes the box's title in its frame: a box narrower than the title and the
// frame's buttons shows the title cut ("M…"). GTK makes the box inside ShowModal, so it is
// widened as it is made.
void WidenForTitle(GtkWidget* box)
{
    const char* title = gtk_window_get_title(GTK_WINDOW(box));
    if (title == nullptr || *title == '\0')
        return;
    PangoLayout* layout = gtk_widget_create_pango_layout(box, title);
    // Title bars draw in bold.
    PangoFontDescription* bold =
        pango_font_description_copy(pango_context_get_font_description(pango_layout_get_context(layout)));
    pango_font_description_set_weight(bold, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, bold);
    int titleWidth = 0;
    pango_layout_get_pixel_size(layout, &titleWidth, nullptr);
    pango_font_description_free(bold);
    g_object_unref(layout);
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(box, &width, &height);
    gtk_widget_set_size_request(box, std::max(width, titleWidth + kTitleBarControls), height);
}

// A box's buttons answer to their underlined letter alone, as well as with Alt: 是(Y) takes y.
// GTK's dialogs take a mnemonic only with the window's mnemonic modifier.
gboolean AnswerByLetter(GtkWidget* box, GdkEventKey* event, gpointer)
{
    const GdkModifierType held = static_cast<GdkModifierType>(event->state & gtk_accelerator_get_default_mod_mask());
    if (held != 0 && held != GDK_SHIFT_MASK)
        return FALSE;
    GtkWindow* window = GTK_WINDOW(box);
    return gtk_window_mnemonic_activate(window, gdk_keyval_to_lower(event->keyval), gtk_window_get_mnemonic_modifier(window));
}

gboolean OnBoxMade(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (object == nullptr || !GTK_IS_MESSAGE_DIALOG(object))
        return TRUE;
    GtkWidget* box = GTK_WIDGET(object);
    WidenForTitle(box);
    g_signal_connect(box, "key-press-event", G_CALLBACK(AnswerByLetter), nullptr);
    return TRUE;
}

// Widens every message box made while it lives, and lets its buttons take their letters.
class CBoxAsMade
{
public:
    CBoxAsMade()
        : m_signal(g_signal_lookup("realize", GTK_TYPE_WIDGET)),
          m_hook(m_signal != 0 ? g_signal_add_emission_hook(m_signal, 0, OnBoxMade, nullptr, nullptr) : 0)
    {
    }
    ~CBoxAsMade()
    {
        if (m_hook != 0)
            g_signal_remove_emission_hook(m_signal, m_hook);
    }
    CBoxAsMade(const CBoxAsMade&) = delete;
    CBoxAsMade& operator=(const CBoxAsMade&) = delete;

private:
    guint m_signal;
    gulong m_hook;
};

int AnswerOf(int result, MessageButtons buttons)
{
    switch (result)
    {
    case wxID_OK: return buttons == MessageButtons::retryCancel ? IDRETRY : IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: break;
    }
    // Closed without a button: the answer of the box's way out.
    switch (buttons)
    {
    case MessageButtons::ok: return IDOK;
    case MessageButtons::yesNo: return IDNO;
    default: return IDCANCEL;
    }
}
}  // namespace

int CMessageBoxHook::Show(const MessageRequest& request)
{
    const long style = ButtonStyle(request.buttons) | IconStyle(request.icon) | DefaultStyle(request.defaultAnswer);
    wxMessageDialog dialog(GetOwnerWindow(), wxString::FromUTF8(request.text), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), style);
    LabelButtons(dialog, request.buttons);
    CBoxAsMade boxAsMade;
    return AnswerOf(dialog.ShowModal(), request.buttons);
}
