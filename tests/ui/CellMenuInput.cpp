#include "CellMenuInput.h"

#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "DialogDriver.h"
#include "UiHarness.h"
#include "controls/GridCtrl.h"
#include "support/WaitScale.h"

namespace
{
wxPoint CellCentreOnScreen(CGridCtrl& grid, int row, int col)
{
    // The grids of these tests are not scrolled: a cell sits where its rectangle says, header
    // rows and columns included. A page still laying out moves its columns: the cell is taken
    // where it has come to rest, so the pointer does not land on a column's edge.
    const auto centre = [&] {
        const wxRect cell = grid.CellToRect(row, col);
        return grid.ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    };
    WaitForSteady([&] {
        const wxPoint point = centre();
        return std::to_string(point.x) + "," + std::to_string(point.y);
    });
    return centre();
}

// Moves the pointer and waits until the grid has heard of the move, so the click that follows
// lands there.
void PointAt(CGridCtrl& grid, const wxPoint& point)
{
    std::vector<wxWindow*> windows{&grid};
    for (wxWindow* child : grid.GetChildren())
        windows.push_back(child);
    CEventsSeen<wxMouseEvent> moved(wxEVT_MOTION, windows);
    wxUIActionSimulator sim;
    sim.MouseMove(point);
    WaitFor([&] { return moved.Count() > 0 && wxGetMousePosition() == point; });
}

// Drives the open menu from its own events: each highlight either is the wanted item (Return) or
// asks for the next (Down).
class CMenuPicker
{
public:
    CMenuPicker(wxWindow& owner, int pick, CCellMenuOutcome& outcome)
        : m_owner(owner), m_pick(pick), m_outcome(outcome)
    {
        m_owner.Bind(wxEVT_MENU_OPEN, &CMenuPicker::OnOpen, this);
        m_owner.Bind(wxEVT_MENU_HIGHLIGHT, &CMenuPicker::OnHighlight, this);
        m_owner.Bind(wxEVT_MENU, &CMenuPicker::OnCommand, this);
        m_safety.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_sim.Char(WXK_ESCAPE); });
    }
    ~CMenuPicker()
    {
        m_owner.Unbind(wxEVT_MENU_OPEN, &CMenuPicker::OnOpen, this);
        m_owner.Unbind(wxEVT_MENU_HIGHLIGHT, &CMenuPicker::OnHighlight, this);
        m_owner.Unbind(wxEVT_MENU, &CMenuPicker::OnCommand, this);
    }

    bool closed = false;

private:
    void OnOpen(wxMenuEvent& event)
    {
        event.Skip();
        if (m_outcome.opened || event.GetMenu() == nullptr)
            return;
        m_outcome.opened = true;
        for (const wxMenuItem* item : event.GetMenu()->GetMenuItems())
            if (!item->IsSeparator())
                m_outcome.enabled[item->GetId()] = item->IsEnabled();
        m_safety.StartOnce(ScaledLimit(20000));
        const auto wanted = m_outcome.enabled.find(m_pick);
        const bool offered = wanted != m_outcome.enabled.end() && wanted->second;
        m_owner.CallAfter([this, offered] { m_sim.Char(offered ? WXK_DOWN : WXK_ESCAPE); });
    }
    void OnHighlight(wxMenuEvent& event)
    {
        event.Skip();
        if (!m_outcome.opened || m_outcome.picked || event.GetMenuId() == wxID_NONE)
            return;
        const bool wanted = event.GetMenuId() == m_pick;
        m_owner.CallAfter([this, wanted] { m_sim.Char(wanted ? WXK_RETURN : WXK_DOWN); });
    }
    void OnCommand(wxCommandEvent& event)
    {
        event.Skip();
        if (event.GetId() == m_pick)
            m_outcome.picked = true;
    }

    wxWindow& m_owner;
    int m_pick;
    CCellMenuOutcome& m_outcome;
    wxUIActionSimulator m_sim;
    wxTimer m_safety;
};
}  // namespace

CCellMenuOutcome PickFromCellMenu(CGridCtrl& grid, int row, int col, wxWindow& owner, int pick)
{
    CCellMenuOutcome outcome;
    const wxPoint point = CellCentreOnScreen(grid, row, col);
    PointAt(grid, point);
    CMenuPicker picker(owner, pick, outcome);
    wxUIActionSimulator sim;
    // The menu opens on the press and runs its own loop until it closes (a release this soon after
    // it opened chooses nothing): the picker drives it from inside, and the wait ends after it has
    // closed.
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    WaitFor([&] { return outcome.opened; });
    DrainEvents();
    return outcome;
}

bool ClickCellOf(CGridCtrl& grid, int row, int col)
{
    PointAt(grid, CellCentreOnScreen(grid, row, col));
    wxUIActionSimulator sim;
    sim.MouseClick();
    return WaitFor([&] { return grid.GetGridCursorRow() == row; });
}

bool CtrlClickCellOf(CGridCtrl& grid, int row, int col)
{
    PointAt(grid, CellCentreOnScreen(grid, row, col));
    std::vector<wxWindow*> windows{&grid};
    for (wxWindow* child : grid.GetChildren())
        windows.push_back(child);
    CEventsSeen<wxMouseEvent> clicks(wxEVT_LEFT_UP, windows);
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    sim.MouseClick();
    sim.KeyUp(WXK_CONTROL);
    const bool heard = WaitFor([&] { return clicks.Count() > 0; });
    DrainEvents();
    return heard;
}
