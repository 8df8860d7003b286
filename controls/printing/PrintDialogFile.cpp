#include <gtk/gtkunixprint.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include "controls/Printing.h"

namespace
{
GtkPrintSettings* NativeSettings(const wxPrintData& data)
{
    auto native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    return native != nullptr ? native->GetPrintConfig() : nullptr;
}

// Seen on GTK 3.24: page setup leaves the printer it formatted for in the settings ("" for any
// printer), and the print dialog then takes only that one for its first choice: none, after
// "any printer". Taking it out lets the dialog start on the settings' printer.
#if !GTK_CHECK_VERSION(3, 22, 0) || GTK_CHECK_VERSION(4, 0, 0)
#error "The print dialog's first printer relies on GTK 3's use of format-for-printer: check it again"
#endif
void ForgetFormattedForPrinter(GtkPrintSettings* settings)
{
    gtk_print_settings_unset(settings, "format-for-printer");
}

// Seen on GTK 3.24: the print dialog proposes the file of the settings' output URI before
// anything else, so a file printed before would be proposed again whatever the document.
#if !GTK_CHECK_VERSION(3, 22, 0) || GTK_CHECK_VERSION(4, 0, 0)
#error "The proposed file relies on GTK 3's print dialog preferring the output URI: check it again"
#endif
void ForgetPrintedFile(GtkPrintSettings* settings)
{
    gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR);
}

// Seen on GTK 3.24: the file printer joins the output folder and the file name as paths, so the
// folder must be a path (a URI there names nothing).
#if !GTK_CHECK_VERSION(3, 22, 0) || GTK_CHECK_VERSION(4, 0, 0)
#error "The proposed folder relies on GTK 3's file printer taking output-dir as a path: check it again"
#endif
void ProposeFolderAsPath(GtkPrintSettings* settings, const std::string& folder)
{
    if (!folder.empty())
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, folder.c_str());
}
}  // namespace

void ProposePrintDialogFile(wxPrintData& data, const std::string& folder, const std::string& base)
{
    data.ConvertToNative();
    GtkPrintSettings* settings = NativeSettings(data);
    if (settings == nullptr)
        return;
    ForgetFormattedForPrinter(settings);
    ForgetPrintedFile(settings);
    ProposeFolderAsPath(settings, folder);
    if (base.empty())
        gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME);
    else
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, base.c_str());
}

std::string GetPrintedFile(const wxPrintData& data)
{
    GtkPrintSettings* settings = NativeSettings(data);
    const char* uri = settings != nullptr ? gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
    if (uri == nullptr)
        return std::string();
    std::string file;
    if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr))
    {
        file = path;
        g_free(path);
    }
    return file;
}
