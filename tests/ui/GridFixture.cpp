/*
 * Builds the shared grid window for the UI tests, tears it down, and turns cell positions into
 * screen points for simulated clicks and pixel grabs. Every helper reads frame and grid, so SetUp
 * must have run first.
 */
#include "GridFixture.h"

#include <wx/app.h>

void GridFixture::SetUp()
{
    // A fixed position and size; the column widths, 50 + 3 × 120 = 410, fit inside the 520-pixel
    // frame with no horizontal scrolling.
    frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("表格"), wxPoint(100, 100), wxSize(520, 300));
    grid = new CGridCtrl(frame, 1001);
    grid->SetColumnCount(kColumns);
    grid->SetRowCount(kRows);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    for (int col = 0; col < kColumns; ++col)
        grid->SetColumnWidth(col, col == 0 ? 50 : 120);
    frame->Show();
    SettleAfterFirstShow();
    // Keys and focus follow the pointer on a display without a window manager.
    const wxRect rect = frame->GetScreenRect();
    // Puts the pointer inside the frame near its bottom-right corner, away from the cells under
    // test.
    sim.MouseMove(rect.GetRight() - 10, rect.GetBottom() - 10);
    frame->Raise();
    Settle(100);
}

void GridFixture::TearDown()
{
    frame->Destroy();
    Settle(50);
}

wxRect GridFixture::CellScreenRect(int row, int col) const
{
    // No scroll offset is applied, so the rectangle matches the screen only while the grid is not
    // scrolled.
    wxRect rect = grid->CellToRect(row, col);
    rect.SetPosition(grid->ClientToScreen(rect.GetPosition()));
    return rect;
}

wxPoint GridFixture::CellCentre(int row, int col) const
{
    const wxRect rect = CellScreenRect(row, col);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void GridFixture::ClickCell(int row, int col, int dx)
{
    // dx moves the point horizontally only; the row's vertical centre is kept.
    sim.MouseMove(CellCentre(row, col) + wxPoint(dx, 0));
    Settle(50);
    sim.MouseClick();
    Settle(100);
}

wxColour GridFixture::ScreenPixel(const wxPoint& point)
{
    const wxImage image = GrabWindow(*frame);
    // Moves the screen point into frame coordinates to index the grab, whose origin is the frame's
    // screen position.
    const wxPoint at = point - frame->GetScreenPosition();
    return {image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)};
}
