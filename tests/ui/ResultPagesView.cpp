/*
 * Test doubles for a result view. CRecordingHost logs print, preview and save requests into a
 * shared HostCalls and can refuse preview. CTestReportPage uses that host only when it is given
 * calls. CResultPagesView builds a task tree with the report and plan pages and maps page ids to
 * windows and titles. RunPageScript and WaitPageLoaded poll a host, up to kPageLoadLimit, for its
 * web view or its finished load.
 */
#include "ResultPagesView.h"

#include <gtest/gtest.h>
#include <wx/webview.h>

#include "PageLoadLimit.h"
#include "UiHarness.h"

void CRecordingHost::Print(int prompt, const std::string& header, const std::string& footer)
{
    // Each request is logged as one string with its arguments joined by ", ", so tests compare
    // whole call sequences as text.
    m_calls.calls.push_back("Print(" + std::to_string(prompt) + ", " + header + ", " + footer + ")");
}

void CRecordingHost::PrintPreview(const std::string& header, const std::string& footer)
{
    m_calls.calls.push_back("PrintPreview(" + header + ", " + footer + ")");
}

void CRecordingHost::SaveAs(const std::string& fileName)
{
    m_calls.calls.push_back("SaveAs(" + fileName + ")");
}

int CRecordingHost::QueryStatusWB(int command) const
{
    // Only preview with refusePreview set gets the bare kStatusSupported; every other case takes
    // the base class's answer.
    if (command == kCommandPrintPreview && m_calls.refusePreview)
        return kStatusSupported;
    return CBrowserCtrl::QueryStatusWB(command);
}

CBrowserCtrl* CTestReportPage::CreateHost(wxWindow* parent, wxWindowID id)
{
    // With no calls the page keeps the host the base class makes.
    if (m_calls == nullptr)
        return CReportPage::CreateHost(parent, id);
    auto host = new CRecordingHost(*m_calls);
    if (!host->Create(parent, id))
    {
        // A host that fails Create is destroyed through wx, and null is returned.
        host->Destroy();
        return nullptr;
    }
    return host;
}

bool CResultPagesView::Build(wxWindow* parent, CReportSource* source, HostCalls* calls)
{
    if (!CreateWindows(parent))
        return false;
    tree = new CTaskTreeCtrl(GetPanel());
    reportPage = new CTestReportPage(calls);
    planPage = new CPlanPage;
    // Both pages live in the page area and start hidden, so only ShowPage decides which one is
    // visible.
    if (!reportPage->Create(GetPageArea(), source) || !planPage->Create(GetPageArea()))
        return false;
    reportPage->Hide();
    planPage->Hide();
    return true;
}

bool CResultPagesView::BuildShowing(wxWindow* frame, CReportSource* source, int pageId)
{
    if (!Build(frame, source))
        return false;
    // The panel takes the frame's client size before the split bar is placed, so the bar is placed
    // against the real size.
    GetPanel()->SetSize(frame->GetClientSize());
    PlaceSplitBar();
    ShowPage(pageId);
    return true;
}

wxWindow* CResultPagesView::GetPageWnd(int pageId)
{
    if (pageId == kReportPage)
        return reportPage;
    if (pageId == kPlanPage)
        return planPage;
    return nullptr;
}

wxString CResultPagesView::GetPageTitle(int pageId)
{
    if (pageId == kReportPage)
        return wxString::FromUTF8("报表");
    if (pageId == kPlanPage)
        return wxString::FromUTF8("装柜方案");
    return wxString();
}

std::string RunPageScript(CBrowserCtrl& host, const std::string& javascript)
{
    // A page's host makes its view once it is first painted.
    if (!WaitFor([&] { return host.GetWebView() != nullptr; }, kPageLoadLimit))
    {
        ADD_FAILURE() << "the host made no web view";
        return std::string();
    }
    wxString result;
    // A failed run is a non-fatal failure that prints the script, and the still-empty result is
    // returned.
    EXPECT_TRUE(host.GetWebView()->RunScript(wxString::FromUTF8(javascript), &result)) << javascript;
    return result.utf8_string();
}

bool WaitPageLoaded(CBrowserCtrl& host)
{
    return WaitFor([&] { return host.IsPageLoaded(); }, kPageLoadLimit);
}
