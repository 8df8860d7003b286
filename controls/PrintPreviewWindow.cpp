#include "controls/PrintPreviewWindow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/display.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "controls/PaperCheckedPrintout.h"
#include "controls/PrintSetup.h"
#include "controls/Printing.h"
#include "controls/ShowAtItsSize.h"
#include "controls/TooltipsHeld.h"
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

// The preview's bar with a button that switches between one page and two.
class CPagesControlBar : public wxPreviewControlBar
{
public:
    CPagesControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent)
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
            const int pages = GetPrinterPreviewPages(*m_preview) == 2 ? 1 : 2;
            SetPreviewPages(pages);
            SetPrinterPreviewPages(*m_preview, pages);
            m_pagesButton->SetLabel(Label());
            GetSizer()->Layout();
        });
    }

private:
    // The button offers the other way of showing.
    wxString Label() const
    {
        const bool two = GetPrinterPreviewPages(*m_preview) == 2;
        return wxString::FromUTF8(LoadResString(two ? kOnePageLabel : kTwoPagesLabel));
    }

    wxPrintPreviewBase* m_preview;
    wxButton* m_pagesButton = nullptr;
};

class CPreviewWindow : public wxPreviewFrame
{
public:
    CPreviewWindow(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title, const wxPoint& position,
                   const wxSize& size)
        : wxPreviewFrame(preview, parent, title, position, size),
          m_activation(this),
          m_parentTooltips(parent != nullptr ? wxGetTopLevelParent(parent) : nullptr)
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
        m_controlBar = new CPagesControlBar(m_printPreview, buttons, this);
        m_controlBar->CreateButtons();
    }

    // The width of the window's own area that gives every button of the bar its least width.
    int BarWidth() const { return m_controlBar != nullptr ? m_controlBar->GetBestSize().x : 0; }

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
    // The window behind, disabled while the preview is open, shows no tool tips over it.
    CTooltipsHeld m_parentTooltips;
};

// The preview's print button prints as the print command does, keeping the same choices.
PreviewPrint PrintFromPreview(PrintChoices choices)
{
    return [choices](wxWindow* frame, wxPrintout& printout, bool interactive) {
        const PrintOutcome outcome = PrintWithSetup(frame, printout, interactive, true, choices);
        TellWhenPaperWasTooSmall(outcome, printout,
                                 interactive ? PaperChosenIn::printDialog : PaperChosenIn::printSetup);
        // The print dialog and a message leave the keyboard with the window they belonged to,
        // which the preview keeps disabled: the keys go back to the preview.
        if (auto preview = dynamic_cast<CPreviewWindow*>(frame))
            preview->TakeTheFocus();
        return outcome == PrintOutcome::printed;
    };
}

// Centred over the parent's window (or the display), on the display, and at least leastWidth wide
// where the display has room.
wxRect PreviewRect(wxWindow* parent, int leastWidth)
{
    const int displayIndex = parent != nullptr ? wxDisplay::GetFromWindow(parent) : 0;
    const wxRect display = wxDisplay(static_cast<unsigned>(std::max(displayIndex, 0))).GetClientArea();
    const wxRect area = parent != nullptr ? wxGetTopLevelParent(parent)->GetScreenRect() : display;
    wxSize size(static_cast<int>(area.width * kShareOfParent), static_cast<int>(area.height * kShareOfParent));
    size.IncTo(kMinimumSize);
    size.IncTo(wxSize(leastWidth, 0));
    size.DecTo(display.GetSize());
    wxRect rect = wxRect(size).CentreIn(area);
    rect.x = std::clamp(rect.x, display.x, display.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, display.y, display.GetBottom() + 1 - rect.height);
    return rect;
}
}  // namespace

wxPreviewFrame* ShowPrintPreview(wxPrintout* shown, wxPrintout* forPrinting, wxWindow* parent, const wxString& title,
                                 PrintChoices choices)
{
    // The preview keeps a copy of the paper it is given.
    wxPrintData paper = GetChoicesPrintData(choices);
    wxPrintPreviewBase* preview =
        MakePrinterPreview(shown, forPrinting, &paper, GetPreviewPages(), PrintFromPreview(choices));
    if (!preview->IsOk())
    {
        delete preview;
        return nullptr;
    }
    const wxRect rect = PreviewRect(parent, 0);
    auto frame = new CPreviewWindow(preview, parent, title, rect.GetPosition(), rect.GetSize());
    frame->Initialize();
    // A bar laid out narrower than its buttons squeezes them below their least size: the window
    // is made as wide as the bar asks, and cannot be made narrower.
    const int leastWidth = frame->ClientToWindowSize(wxSize(frame->BarWidth(), 0)).x;
    const wxRect wide = PreviewRect(parent, leastWidth);
    frame->SetMinSize(wxSize(std::min(leastWidth, wide.width), -1));
    frame->SetSize(wide);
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
