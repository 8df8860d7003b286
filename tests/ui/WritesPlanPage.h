#pragma once

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/slider.h>

#include "Browser/BrowserCtrl.h"
#include "app/PlanPage.h"

// A plan page whose figures are kept as written, and the slider moved as a drag moves it: what
// the page writes for each position is read from the text itself, not from the engine.

// A browser host that keeps every text written into it.
class CWritesHost : public CBrowserCtrl
{
public:
    bool WriteDocument(const std::string& html) override
    {
        m_text += html;
        return CBrowserCtrl::WriteDocument(html);
    }
    void CloseDocument() override
    {
        written.push_back(m_text);
        m_text.clear();
        CBrowserCtrl::CloseDocument();
    }
    std::vector<std::string> written;

private:
    std::string m_text;
};

// A plan page whose figures go to a CWritesHost.
class CWritesPlanPage : public CPlanPage
{
public:
    CWritesHost* host = nullptr;

protected:
    CBrowserCtrl* CreateHost(wxWindow* parent, wxWindowID id) override
    {
        host = new CWritesHost;
        if (!host->Create(parent, id))
        {
            host->Destroy();
            host = nullptr;
        }
        return host;
    }
};

// One step of a drag: the slider's new position and its event, not yet answered.
inline void SendSliderMove(CPlanPage& page, int position)
{
    wxSlider& slider = *page.GetSlider();
    slider.SetValue(position);
    wxScrollEvent move(wxEVT_SCROLL_THUMBTRACK, CPlanPage::kSliderId, position, wxHORIZONTAL);
    move.SetEventObject(&slider);
    slider.ProcessWindowEvent(move);
}
