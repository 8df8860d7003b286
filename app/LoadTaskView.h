#pragma once

#include <memory>

#include <wx/docview.h>
#include <wx/panel.h>
#include <wx/prntbase.h>
#include <wx/weakref.h>

#include "presentation/PrintPages.h"
#include "tasks/LoadTaskDoc.h"

class CCaptionBar;
class CSplitBar;
class wxDC;
class wxPreviewFrame;
struct CPageMargins;

// The window of one loading task: the task tree on the left, a split bar, and on the right a
// caption strip above the page area, where exactly one of the four pages is shown. The current
// page has the first chance at every command, before the view and the document. The kinds of
// task supply the tree and the pages.
class CLoadTaskView : public wxView, public CTaskDocView
{
public:
    enum PageId
    {
        kNoPage = 0,
        kGoodsPage = 1,
        kContainersPage = 2,
        kReportPage = 3,
        kPlanPage = 4,
    };
    static constexpr int kTreeId = 114;
    static constexpr int kPageAreaId = 116;
    static constexpr int kCaptionId = 119;
    // The framework's print commands are wx's stock ids (a menu item id stays below 32767);
    // printing without the dialog has no menu item and keeps its own number.
    static constexpr int kPrintCommand = wxID_PRINT;
    static constexpr int kPrintDirectCommand = 57608;
    static constexpr int kPrintPreviewCommand = wxID_PREVIEW;

    CLoadTaskView();

    // Builds the view's window with its page area, split bar and caption strip inside the
    // parent; false, with no window, when one of them cannot be made.
    bool CreateWindows(wxWindow* parent);
    // Places the split bar at a quarter of the width, as a new window starts.
    void PlaceSplitBar();
    // Once the document is ready (new or loaded), before the window is first used; the kinds'
    // views go on to fill their trees and show their first page.
    virtual void OnInitialUpdate() { PlaceSplitBar(); }

    wxPanel* GetPanel() const { return m_panel; }
    wxWindow* GetPageArea() const { return m_pageArea; }
    CSplitBar* GetSplitBar() const { return m_splitBar; }
    CCaptionBar* GetCaption() const { return m_caption; }
    int GetCurrentPage() const { return m_currentPage; }

    virtual wxWindow* GetPageWnd(int /*pageId*/) { return nullptr; }
    virtual wxString GetPageTitle(int /*pageId*/) { return wxString(); }
    void ShowPage(int pageId) override;
    void RefreshAll() override {}

    void OnDraw(wxDC*) override {}

    // Asked before a print or a preview: sets the page range; false prints nothing and shows no
    // dialog. The base view has nothing to print.
    virtual bool OnPreparePrinting(CPrintInfo& /*info*/) { return false; }
    // Draws one page (info.currentPage) into info.drawRect of the printer's or preview's DC.
    using wxView::OnPrint;
    virtual void OnPrint(wxDC& /*dc*/, const CPrintInfo& /*info*/) {}
    // Whether a page of that size holds what the view prints; on a smaller paper nothing is
    // printed and the user is told.
    virtual bool FitsPage(const CPrintInfo& /*page*/) const { return true; }

    // What one print job or preview prints, fixed as it starts: what the view shows later (a
    // click between two pages, while the toolkit draws them from its loop) does not reach it.
    class CPrintCopy
    {
    public:
        virtual ~CPrintCopy() = default;
        // Draws one page (info.currentPage) into info.drawRect.
        virtual void PrintPage(wxDC& dc, const CPrintInfo& info) const = 0;
        // Whether a page of that size holds what is printed.
        virtual bool FitsPage(const CPrintInfo& page) const = 0;
    };
    // What the view prints now, the pages OnPreparePrinting counted. The base view keeps nothing
    // of its own: its copy draws through the view (OnPrint, FitsPage), which outlives every job
    // and preview of it.
    virtual std::unique_ptr<CPrintCopy> CopyForPrinting();

    // What printing for the command line's print switch came to.
    enum class SwitchPrint
    {
        printed,
        nothingToPrint,
        paperTooSmall,
        failed,
    };
    // The print switch: everything the view can print, without a dialog and without a message
    // (the caller tells the outcome where the command line's caller reads it).
    SwitchPrint PrintEverything();

    // Joins the task of a task document, so that the task can refresh and switch the view.
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    ~CLoadTaskView() override;
    // Leaves the task without telling it (the task is going away).
    void DetachTask() { m_task = nullptr; }

protected:
    // The current page, then the view's own handlers, then the document.
    bool TryBefore(wxEvent& event) override;

    // Whether the print commands are offered; the base view answers them, so they are.
    virtual void OnUpdatePrint(wxUpdateUIEvent& event) { event.Enable(true); }
    // True while the print switch prints: the view prepares and prints all it has, not only what
    // it shows.
    bool IsPrintingEverything() const { return m_printingEverything; }

private:
    void BindPrintCommands();
    // The print dialog (or none), then the pages the view prepared.
    void PrintPages(bool askFirst);
    void PreviewPages();
    // The prepared pages to the printer without a dialog or a message.
    SwitchPrint PrintPreparedQuietly(const CPrintInfo& prepared, const CPageMargins& margins);
    // False, after telling the user with the message, when the paper of the print setup is too
    // small.
    bool CheckPaper(const CPrintInfo& prepared, int message);
    wxString GetPrintTitle() const;
    void ClosePreview();
    wxWindow* GetPrintParent() const;
    void OnPanelSize(wxSizeEvent& event);
    void OnPanelCharHook(wxKeyEvent& event);
    // The focus from the tree to the current page, or from anywhere else to the tree.
    void MoveToOtherPane();
    void LayOut();
    void QueueActivation();

    wxPanel* m_panel = nullptr;
    wxWindow* m_pageArea = nullptr;
    CSplitBar* m_splitBar = nullptr;
    CCaptionBar* m_caption = nullptr;
    int m_currentPage = kNoPage;
    bool m_activationQueued = false;
    int m_laidOutWidth = 0;  // the inner width at the last layout; 0 before the first
    CLoadTaskDoc* m_task = nullptr;  // the task this view joined
    // The preview window draws through this view, so it closes with the view.
    wxWeakRef<wxPreviewFrame> m_preview;
    bool m_printingEverything = false;
    // The control of a page that had the focus when F6 left for the tree.
    wxWeakRef<wxWindow> m_lastPageFocus;
};
