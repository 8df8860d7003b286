#include "app/LoadTaskView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include "app/TaskDocument.h"
#include "app/TaskPage.h"
#include "app/TaskViewPrintout.h"
#include "controls/PrintMessages.h"
#include "controls/PrintPreviewWindow.h"
#include "controls/PrintSetup.h"
#include "controls/Printing.h"
#include "controls/WindowRects.h"
#include "controls/CaptionBar.h"
#include "controls/SplitBar.h"
#include "controls/TabStops.h"
#include "platform/MessageHook.h"

namespace
{
constexpr int kMargin = 4;
constexpr int kCaptionHeight = 30;
constexpr int kPageTop = 32;  // below the caption, with a gap of two pixels
constexpr int kBarWidth = 8;
constexpr int kCaptionPicture = 152;
constexpr int kPaperTooSmallForPreviewMessage = 63376;

// One print command at a time in the program: a command waiting on the printing system or its
// dialog runs the main loop, and a second 打印 or 打印预览 would run under the first one's frame.
bool g_printCommandRunning = false;

class CPrintCommandTurn
{
public:
    CPrintCommandTurn() : m_taken(!g_printCommandRunning) { g_printCommandRunning = true; }
    ~CPrintCommandTurn()
    {
        if (m_taken)
            g_printCommandRunning = false;
    }
    CPrintCommandTurn(const CPrintCommandTurn&) = delete;
    CPrintCommandTurn& operator=(const CPrintCommandTurn&) = delete;

    // False while another print command runs: this one does nothing.
    bool Taken() const { return m_taken; }

private:
    bool m_taken;
};

// The client area less the margin on every side.
wxRect InnerRect(const wxWindow& window)
{
    wxRect inner(window.GetClientSize());
    return inner.Deflate(kMargin);
}

// What the tree's scroll bars need across it, as the toolkit has them: the horizontal one's least
// length beside the vertical one, inside the tree's frame. Narrower, they are squeezed below their
// least size, which the toolkit refuses.
int LeastTreeWidth(const wxWindow& tree)
{
    auto widget = static_cast<GtkWidget*>(tree.GetHandle());
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return 0;
    int across = 0;
    int beside = 0;
    if (GtkWidget* bar = gtk_scrolled_window_get_hscrollbar(GTK_SCROLLED_WINDOW(widget)))
        gtk_widget_get_preferred_width(bar, &across, nullptr);
    if (GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget)))
        gtk_widget_get_preferred_width(bar, &beside, nullptr);
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GtkBorder frame{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &frame);
    return across + beside + frame.left + frame.right;
}

// The least width the page area keeps: the widest of the pages' own, so the limits stay put
// whichever page is shown.
int LeastPageWidth(CLoadTaskView& view)
{
    int least = 0;
    for (int pageId : {CLoadTaskView::kGoodsPage, CLoadTaskView::kContainersPage, CLoadTaskView::kReportPage,
                       CLoadTaskView::kPlanPage})
        if (const wxWindow* page = view.GetPageWnd(pageId))
            least = std::max(least, page->GetMinSize().x);
    return least;
}
}  // namespace

CLoadTaskView::CLoadTaskView()
{
    BindPrintCommands();
}

void CLoadTaskView::BindPrintCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintPages(true); }, kPrintCommand);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintPages(false); }, kPrintDirectCommand);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PreviewPages(); }, kPrintPreviewCommand);
    for (int id : {kPrintCommand, kPrintDirectCommand, kPrintPreviewCommand})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { OnUpdatePrint(event); }, id);
}

wxWindow* CLoadTaskView::GetPrintParent() const
{
    return m_panel != nullptr ? wxGetTopLevelParent(m_panel) : nullptr;
}

void CLoadTaskView::PrintPages(bool askFirst)
{
    const CPrintCommandTurn turn;
    if (!turn.Taken())
        return;
    CPrintInfo info;
    if (!OnPreparePrinting(info) || !CheckPaper(info, PrintMessage::kPaperTooSmall))
        return;
    CTaskViewPrintout printout(*this, info, GetPrintTitle());
    // A cancelled dialog leaves everything as it was; a refused job has been told already.
    // The paper was checked before the dialog: one too small now was chosen in it.
    TellWhenPaperWasTooSmall(PrintWithSetup(GetPrintParent(), printout, askFirst), printout,
                             askFirst ? PaperChosenIn::printDialog : PaperChosenIn::printSetup);
}

std::unique_ptr<CLoadTaskView::CPrintCopy> CLoadTaskView::CopyForPrinting()
{
    return nullptr;
}

CLoadTaskView::SwitchPrint CLoadTaskView::PrintEverything()
{
    m_printingEverything = true;
    SwitchPrint result = SwitchPrint::nothingToPrint;
    CPrintInfo info;
    if (OnPreparePrinting(info))
    {
        // The printer's margins, found once for the paper check and the job.
        const CPageMargins margins = GetPrintMargins(GetPageSetup(), GetSharedPrintData());
        result = FitsPage(MeasureSetupPage(info, margins)) ? PrintPreparedQuietly(info, margins)
                                                            : SwitchPrint::paperTooSmall;
    }
    m_printingEverything = false;
    return result;
}

CLoadTaskView::SwitchPrint CLoadTaskView::PrintPreparedQuietly(const CPrintInfo& prepared, const CPageMargins& margins)
{
    CTaskViewPrintout printout(*this, prepared, GetPrintTitle());
    printout.SetQuiet(true);
    printout.SetMargins(margins);
    if (PrintWithSetup(GetPrintParent(), printout, false, false) == PrintOutcome::printed)
        return SwitchPrint::printed;
    return printout.WasPageTooSmall() ? SwitchPrint::paperTooSmall : SwitchPrint::failed;
}

void CLoadTaskView::PreviewPages()
{
    const CPrintCommandTurn turn;
    if (!turn.Taken())
        return;
    CPrintInfo info;
    if (!OnPreparePrinting(info))
        return;
    // The printer's margins are found once, here: the preview draws its pages as it paints.
    const CPageMargins margins = GetPrintMargins(GetPageSetup(), GetSharedPrintData());
    if (!FitsPage(MeasureSetupPage(info, margins)))
    {
        ShowMessage(kPaperTooSmallForPreviewMessage, MessageButtons::ok, MessageIcon::warning);
        return;
    }
    const wxString title = GetPrintTitle();
    ClosePreview();
    // The preview owns both printouts: one to show, one to print from the preview window (which
    // finds its own printer's margins as its job starts).
    auto shown = new CTaskViewPrintout(*this, info, title);
    shown->SetMargins(margins);
    m_preview = ShowPrintPreview(shown, new CTaskViewPrintout(*this, info, title), GetPrintParent(), title);
}

bool CLoadTaskView::CheckPaper(const CPrintInfo& prepared, int message)
{
    if (FitsPage(MeasureSetupPage(prepared)))
        return true;
    ShowMessage(message, MessageButtons::ok, MessageIcon::warning);
    return false;
}

wxString CLoadTaskView::GetPrintTitle() const
{
    return GetDocument() != nullptr ? GetDocument()->GetUserReadableName() : wxString();
}

void CLoadTaskView::ClosePreview()
{
    // Closed, not destroyed: the preview frame's close handler also ends the modality it set up
    // (a window disabler that a plain Destroy would leak).
    if (m_preview)
        m_preview->Close(true);
    m_preview = nullptr;
}

bool CLoadTaskView::CreateWindows(wxWindow* parent)
{
    auto panel = new wxPanel;
    if (!panel->Create(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(), wxCLIP_CHILDREN | wxTAB_TRAVERSAL))
    {
        delete panel;
        return false;
    }
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // A panel, so that Tab goes on from the tree into the page shown in it.
    m_pageArea = new wxPanel(panel, kPageAreaId, wxDefaultPosition, wxDefaultSize,
                             wxCLIP_CHILDREN | wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_splitBar = new CSplitBar;
    m_caption = new CCaptionBar;
    if (!m_splitBar->Create(panel, CSplitBar::kBarId, CSplitBar::kVertical) || !m_caption->Create(panel, kCaptionId))
    {
        panel->Destroy();
        m_pageArea = nullptr;
        m_splitBar = nullptr;
        m_caption = nullptr;
        return false;
    }
    m_caption->SetBold(true);
    m_caption->SetFontName(wxString::FromUTF8("宋体"));
    m_caption->SetFontSize(14);
    m_caption->SetGradient(false);
    m_caption->SetIcon(kCaptionPicture);
    m_caption->SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT));
    // Moved and read with the mouse only: no stops for Tab.
    m_splitBar->DisableFocusFromKeyboard();
    m_caption->DisableFocusFromKeyboard();
    m_panel = panel;
    m_panel->Bind(wxEVT_SIZE, &CLoadTaskView::OnPanelSize, this);
    m_panel->Bind(wxEVT_CHAR_HOOK, &CLoadTaskView::OnPanelCharHook, this);
    SetFrame(parent);
    // The page area takes its size now, so the pages the kinds build in it start at that size.
    PlaceSplitBar();
    LayOut();
    return true;
}

void CLoadTaskView::PlaceSplitBar()
{
    if (m_panel == nullptr)
        return;
    const wxRect inner = InnerRect(*m_panel);
    const int quarter = static_cast<int>(0.25 * inner.width);
    // Placed for this width: the next layout has nothing to keep in proportion.
    m_laidOutWidth = std::max(0, inner.width);
    // The quarter is measured from the window's edge, not from the margin.
    m_splitBar->SetSize(wxRect(quarter - kMargin, inner.y, kBarWidth, inner.height));
    m_splitBar->Refresh();
}

void CLoadTaskView::OnPanelSize(wxSizeEvent& event)
{
    event.Skip();
    LayOut();
}

void CLoadTaskView::OnPanelCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // F6 and Shift+F6 go to the next and the previous pane; with two panes both go across.
    if (key == WXK_F6 && !event.ControlDown() && !event.AltDown())
    {
        MoveToOtherPane();
        return;
    }
    // Tab goes round the tree and the controls of the page shown, in the order they are seen.
    // The toolkit's own order would leave the page through the windows around it.
    if (IsTabKey(event) && !event.ControlDown() && !event.AltDown())
    {
        std::vector<wxWindow*> stops;
        if (wxWindow* tree = m_panel->FindWindow(kTreeId))
            stops.push_back(tree);
        if (wxWindow* page = GetPageWnd(m_currentPage); page != nullptr && page->IsShown())
        {
            const std::vector<wxWindow*> pageStops = KeyboardStops(*page);
            stops.insert(stops.end(), pageStops.begin(), pageStops.end());
        }
        if (MoveFocusAmongStops(stops, !IsBackTab(event)))
            return;
    }
    event.Skip();
}

void CLoadTaskView::MoveToOtherPane()
{
    wxWindow* tree = m_panel->FindWindow(kTreeId);
    wxWindow* page = GetPageWnd(m_currentPage);
    wxWindow* focus = wxWindow::FindFocus();
    const bool inTree = tree != nullptr && focus != nullptr && (focus == tree || tree->IsDescendant(focus));
    if (inTree && page != nullptr && page->IsShown())
    {
        // Back to the control of the page the user left, else to the page's first stop. Not the
        // page itself: a tab control first in it would take the focus and hand it on only once
        // the loop runs, and keys typed after F6 would reach the tabs.
        if (m_lastPageFocus && page->IsDescendant(m_lastPageFocus) && m_lastPageFocus->IsShownOnScreen())
            m_lastPageFocus->SetFocus();
        else if (!MoveFocusAmongStops(KeyboardStops(*page), true))
            page->SetFocus();
    }
    else if (tree != nullptr)
    {
        if (page != nullptr && focus != nullptr && page->IsDescendant(focus))
            m_lastPageFocus = focus;
        tree->SetFocus();
    }
}

void CLoadTaskView::LayOut()
{
    const wxRect inner = InnerRect(*m_panel);
    wxRect bar = m_splitBar->GetRect();
    bar.y = inner.y;
    bar.height = inner.height;
    // A change of width keeps the tree's share of it (measured from the window's edge, as the
    // bar is first placed), so a narrowed window still leaves the page the room its rows need.
    if (m_laidOutWidth > 0 && inner.width > 0 && inner.width != m_laidOutWidth)
        bar.x = static_cast<int>(std::lround(static_cast<double>(bar.x + kMargin) * inner.width / m_laidOutWidth)) - kMargin;
    if (inner.width > 0)
        m_laidOutWidth = inner.width;
    // The limits keep the tree's scroll bars and every page's least width (its button rows) whole.
    // A window too narrow for both keeps the tree's: the toolkit refuses scroll bars squeezed
    // below their least length, while a page lays itself out at its least width and is cut off.
    wxWindow* tree = m_panel->FindWindow(kTreeId);
    const int right = inner.GetRight() + 1;
    const int minimum = std::max(static_cast<int>(0.05 * inner.width), tree ? inner.x + LeastTreeWidth(*tree) + 1 : 0);
    const int maximum = std::min(static_cast<int>(0.95 * inner.width), right - LeastPageWidth(*this) - 1);
    m_splitBar->SetMinimum(minimum);
    m_splitBar->SetMaximum(std::max(maximum, minimum + kBarWidth));
    // Within its limits, so the tree and the page both keep a part of a narrowed window.
    bar = m_splitBar->KeptWithinLimits(bar);
    if (tree)
        tree->SetSize(FromEdges(inner.x, inner.y, bar.x - 1, inner.GetBottom() + 1));
    const int barRight = bar.GetRight() + 1;
    m_caption->SetSize(FromEdges(barRight + 1, inner.y, right, inner.y + kCaptionHeight));
    m_pageArea->SetSize(FromEdges(barRight + 1, inner.y + kPageTop, right, inner.GetBottom() + 1));
    if (bar != m_splitBar->GetRect())
        m_splitBar->SetSize(bar);
    if (m_currentPage != kNoPage)
        ShowPage(m_currentPage);
}

void CLoadTaskView::ShowPage(int pageId)
{
    if (pageId == kNoPage || m_pageArea == nullptr)
        return;
    // A page hidden with the keyboard in it would leave the keyboard nowhere (F6 and Tab unheard,
    // as after 求解 from the goods page shows the report): it goes to the tree, where pages are chosen.
    bool keyboardLeftWithPage = false;
    if (m_currentPage != kNoPage && m_currentPage != pageId)
    {
        if (wxWindow* old = GetPageWnd(m_currentPage))
        {
            wxWindow* focus = wxWindow::FindFocus();
            keyboardLeftWithPage = focus != nullptr && (focus == old || old->IsDescendant(focus));
            old->Hide();
        }
    }
    m_currentPage = pageId;
    wxWindow* page = GetPageWnd(pageId);
    if (page == nullptr)
        return;
    const wxRect area(m_pageArea->GetClientSize());
    // A page built at the area's size has had no size event yet: it lays its controls out now,
    // before the toolkit first places them.
    if (page->GetRect() == area)
        page->SendSizeEvent();
    else
        page->SetSize(area);
    page->Raise();
    page->Show();
    if (keyboardLeftWithPage)
    {
        if (wxWindow* tree = m_panel->FindWindow(kTreeId))
            tree->SetFocus();
    }
    QueueActivation();
    m_caption->SetText(GetPageTitle(pageId));
}

void CLoadTaskView::QueueActivation()
{
    // One resize lays the view out more than once (the frame, then the split bar asking again);
    // the page is told once, when the loop runs, whichever page is current then.
    if (m_activationQueued)
        return;
    m_activationQueued = true;
    CallAfter([this] {
        m_activationQueued = false;
        if (wxWindow* page = GetPageWnd(m_currentPage))
        {
            wxCommandEvent activate(EVT_ACTIVATE_PAGE);
            page->ProcessWindowEventLocally(activate);
        }
    });
}

bool CLoadTaskView::TryBefore(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MENU && type != wxEVT_UPDATE_UI)
        return wxView::TryBefore(event);
    // Locally only: the page's parents lead back here.
    wxWindow* page = GetPageWnd(m_currentPage);
    if (page != nullptr && page->ProcessWindowEventLocally(event))
        return true;
    if (TryHereOnly(event))
        return true;
    wxDocument* document = GetDocument();
    return document != nullptr && document->ProcessEventLocally(event);
}

bool CLoadTaskView::OnCreate(wxDocument* document, long flags)
{
    if (!wxView::OnCreate(document, flags))
        return false;
    if (auto taskDocument = dynamic_cast<CTaskDocument*>(document); taskDocument && taskDocument->GetTask())
    {
        m_task = taskDocument->GetTask();
        m_task->AddView(this);
    }
    return true;
}

CLoadTaskView::~CLoadTaskView()
{
    ClosePreview();
    if (m_task != nullptr)
        m_task->RemoveView(this);
}

bool CLoadTaskView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    if (m_task != nullptr)
    {
        m_task->RemoveView(this);
        m_task = nullptr;
    }
    ClosePreview();
    if (deleteWindow && m_panel != nullptr)
    {
        m_panel->Destroy();
        m_panel = nullptr;
    }
    return true;
}
