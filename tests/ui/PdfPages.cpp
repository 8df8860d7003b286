/*
 * Sends the next print job to a PDF file and reads that file back with poppler's tools, run
 * through a shell pipe. PrintNextJobTo changes the shared print data, so it must run before the
 * print it is for. WrittenPdfPages polls PdfPageCount because the file may still be being written
 * after the print call returns.
 */
#include "PdfPages.h"

#include <cstdio>
#include <regex>

#include <wx/print.h>

#include "UiHarness.h"
#include "controls/PrintSetup.h"

void PrintNextJobTo(const std::string& pdf, int quality)
{
    wxPrintData& data = GetSharedPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(wxString::FromUTF8(pdf));
    data.SetQuality(quality);
}

std::string RunTool(const std::string& command)
{
    std::string out;
    // If popen fails the output stays empty, so callers see no pages or no text rather than an
    // error.
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

int PdfPageCount(const std::string& pdf)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + pdf + "' 2>/dev/null");
    // Takes the number after "Pages:" in pdfinfo's output. No match, as with a missing file whose
    // errors are thrown away, gives 0.
    return std::regex_search(info, match, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(match[1]) : 0;
}

int WrittenPdfPages(const std::string& pdf, int limitMilliseconds)
{
    int pages = 0;
    WaitFor([&] { return (pages = PdfPageCount(pdf)) > 0; }, limitMilliseconds);
    return pages;
}

std::string PdfText(const std::string& pdf, int page)
{
    std::string command = "pdftotext";
    if (page > 0)
        command += " -f " + std::to_string(page) + " -l " + std::to_string(page);
    return RunTool(command + " '" + pdf + "' -");
}

wxPreviewFrame* FindPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto preview = dynamic_cast<wxPreviewFrame*>(window); preview && !preview->IsBeingDeleted())
            return preview;
    return nullptr;
}
