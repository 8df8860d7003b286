#pragma once

#include <memory>
#include <string>

#include <wx/panel.h>

class CReportPrintout;
class CTempHtmlPage;
class wxWebView;
class wxWebViewEvent;

// The window that shows HTML pages: a report file, or a text written into it in place. It keeps
// its own copy of what it shows (a file is read once), and prints, previews and saves from that
// copy. wxEVT_WEBVIEW_LOADED reaches the owner when a page has completed loading. The pages
// showing it may be given a stand-in that overrides the operations they call.
class CBrowserCtrl : public wxPanel
{
public:
    // Command numbers for QueryStatusWB and the flags it answers.
    static constexpr int kCommandSaveAs = 4;
    static constexpr int kCommandPrint = 6;
    static constexpr int kCommandPrintPreview = 7;
    static constexpr int kStatusSupported = 1;
    static constexpr int kStatusEnabled = 2;

    // When the engine's view is made: with the control, or the first time the control is painted.
    // Each view made leaves memory behind in the engine after it is gone, so a page that may never
    // be looked at makes its view late.
    enum class ViewSource
    {
        madeNow,
        madeWhenShown,
    };

    explicit CBrowserCtrl(ViewSource source = ViewSource::madeNow);
    ~CBrowserCtrl() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxString());

    // Shows an HTML file. A file that is missing or cannot be read shows an empty page.
    virtual void Navigate(const std::string& path);
    // Shows the writer's file; nothing happens when its path is empty.
    virtual void NavigateToPage(const CTempHtmlPage& page);

    // Takes the shown page off with the engine's picture of it: the engine keeps showing its last
    // picture of a page until it has drawn the next, so a page that must never be seen again goes
    // with its view. The next page loads into a new view, which shows nothing until it draws it.
    virtual void DropShownPage();

    // Collects text for the page written in place; CloseDocument shows it (as Unicode, whatever
    // its meta says). False when the window is not made.
    virtual bool WriteDocument(const std::string& html);
    virtual void CloseDocument();

    // True once the page last asked for has completed loading.
    bool IsPageLoaded() const { return m_loaded; }
    // True when url is the page asked for last and it has not completed loading. Each load has an
    // address of its own (a file shown again is asked for under a new one), so the end of an
    // earlier load is never taken for it.
    bool IsAwaiting(const wxString& url) const { return !m_awaitingUrl.empty() && url == m_awaitingUrl; }
    // Print, preview and save are supported and enabled once a page has loaded; other commands
    // and a page still loading answer 0.
    virtual int QueryStatusWB(int command) const;

    // Prints the shown page: with the printer dialog when prompt is 1. Header and footer in the
    // "&b", "&p", "&P" codes; both empty prints neither.
    virtual void Print(int prompt, const std::string& header, const std::string& footer);
    // Opens a print preview window of the shown page.
    virtual void PrintPreview(const std::string& header, const std::string& footer);
    // The printout Print and PrintPreview use, for the page shown now; the caller owns it.
    CReportPrintout* CreatePrintout(const std::string& header, const std::string& footer);

    // Writes the shown page's bytes to the named file; an empty name asks for one (a cancelled
    // question saves nothing). A failed save shows the save failure message.
    virtual void SaveAs(const std::string& fileName);

    // nullptr until the view is made.
    wxWebView* GetWebView() const { return m_view; }
    // The HTML the printer gets: the shown page in UTF-8.
    const std::string& GetShownText() const { return m_shownText; }

private:
    bool MakeView();
    void OnFirstPaint(wxPaintEvent& event);
    // True when the view is made or will be made once shown.
    bool CanShow() const { return m_view != nullptr || m_viewPending; }
    // Asks the view for the awaited page; a view not made yet asks once it is.
    void Load();
    void ShowText(const std::string& utf8Html);
    void OnLoaded(wxWebViewEvent& event);
    // Page Up/Down, Space, the arrows, Home and End scroll the shown page as in a browser.
    void OnViewKeyDown(wxKeyEvent& event);

    ViewSource m_source;
    wxWebView* m_view = nullptr;
    bool m_viewPending = false;  // made when first painted
    bool m_awaitingText = false;  // the awaited page is m_shownText, not a file
    bool m_loaded = false;
    bool m_pageAsked = false;  // the view was asked for a page since it was made
    wxString m_awaitingUrl;  // the page asked for, until it has completed loading
    int m_loads = 0;         // numbers each load's address
    std::string m_pending;     // written in place, not yet shown
    std::string m_shownBytes;  // what SaveAs writes: a file's bytes, or the written text
    std::string m_shownText;   // the same page as UTF-8
};
