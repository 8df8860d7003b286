#include "controls/PrintPreviewWindow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/gtk/print.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "controls/PaperCheckedPrintout.h"
#include "controls/PrintSetup.h"
#include "controls/ShowAtItsSize.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kOnePageLabel = 63352;
constexpr int kTwoPagesLabel = 63353;
constexpr const char* kPreviewPagesKey = "Settings/PreviewPages";
// The preview takes this share of the window it belongs to, and at least the minimum size.
constexpr double kShareOfParent = 0.85;
const wxSize kMinimumSize(640, 560);

int g_previewPages = 1;

// The pages of a printout on the shared page setup, one or two side by side. Two pages are
// laid out as one page twice as wide (and a gap): the preview's own scaling, scroll bars and
// blank paper then hold both.
class CPagesPreview : public wxGtkPrintPreview
{
public:
    CPagesPreview(wxPrintout* shown, wxPrintout* forPrinting)
        : wxGtkPrintPreview(shown, forPrinting, &GetSharedPrintData()), m_pages(GetPreviewPages())
    {
        DetermineScaling();
    }

    int GetPages() const { return m_pages; }
    void SetPages(int pages)
    {
        m_pages = pages;
        SetPreviewPages(pages);
        DetermineScaling();
        InvalidatePreviewBitmap();
        if (m_previewCanvas != nullptr)
        {
            AdjustScrollbars(m_previewCanvas);
            UpdatePageRendering();
            m_previewCanvas->Refresh();
        }
    }

    void DetermineScaling() override
    {
        wxGtkPrintPreview::DetermineScaling();
        m_singleWidth = m_pageWidth;
        if (m_pages == 2)
            m_pageWidth = 2 * m_singleWidth + Gap();
    }

    bool Print(bool interactive) override
    {
        if (m_printPrintout == nullptr)
            return false;
        const PrintOutcome outcome = PrintWithSetup(m_previewFrame, *m_printPrintout, interactive);
        TellWhenPaperWasTooSmall(outcome, *m_printPrintout);
        return outcome == PrintOutcome::printed;
    }

protected:
    bool RenderPageIntoBitmap(wxBitmap& bitmap, int pageNum) override
    {
        if (m_pages != 2)
            return wxGtkPrintPreview::RenderPageIntoBitmap(bitmap, pageNum);
        // Each page is drawn as the printout knows it, one page wide.
        const int wide = m_pageWidth;
        const int halfWidth = std::max(1, bitmap.GetWidth() * m_singleWidth / wide);
        m_pageWidth = m_singleWidth;
        wxBitmap left(halfWidth, bitmap.GetHeight());
        wxBitmap right(halfWidth, bitmap.GetHeight());
        bool drawn = wxGtkPrintPreview::RenderPageIntoBitmap(left, pageNum);
        const bool hasRight = pageNum < m_maxPage;
        if (drawn && hasRight)
            drawn = wxGtkPrintPreview::RenderPageIntoBitmap(right, pageNum + 1);
        m_pageWidth = wide;

        wxMemoryDC dc(bitmap);
        // The gap between the pages shows the canvas, as around them.
        const wxColour gap = m_previewCanvas != nullptr ? m_previewCanvas->GetBackgroundColour()
                                                         : wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
        dc.SetBackground(wxBrush(gap));
        dc.Clear();
        dc.DrawBitmap(left, 0, 0);
        if (hasRight)
            dc.DrawBitmap(right, bitmap.GetWidth() - halfWidth, 0);
        dc.SelectObject(wxNullBitmap);
        return drawn;
    }

private:
    int Gap() const { return m_singleWidth / 20; }

    int m_pages = 1;
    int m_singleWidth = 0;
};

// The preview's bar with a button that switches between one page and two.
class CPagesControlBar : public wxPreviewControlBar
{
public:
    CPagesControlBar(CPagesPreview* preview, long buttons, wxWindow* parent)
        : wxPreviewControlBar(preview, buttons, parent), m_preview(preview)
    {
    }

    void CreateButtons() override
    {
        wxPreviewControlBar::CreateButtons();
        m_pagesButton = new wxButton(this, kPreviewPagesButtonId, Label());
        GetSizer()->Add(m_pagesButton, wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, 5));
        GetSizer()->Layout();
        m_pagesButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            m_preview->SetPages(m_preview->GetPages() == 2 ? 1 : 2);
            m_pagesButton->SetLabel(Label());
            GetSizer()->Layout();
        });
    }

private:
    // The button offers the other way of showing.
    wxString Label() const
    {
        return wxString::FromUTF8(LoadResString(m_preview->GetPages() == 2 ? kOnePageLabel : kTwoPagesLabel));
    }

    CPagesPreview* m_preview;
    wxButton* m_pagesButton = nullptr;
};

class CPreviewWindow : public wxPreviewFrame
{
public:
    CPreviewWindow(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title, const wxPoint& position,
                   const wxSize& size)
        : wxPreviewFrame(preview, parent, title, position, size), m_activation(this)
    {
        m_activation.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AskToBeActive(); });
        // The keys (Esc closes, the arrows turn pages) go to the pages as soon as the window
        // is active, without a click first.
        Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
            event.Skip();
            // Once active, the user decides: the window asks no more.
            if (event.GetActive())
                m_activationRequests = kActivationRequests;
            wxWindow* focus = FindFocus();
            if (event.GetActive() && m_previewCanvas != nullptr && (focus == nullptr || wxGetTopLevelParent(focus) != this))
                m_previewCanvas->SetFocus();
        });
    }

    // Asks the window manager to make the shown preview the active window until it is: a window
    // manager that prevents focus stealing may keep a new window behind the one the user last
    // worked in, and a request made as the window maps may come before the manager is ready.
    void TakeTheFocus()
    {
        m_activationRequests = 0;
        AskToBeActive();
    }

    void CreateControlBar() override
    {
        long buttons = wxPREVIEW_DEFAULT;
        if (m_printPreview->GetPrintoutForPrinting() != nullptr)
            buttons |= wxPREVIEW_PRINT;
        m_controlBar = new CPagesControlBar(static_cast<CPagesPreview*>(m_printPreview), buttons, this);
        m_controlBar->CreateButtons();
    }

private:
    static constexpr int kActivationRequests = 25;
    static constexpr int kActivationRequestMilliseconds = 200;

    void AskToBeActive()
    {
        if (IsActive() || !IsShown() || ++m_activationRequests > kActivationRequests)
            return;
        Raise();
        m_activation.StartOnce(kActivationRequestMilliseconds);
    }

    wxTimer m_activation;
    int m_activationRequests = 0;
};

// Centred over the parent's window (or the display), on the display.
wxRect PreviewRect(wxWindow* parent)
{
    const int displayIndex = parent != nullptr ? wxDisplay::GetFromWindow(parent) : 0;
    const wxRect display = wxDisplay(static_cast<unsigned>(std::max(displayIndex, 0))).GetClientArea();
    const wxRect area = parent != nullptr ? wxGetTopLevelParent(parent)->GetScreenRect() : display;
    wxSize size(static_cast<int>(area.width * kShareOfParent), static_cast<int>(area.height * kShareOfParent));
    size.IncTo(kMinimumSize);
    size.DecTo(display.GetSize());
    wxRect rect = wxRect(size).CentreIn(area);
    rect.x = std::clamp(rect.x, display.x, display.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, display.y, display.GetBottom() + 1 - rect.height);
    return rect;
}
}  // namespace

wxPreviewFrame* ShowPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, wxWindow* parent, const wxString& title)
{
    auto preview = new CPagesPreview(shown, forPrinting);
    if (!preview->IsOk())
    {
        delete preview;
        return nullptr;
    }
    const wxRect rect = PreviewRect(parent);
    auto frame = new CPreviewWindow(preview, parent, title, rect.GetPosition(), rect.GetSize());
    frame->Initialize();
    ShowAtItsSize(*frame);
    // Shown from a command, it is what the user asked for: the window manager is asked to make it
    // the active window, which it does not always do for a new window by itself.
    frame->TakeTheFocus();
    return frame;
}

int GetPreviewPages()
{
    return g_previewPages;
}

void SetPreviewPages(int pages)
{
    g_previewPages = pages == 2 ? 2 : 1;
}

void LoadPreviewPages(const wxConfigBase& settings)
{
    SetPreviewPages(static_cast<int>(settings.ReadLong(wxString::FromUTF8(kPreviewPagesKey), 1)));
}

void SavePreviewPages(wxConfigBase& settings)
{
    settings.Write(wxString::FromUTF8(kPreviewPagesKey), static_cast<long>(g_previewPages));
}
