#pragma once

#include <memory>

#include "app/PageFolder.h"
#include "app/TaskPage.h"

class CBrowserCtrl;
class CLoadTaskDoc;
class CReportSource;
class CTempHtmlPage;
class wxWebViewEvent;

// Page 3 of a task window: the task's report in a browser host, with buttons below it to print,
// preview and save the report. Each page writes its report into a folder of its own.
class CReportPage : public CTaskPage
{
public:
    static constexpr int kHostId = 125;
    static constexpr int kPrintButton = 1142;
    static constexpr int kPreviewButton = 1143;
    static constexpr int kSaveButton = 1144;

    CReportPage();
    ~CReportPage() override;
    // Keeps the view's report source and makes the page's windows; false when they cannot be made.
    bool Create(wxWindow* parent, CReportSource* source, wxWindowID id = wxID_ANY);

    // Writes the task's report and shows it. A report that cannot be written shows an empty page,
    // never an older report.
    void Refresh(CLoadTaskDoc& task);
    // Takes the shown report off the page until the next Refresh has loaded its own.
    void ShowBlank();
    // The window's own repaint stays reachable beside it.
    using wxWindow::Refresh;

    CBrowserCtrl* GetHost() const { return m_host; }
    // The folder of this page's report file.
    const std::string& GetReportFolder() const { return m_folder.GetPath(); }

protected:
    // Makes the browser host (tests give a stand-in).
    virtual CBrowserCtrl* CreateHost(wxWindow* parent, wxWindowID id);

private:
    void OnSize(wxSizeEvent& event);
    void PlaceHost();
    void ShowLoadedReport();
    void OnPageLoaded(wxWebViewEvent& event);

    CBrowserCtrl* m_host = nullptr;
    bool m_reportLoading = false;  // the host stands outside the page until the report has loaded
    CPageFolder m_folder;
    std::unique_ptr<CTempHtmlPage> m_page;
    CReportSource* m_source = nullptr;
};
