#pragma once

#include <string>

// The page file a report is written into: "PVTH.htm" in a folder of this run that only this user
// can enter, replaced by each report. Text is UTF-8 in memory and CP936 with CR LF line ends in
// the file. Failures are results: nothing is written through a page that is not open.
class CTempHtmlPage
{
public:
    static constexpr const char* kFileName = "PVTH.htm";

    // The page in the private folder of this run.
    CTempHtmlPage();
    // A page in the given folder (and file name), for tools and tests.
    explicit CTempHtmlPage(std::string folder, std::string fileName = kFileName);
    virtual ~CTempHtmlPage();
    CTempHtmlPage(const CTempHtmlPage&) = delete;
    CTempHtmlPage& operator=(const CTempHtmlPage&) = delete;

    // Creates the file anew (never through a link); false when it cannot be created.
    virtual bool Open();
    virtual bool IsReady() { return true; }
    // False when the page was not open, a write failed or closing failed.
    virtual bool Close();
    // Appends the text; false when the page is not open or the write failed.
    virtual bool Write(const std::string& text);
    virtual bool Delete();

    const std::string& GetPath() const { return m_path; }

    // A folder under TMPDIR (or /tmp) with mode 0700, made once a run; empty when it cannot be made.
    static const std::string& GetPrivateTempFolder();

private:
    std::string m_folder;
    std::string m_fileName;
    std::string m_path;
    int m_fd = -1;
    bool m_writeFailed = false;
};
