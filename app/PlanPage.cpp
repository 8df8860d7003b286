#include "app/PlanPage.h"

#include <algorithm>
#include <cmath>

#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/webview.h>

#include "Browser/BrowserCtrl.h"
#include "controls/SplitBar.h"
#include "controls/SplitLimits.h"
#include "controls/WindowRects.h"
#include "presentation/PlanFigures.h"
#include "presentation/ui/Plan3DWnd.h"

namespace
{
constexpr int kBarHeight = 8;
constexpr int kSliderGap = 41;  // the slider's top above the bar
constexpr int kPlanGap = 51;    // the 3-D window's bottom above the bar
constexpr int kTickEvery = 10;
constexpr int kLeastPicture = 40;
constexpr int kLeastFigures = 40;

// Clamped so that a page smaller than its parts gives empty rectangles, never negative ones.
wxRect Band(int width, int top, int bottom)
{
    return wxRect(0, top, std::max(0, width), std::max(0, bottom - top));
}
}  // namespace

CPlanPage::CPlanPage() = default;

CPlanPage::~CPlanPage()
{
    // The 3-D window may paint once more while the page goes; it must not read the copy then.
    if (m_planWnd != nullptr)
        m_planWnd->GetScene().SetLoadResult(nullptr);
}

bool CPlanPage::Create(wxWindow* parent, wxWindowID id)
{
    if (!CTaskPage::Create(parent, id))
        return false;
    m_planWnd = new CPlan3DWnd;
    if (!m_planWnd->Create(this, CPlan3DWnd::kWindowId))
    {
        delete m_planWnd;
        m_planWnd = nullptr;
        return false;
    }
    m_splitBar = new CSplitBar;
    const int screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
    if (!m_splitBar->Create(this, CSplitBar::kBarId, CSplitBar::kHorizontal,
                            wxRect(0, screenHeight / 2 - kBarHeight / 2, GetClientSize().x, kBarHeight)))
        return false;
    m_slider = new wxSlider(this, kSliderId, 0, 0, m_rangeMax, wxDefaultPosition, wxDefaultSize,
                            wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_slider->SetTickFreq(kTickEvery);
    m_host = CreateHost(this, kHostId);
    if (m_host == nullptr)
        return false;

    Bind(wxEVT_SIZE, &CPlanPage::OnSize, this);
    // Every kind of slider move, also each step of a drag.
    for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                             wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                             wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        m_slider->Bind(type, &CPlanPage::OnSlider, this);
    Bind(wxEVT_WEBVIEW_LOADED, &CPlanPage::OnFiguresLoaded, this);
    return true;
}

CBrowserCtrl* CPlanPage::CreateHost(wxWindow* parent, wxWindowID id)
{
    // The engine's view comes when the page is first looked at.
    auto host = new CBrowserCtrl(CBrowserCtrl::ViewSource::madeWhenShown);
    if (!host->Create(parent, id))
    {
        host->Destroy();
        return nullptr;
    }
    return host;
}

void CPlanPage::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxRect page = GetClientRectOf(this);
    // A page not yet placed, or in a minimised window, keeps its parts where they were.
    if (page.IsEmpty())
        return;
    wxRect bar = m_splitBar->GetRect();
    bar.x = page.x;
    bar.width = page.width;
    // A change of height goes to the picture first: the bar keeps its distance from the bottom,
    // so the slider and the figures keep theirs, until the picture is no taller than the figures;
    // from there a lower page takes from both alike. Then the bar is held within its limits.
    if (m_laidOutHeight > 0 && page.height != m_laidOutHeight)
    {
        const int followingTheBottom = bar.y + page.height - m_laidOutHeight;
        const int equalParts = (page.height + kPlanGap - kBarHeight - 1) / 2;
        bar.y = page.height > m_laidOutHeight ? followingTheBottom
                                              : std::max(followingTheBottom, std::min(bar.y, equalParts));
    }
    m_laidOutHeight = page.height;
    // Some of the picture above the slider, and some lines of the figures, stay at either limit.
    const CSplitLimits limits = LimitsKeepingParts(
        page.height, {static_cast<int>(0.2 * page.height), static_cast<int>(0.8 * page.height)},
        kPlanGap + kLeastPicture, kLeastFigures + 1, kBarHeight);
    m_splitBar->SetMinimum(limits.minimum);
    m_splitBar->SetMaximum(limits.maximum);
    bar = m_splitBar->KeptWithinLimits(bar);
    const int barBottom = bar.GetBottom() + 1;
    MoveWindowToRect(m_host, Band(page.width, barBottom + 1, page.GetBottom() + 1));
    if (bar != m_splitBar->GetRect())
        m_splitBar->SetSize(bar);
    // GTK cannot draw a slider narrower than its marks; it waits for a page that can hold it.
    if (page.width >= m_slider->GetBestSize().x)
        MoveWindowToRect(m_slider, Band(page.width, bar.y - kSliderGap, bar.y - 1));
    MoveWindowToRect(m_planWnd, Band(page.width, page.y, bar.y - kPlanGap));
}

bool CPlanPage::TryBefore(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if ((type == wxEVT_MENU || type == wxEVT_UPDATE_UI) && m_planWnd != nullptr &&
        m_planWnd->ProcessWindowEventLocally(event))
        return true;
    return CTaskPage::TryBefore(event);
}

void CPlanPage::ShowLoaded(const CLoadResult& loaded)
{
    if (&loaded == m_shown.get())
        return;
    auto copy = std::make_unique<CLoadResult>(loaded);
    m_planWnd->GetScene().SetLoadResult(copy.get());
    m_shown = std::move(copy);
}

void CPlanPage::ShowResult(const CLoadResult& loaded, int step)
{
    m_sliderMoved = false;
    ShowLoaded(loaded);
    CPlanDrawState& state = m_planWnd->GetDrawState();
    state.mode = CPlanDrawState::kSteps;
    state.step = step;
    state.fraction = 0;
    m_planWnd->Refresh(false);
    WriteFigures(step < 0 ? FormatPlanSummary(*m_shown) : FormatLoadingStep(*m_shown, step));
}

void CPlanPage::ShowPartial(const CLoadResult& loaded, double fraction)
{
    ShowLoaded(loaded);
    CPlanDrawState& state = m_planWnd->GetDrawState();
    state.mode = CPlanDrawState::kFraction;
    state.step = -1;
    state.fraction = fraction;
    const int boxes = m_shown->GetBoxCount();
    // The marks of a full container take long to lay out: the slider is set up again only when
    // its range changes.
    if (!m_rangeIsBoxes || boxes != m_rangeMax)
    {
        m_rangeIsBoxes = true;
        m_rangeMax = boxes;
        m_slider->SetRange(0, boxes);
        // GTK stops a page step at every mark it passes: with a mark every 10 boxes Page Up and
        // Page Down would move 10 boxes, not a tenth of them. A mark stands at each page step.
        const int pageSize = boxes / 10;
        m_slider->SetTickFreq(pageSize > 0 ? pageSize : kTickEvery);
        m_slider->SetLineSize(1);
        m_slider->SetPageSize(pageSize);
        // The thumb keeps the share it stood for under the old range: the next page step then
        // starts from the boxes shown, not from the old range's number read as boxes.
        m_slider->SetValue(static_cast<int>(std::lround(fraction * boxes)));
    }
    m_planWnd->Refresh(false);
    WriteFigures(FormatBoxesLoaded(*m_shown, fraction));
}

void CPlanPage::ClearResult()
{
    m_sliderMoved = false;
    m_planWnd->GetScene().SetLoadResult(nullptr);
    m_planWnd->GetDrawState() = CPlanDrawState();
    m_shown.reset();
    m_planWnd->Refresh(false);
    WriteFigures(std::string());
}

void CPlanPage::OnSlider(wxScrollEvent& event)
{
    event.Skip();
    if (!m_shown || m_sliderMoved)
        return;
    m_sliderMoved = true;
    CallAfter(&CPlanPage::ShowSliderShare);
}

void CPlanPage::ShowSliderShare()
{
    if (!m_shown || !m_sliderMoved)
        return;
    m_sliderMoved = false;
    // The page's own range: a slider cannot show 0..0 and stretches it to 0..1.
    const int position = std::clamp(m_slider->GetValue(), 0, m_rangeMax);
    const double fraction = m_rangeMax > 0 ? static_cast<double>(position) / m_rangeMax : 0.0;
    ShowPartial(*m_shown, fraction);
}

void CPlanPage::WriteFigures(const std::string& html)
{
    m_focus = wxWindow::FindFocus();
    m_host->WriteDocument(html);
    m_host->CloseDocument();
    if (m_focus)
        m_focus->SetFocus();
}

void CPlanPage::OnFiguresLoaded(wxWebViewEvent& event)
{
    event.Skip();
    // Only the figures just written count: blank and replaced pages complete too.
    if (!m_host->IsPageLoaded())
        return;
    // The engine may take the keyboard as it loads: it goes back to where it was, but only from
    // the figures. The load ends late on a busy machine; a key pressed meanwhile, or a page shown
    // over this one, has moved the keyboard on, and it stays there.
    wxWindow* now = wxWindow::FindFocus();
    const bool loadTookIt = now == nullptr || now == m_host || m_host->IsDescendant(now);
    if (m_focus && now != m_focus && loadTookIt && m_focus->IsShownOnScreen())
        m_focus->SetFocus();
    m_focus = nullptr;
    // The web engine does not always draw new figures by itself: the pane is drawn again.
    m_host->Refresh();
}
