/*
 * Answers a print dialog by polling with a GTK timeout: each tick looks for a mapped print dialog
 * among the toplevel windows, sets its page setup to the asked paper and orientation once, and
 * presses OK on a later tick, once a printer is selected. The heap-allocated answer belongs to the
 * timeout, which frees it when it responds or when the deadline passes.
 */
#include "PrintDialogAnswer.h"

#include <chrono>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "support/WaitScale.h"

namespace
{
constexpr guint kLookMilliseconds = 100;

struct CDialogAnswer
{
    const char* paperName;
    GtkPageOrientation orientation;
    // After this moment Look deletes the answer and stops, whether or not a dialog appeared.
    std::chrono::steady_clock::time_point giveUp;
    // Splits the work over two ticks, so the printer check runs only after the page setup is
    // applied.
    bool paperChosen = false;
};

GtkPrintUnixDialog* ShownPrintDialog()
{
    GtkPrintUnixDialog* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    // If more than one print dialog is mapped, the last one in the list is answered.
    for (GList* window = windows; window != nullptr; window = window->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(window->data) && gtk_widget_get_mapped(GTK_WIDGET(window->data)))
            found = GTK_PRINT_UNIX_DIALOG(window->data);
    g_list_free(windows);
    return found;
}

const char* PaperName(wxPaperSize paper)
{
    switch (paper)
    {
    case wxPAPER_A5:
        return GTK_PAPER_NAME_A5;
    case wxPAPER_A6:
        return "iso_a6";
    case wxPAPER_LETTER:
        return GTK_PAPER_NAME_LETTER;
    default:
        // Any paper not named above falls back to A4.
        return GTK_PAPER_NAME_A4;
    }
}

gboolean Look(gpointer data)
{
    auto* answer = static_cast<CDialogAnswer*>(data);
    if (std::chrono::steady_clock::now() > answer->giveUp)
    {
        delete answer;
        return G_SOURCE_REMOVE;
    }
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    if (dialog == nullptr)
        return G_SOURCE_CONTINUE;
    if (!answer->paperChosen)
    {
        GtkPageSetup* setup = gtk_page_setup_new();
        GtkPaperSize* paper = gtk_paper_size_new(answer->paperName);
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_page_setup_set_orientation(setup, answer->orientation);
        gtk_print_unix_dialog_set_page_setup(dialog, setup);
        gtk_paper_size_free(paper);
        g_object_unref(setup);
        answer->paperChosen = true;
        // Keeps polling, so pressing print waits for a later tick.
        return G_SOURCE_CONTINUE;
    }
    // The printers are listed a while after the dialog shows.
    if (gtk_print_unix_dialog_get_selected_printer(dialog) == nullptr)
        return G_SOURCE_CONTINUE;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    delete answer;
    return G_SOURCE_REMOVE;
}
}  // namespace

void AnswerNextPrintDialog(wxPaperSize paper, wxPrintOrientation orientation, int limitMilliseconds)
{
    auto* answer = new CDialogAnswer{PaperName(paper),
                                     orientation == wxLANDSCAPE ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                : GTK_PAGE_ORIENTATION_PORTRAIT,
                                     std::chrono::steady_clock::now() +
                                         std::chrono::milliseconds(ScaledLimit(limitMilliseconds))};
    // Look runs every 100 ms on the main loop, which the dialog's own loop keeps running, until it
    // returns G_SOURCE_REMOVE.
    g_timeout_add(kLookMilliseconds, Look, answer);
}
