#include "Browser/BrowserCtrl.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/webview.h>

#include "Browser/PrintHeaderFooter.h"
#include "Browser/PrintKeepHeaders.h"
#include "Browser/PrintLineBreaks.h"
#include "Browser/PrintStyles.h"
#include "Browser/ReportPrintout.h"
#include "Browser/WebViewEnvironment.h"
#include "controls/PrintPreviewWindow.h"
#include "controls/PrintSetup.h"
#include "platform/Cp936.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/HtmlPageWriter.h"

namespace
{
constexpr int kSaveFailedMessage = 63292;
constexpr int kPageFilter = 63320;
constexpr int kPreviewTitle = 63354;

// What a printout of the page is called (the printing dialog names it): the title of the window
// it is shown in, a task's window holding the task's name.
wxString PrintTitle(const wxWindow& page)
{
    for (const wxWindow* window = page.GetParent(); window != nullptr; window = window->GetParent())
        if (auto frame = dynamic_cast<const wxTopLevelWindow*>(window))
            return frame->GetTitle();
    return wxString();
}

// False for a missing file, a folder or a file that cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    try
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return false;
        file.exceptions(std::ios::badbit);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Report pages are CP936 and say so in their meta; anything else is taken as UTF-8.
std::string DecodePage(const std::string& bytes)
{
    static const std::regex chineseCharset(R"(charset\s*=\s*["']?\s*(gb2312|gbk|gb18030))", std::regex::icase);
    // The meta stands in the head; a long page is not searched to its end.
    const std::string head = bytes.substr(0, 4096);
    if (std::regex_search(head, chineseCharset))
        return Cp936ToUtf8(bytes);
    return bytes;
}

// True when the window is where its top-level window's keyboard goes, also while a dialog has the
// keyboard for now (a Solve's question and computing dialog).
bool HoldsWindowsKeyboard(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GtkWidget* top = widget != nullptr ? gtk_widget_get_toplevel(widget) : nullptr;
    GtkWidget* focused = top != nullptr && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    return focused != nullptr && (focused == widget || gtk_widget_is_ancestor(focused, widget));
}

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// The script that scrolls the page as a browser does for a reading key; empty for any other key.
// A page is most of the window's height, a line a few text lines.
std::string ScrollScript(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    const bool plain = modifiers == wxMOD_NONE;
    const char* page = "Math.max(40, window.innerHeight * 0.875)";
    const char* line = "40";
    const auto by = [](const std::string& x, const std::string& y) {
        return "window.scrollBy(" + x + ", " + y + ");";
    };
    switch (event.GetKeyCode())
    {
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return plain ? by("0", page) : std::string();
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return plain ? by("0", std::string("-") + page) : std::string();
    case WXK_SPACE:
        if (plain)
            return by("0", page);
        return modifiers == wxMOD_SHIFT ? by("0", std::string("-") + page) : std::string();
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return plain ? by("0", line) : std::string();
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return plain ? by("0", std::string("-") + line) : std::string();
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return plain ? by(line, "0") : std::string();
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return plain ? by(std::string("-") + line, "0") : std::string();
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return plain || modifiers == wxMOD_CONTROL ? "window.scrollTo(window.scrollX, 0);" : std::string();
    case WXK_END:
    case WXK_NUMPAD_END:
        return plain || modifiers == wxMOD_CONTROL
                   ? "window.scrollTo(window.scrollX, document.documentElement.scrollHeight);"
                   : std::string();
    default:
        return std::string();
    }
}
}  // namespace

CBrowserCtrl::CBrowserCtrl(ViewSource source) : m_source(source) {}

CBrowserCtrl::~CBrowserCtrl() = default;

bool CBrowserCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    if (m_source != ViewSource::madeWhenShown)
        return MakeView();
    m_viewPending = true;
    Bind(wxEVT_PAINT, &CBrowserCtrl::OnFirstPaint, this);
    return true;
}

void CBrowserCtrl::OnFirstPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Unbind(wxEVT_PAINT, &CBrowserCtrl::OnFirstPaint, this);
    // Not while painting: the view is a window of its own.
    CallAfter([this] {
        if (MakeView())
            Load();
    });
}

bool CBrowserCtrl::MakeView()
{
    m_viewPending = false;
    PrepareWebViewEnvironment();
    m_view = wxWebView::New(this, wxID_ANY, wxString::FromUTF8("about:blank"));
    if (m_view == nullptr)
        return false;
    // The browser's own context menu works.
    m_view->EnableContextMenu(true);
    GetSizer()->Add(m_view, 1, wxEXPAND);
    Layout();
    m_view->Bind(wxEVT_WEBVIEW_LOADED, &CBrowserCtrl::OnLoaded, this);
    m_view->Bind(wxEVT_KEY_DOWN, &CBrowserCtrl::OnViewKeyDown, this);
    // Taken now: the event may come from the view's base destructor, when its own calls no longer work.
    m_view->Bind(wxEVT_DESTROY, [view = m_view, native = m_view->GetNativeBackend()](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == view)
            ReleaseWebViewInternals(native);
        event.Skip();
    });
    return true;
}

void CBrowserCtrl::OnViewKeyDown(wxKeyEvent& event)
{
    // The engine, hosted in the page, does not scroll for the keys (a keyboard user would see only
    // the first screen of a long report): the reading keys scroll the page here.
    const std::string script = ScrollScript(event);
    if (script.empty() || m_view == nullptr)
    {
        event.Skip();
        return;
    }
    m_view->RunScriptAsync(wxString::FromUTF8(script));
}

void CBrowserCtrl::OnLoaded(wxWebViewEvent& event)
{
    // Only the page asked for last counts: the first blank page and pages replaced while
    // loading complete too.
    if (!m_awaitingUrl.empty() && event.GetURL() == m_awaitingUrl)
    {
        m_awaitingUrl.clear();
        m_loaded = true;
    }
    event.Skip();
}

void CBrowserCtrl::Navigate(const std::string& path)
{
    if (!CanShow())
        return;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
    {
        ShowText(std::string());
        return;
    }
    m_loaded = false;
    m_shownBytes = bytes;
    m_shownText = DecodePage(bytes);
    m_awaitingUrl = wxFileName::FileNameToURL(wxFileName(FromUtf8(path))) + wxString::FromUTF8("?load=" + std::to_string(++m_loads));
    m_awaitingText = false;
    Load();
}

void CBrowserCtrl::Load()
{
    if (m_view == nullptr || m_awaitingUrl.empty())
        return;
    m_pageAsked = true;
    if (m_awaitingText)
        m_view->SetPage(FromUtf8(m_shownText), m_awaitingUrl);
    else
        m_view->LoadURL(m_awaitingUrl);
}

void CBrowserCtrl::DropShownPage()
{
    if (m_view == nullptr || !m_pageAsked)
        return;
    const bool hadKeyboard = HoldsWindowsKeyboard(*m_view);
    wxWebView* shown = m_view;
    m_view = nullptr;
    m_pageAsked = false;
    m_loaded = false;
    m_awaitingUrl.clear();
    shown->Destroy();
    // The reader keeps the keyboard in the report.
    if (MakeView() && hadKeyboard)
        m_view->SetFocus();
}

void CBrowserCtrl::NavigateToPage(const CTempHtmlPage& page)
{
    if (!page.GetPath().empty())
        Navigate(page.GetPath());
}

bool CBrowserCtrl::WriteDocument(const std::string& html)
{
    if (!CanShow())
        return false;
    m_pending += html;
    return true;
}

void CBrowserCtrl::CloseDocument()
{
    if (!CanShow())
        return;
    ShowText(m_pending);
    m_pending.clear();
}

void CBrowserCtrl::ShowText(const std::string& utf8Html)
{
    m_loaded = false;
    m_shownBytes = utf8Html;
    m_shownText = utf8Html;
    // A page address of its own for each text, so its completion is told from earlier loads.
    // (the name need not exist: nothing is read from it).
    const std::string name = CTempHtmlPage::GetPrivateTempFolder() + "/written-" + std::to_string(++m_loads) + ".htm";
    m_awaitingUrl = wxFileName::FileNameToURL(wxFileName(FromUtf8(name)));
    m_awaitingText = true;
    Load();
}

int CBrowserCtrl::QueryStatusWB(int command) const
{
    const bool offered = command == kCommandSaveAs || command == kCommandPrint || command == kCommandPrintPreview;
    return offered && m_loaded ? kStatusSupported | kStatusEnabled : 0;
}

CReportPrintout* CBrowserCtrl::CreatePrintout(const std::string& header, const std::string& footer)
{
    auto printout = new CReportPrintout(PrintTitle(*this));
    if (const auto html = MakeHeaderFooter(header, footer))
    {
        printout->SetHeader(FromUtf8(html->header));
        printout->SetFooter(FromUtf8(html->footer));
    }
    printout->SetReport(
        FromUtf8(KeepTableHeadersWithFirstRow(AllowBreaksBetweenIdeographs(InlineClassStyles(m_shownText)))));
    return printout;
}

void CBrowserCtrl::Print(int prompt, const std::string& header, const std::string& footer)
{
    if (!CanShow())
        return;
    // A refused job is told by the printing itself; a cancelled dialog says nothing.
    std::unique_ptr<CReportPrintout> printout(CreatePrintout(header, footer));
    PrintWithSetup(this, *printout, prompt == 1, true, PrintChoices::report);
}

void CBrowserCtrl::PrintPreview(const std::string& header, const std::string& footer)
{
    if (!CanShow())
        return;
    ShowPrintPreview(CreatePrintout(header, footer), CreatePrintout(header, footer), this,
                     wxString::FromUTF8(LoadResString(kPreviewTitle)), PrintChoices::report);
}

void CBrowserCtrl::SaveAs(const std::string& fileName)
{
    std::string path = fileName;
    if (path.empty())
    {
        FileQuestion question;
        question.kind = FileQuestionKind::save;
        question.filter = LoadResString(kPageFilter);
        question.defaultExtension = "htm";
        question.overwritePrompt = true;
        const std::optional<std::string> chosen = AskFileName(question);
        if (!chosen)
            return;
        path = *chosen;
    }
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    int error = file ? 0 : errno;
    file.write(m_shownBytes.data(), static_cast<std::streamsize>(m_shownBytes.size()));
    file.close();
    if (error == 0 && !file)
        error = errno;
    if (!file)
        ShowMessage(FileMessage(kSaveFailedMessage, path, error, MessageIcon::none));
}
