#include "app/ReportPage.h"

#include <wx/button.h>
#include <wx/webview.h>

#include "Browser/BrowserCtrl.h"
#include "controls/WindowRects.h"
#include "presentation/HtmlPageWriter.h"
#include "presentation/ReportSource.h"

namespace
{
constexpr int kButtonWidth = 80;
constexpr int kButtonStep = 100;
constexpr int kButtonsTop = 28;     // above the page's bottom
constexpr int kButtonsBottom = 2;   // above the page's bottom
constexpr int kHostBottom = 31;     // above the page's bottom

struct ButtonSpec
{
    int id;
    const char* text;
    int command;  // the host's command that must be offered
};
constexpr ButtonSpec kButtons[] = {
    {CReportPage::kPrintButton, "打印", CBrowserCtrl::kCommandPrint},
    {CReportPage::kPreviewButton, "打印预览", CBrowserCtrl::kCommandPrintPreview},
    {CReportPage::kSaveButton, "保存", CBrowserCtrl::kCommandSaveAs},
};
}  // namespace

CReportPage::CReportPage() = default;

CReportPage::~CReportPage() = default;

bool CReportPage::Create(wxWindow* parent, CReportSource* source, wxWindowID id)
{
    m_source = source;
    if (!CTaskPage::Create(parent, id))
        return false;
    m_host = CreateHost(this, kHostId);
    if (m_host == nullptr)
        return false;
    for (const ButtonSpec& button : kButtons)
        new wxButton(this, button.id, wxString::FromUTF8(button.text));
    m_page = std::make_unique<CTempHtmlPage>(m_folder.GetPath());
    m_folder.RemoveWithFolder(CTempHtmlPage::kFileName);

    Bind(wxEVT_SIZE, &CReportPage::OnSize, this);
    Bind(wxEVT_WEBVIEW_LOADED, &CReportPage::OnPageLoaded, this);
    // The report failed to load: the host shows what it could (a page replaced while loading
    // fails too, and stays outside while its successor loads).
    Bind(wxEVT_WEBVIEW_ERROR, [this](wxWebViewEvent& event) {
        event.Skip();
        if (m_host->IsAwaiting(event.GetURL()))
            ShowLoadedReport();
    });
    // The host prints and saves its own copy of the report; its save reports a failure itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host->Print(1, "&b&b&p/&P", "&b&b"); }, kPrintButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host->PrintPreview("&b&p/&P", ""); }, kPreviewButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_host->SaveAs(std::string()); }, kSaveButton);
    return true;
}

CBrowserCtrl* CReportPage::CreateHost(wxWindow* parent, wxWindowID id)
{
    auto host = new CBrowserCtrl;
    if (!host->Create(parent, id))
    {
        host->Destroy();
        return nullptr;
    }
    return host;
}

void CReportPage::ShowBlank()
{
    // The host stands outside the page while a report loads (the page shows blank), so that no old
    // figures are read as new: its view, which would show its last picture of the old report until
    // it has drawn the new one, goes with that report.
    m_host->DropShownPage();
    m_reportLoading = true;
    PlaceHost();
}

void CReportPage::Refresh(CLoadTaskDoc& task)
{
    ShowBlank();
    if (m_source != nullptr && m_source->BuildReport(task, *m_page))
    {
        m_host->NavigateToPage(*m_page);
        return;
    }
    m_host->WriteDocument(std::string());
    m_host->CloseDocument();
}

void CReportPage::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxRect page = GetClientRectOf(this);
    const int bottom = page.GetBottom() + 1;
    for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i)
    {
        const int left = page.x + i * kButtonStep;
        MoveDlgItemToRect(this, kButtons[i].id,
                          wxRect(left, bottom - kButtonsTop, kButtonWidth, kButtonsTop - kButtonsBottom));
    }
    PlaceHost();
}

void CReportPage::ShowLoadedReport()
{
    m_reportLoading = false;
    PlaceHost();
}

void CReportPage::PlaceHost()
{
    const wxRect page = GetClientRectOf(this);
    wxRect host(page.x, page.y, page.width, std::max(0, page.height - kHostBottom));
    // Beside the page, at its size: the engine lays the report out and draws it unseen.
    if (m_reportLoading)
        host.x = page.x - host.width - kHostBottom;
    MoveWindowToRect(m_host, host);
}

void CReportPage::OnPageLoaded(wxWebViewEvent& event)
{
    event.Skip();
    // Blank pages and pages replaced while loading complete too; only the page shown counts.
    if (!m_host->IsPageLoaded())
        return;
    ShowLoadedReport();
    // A command the host does not offer for this page stays off for the life of the page.
    constexpr int kOffered = CBrowserCtrl::kStatusSupported | CBrowserCtrl::kStatusEnabled;
    for (const ButtonSpec& button : kButtons)
    {
        if ((m_host->QueryStatusWB(button.command) & kOffered) != kOffered)
            FindWindow(button.id)->Disable();
    }
}
