#pragma once

#include <string>
#include <vector>

#include "Browser/BrowserCtrl.h"
#include "app/LoadTaskView.h"
#include "app/PlanPage.h"
#include "app/ReportPage.h"
#include "app/TaskTreeCtrl.h"

// What the pages asked of a recording host, and a host that can refuse commands.
struct HostCalls
{
    std::vector<std::string> calls;  // as "Print(1, &b&b&p/&P, &b&b)"
    bool refusePreview = false;
};

// A real browser host that records the print, preview and save calls instead of running them,
// and can refuse print preview.
class CRecordingHost : public CBrowserCtrl
{
public:
    explicit CRecordingHost(HostCalls& calls) : m_calls(calls) {}
    void Print(int prompt, const std::string& header, const std::string& footer) override;
    void PrintPreview(const std::string& header, const std::string& footer) override;
    void SaveAs(const std::string& fileName) override;
    int QueryStatusWB(int command) const override;

private:
    HostCalls& m_calls;
};

// The report page with a recording host (when given calls) or the real one.
class CTestReportPage : public CReportPage
{
public:
    explicit CTestReportPage(HostCalls* calls = nullptr) : m_calls(calls) {}

protected:
    CBrowserCtrl* CreateHost(wxWindow* parent, wxWindowID id) override;

private:
    HostCalls* m_calls;
};

// The base view with a task tree, the report page (3) and the plan page (4).
class CResultPagesView : public CLoadTaskView
{
public:
    // False when a window cannot be made; calls give the report page a recording host.
    bool Build(wxWindow* parent, CReportSource* source, HostCalls* calls = nullptr);
    // Builds the view filling the frame, its split bar placed, with the page shown.
    bool BuildShowing(wxWindow* frame, CReportSource* source, int pageId);
    wxWindow* GetPageWnd(int pageId) override;
    wxString GetPageTitle(int pageId) override;

    CTaskTreeCtrl* tree = nullptr;
    CTestReportPage* reportPage = nullptr;
    CPlanPage* planPage = nullptr;
};

// Runs a script in the host's page; its result as UTF-8.
std::string RunPageScript(CBrowserCtrl& host, const std::string& javascript);
// Waits for the host's page to complete loading.
bool WaitPageLoaded(CBrowserCtrl& host);
