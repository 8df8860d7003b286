#pragma once

#include <memory>
#include <string>

#include <wx/weakref.h>

#include "Element/LoadResult.h"
#include "app/TaskPage.h"

class CBrowserCtrl;
class CPlan3DWnd;
class CSplitBar;
class wxScrollEvent;
class wxSlider;
class wxWebViewEvent;

// Page 4 of a task window: one loaded container in 3-D (the whole plan, the plan up to a loading
// step, or a share of its boxes chosen with the slider) and, below a split bar, its figures. The
// page keeps its own copy of the container it shows, so a new Solve never leaves it pointing at
// results that are gone.
class CPlanPage : public CTaskPage
{
public:
    static constexpr int kSliderId = 1130;
    static constexpr int kHostId = 1132;

    CPlanPage();
    ~CPlanPage() override;
    // False when one of the page's windows cannot be made.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The whole plan (step -1) or the plan up to loading step `step`, with its figures.
    void ShowResult(const CLoadResult& loaded, int step);
    // The first `fraction` of the boxes in loading order.
    void ShowPartial(const CLoadResult& loaded, double fraction);
    // Shows nothing; the slider does nothing until the next ShowResult.
    void ClearResult();
    // The page's copy of the container shown, or nullptr; printing reads it.
    const CLoadResult* GetShownResult() const { return m_shown.get(); }

    CPlan3DWnd* GetPlanWnd() const { return m_planWnd; }
    CSplitBar* GetSplitBar() const { return m_splitBar; }
    wxSlider* GetSlider() const { return m_slider; }
    CBrowserCtrl* GetHost() const { return m_host; }

protected:
    // Makes the browser host of the figures (tests give a stand-in).
    virtual CBrowserCtrl* CreateHost(wxWindow* parent, wxWindowID id);
    // Every command and update goes to the 3-D window first.
    bool TryBefore(wxEvent& event) override;

private:
    void ShowLoaded(const CLoadResult& loaded);
    void WriteFigures(const std::string& html);
    void OnSize(wxSizeEvent& event);
    void OnSlider(wxScrollEvent& event);
    // Shows the share the slider stands at now, once for all the moves since the last time.
    void ShowSliderShare();
    void OnFiguresLoaded(wxWebViewEvent& event);

    CPlan3DWnd* m_planWnd = nullptr;
    CSplitBar* m_splitBar = nullptr;
    wxSlider* m_slider = nullptr;
    CBrowserCtrl* m_host = nullptr;
    std::unique_ptr<CLoadResult> m_shown;
    int m_rangeMax = 100;  // the slider runs from 0; until the first move over a share in hundredths
    bool m_rangeIsBoxes = false;
    int m_laidOutHeight = 0;  // the page's height at the last layout; 0 before the first
    // A drag sends moves faster than a full container draws: they are answered once the moves
    // queued before have been handled, at the slider's latest position. ShowResult and
    // ClearResult drop a move not yet answered.
    bool m_sliderMoved = false;
    // The window that had the focus before the figures were written; the web engine may take
    // the focus when the page loads, so it is given back then too.
    wxWeakRef<wxWindow> m_focus;
};
