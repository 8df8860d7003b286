#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "UiHarness.h"
#include "controls/GridCtrl.h"

// A frame holding one grid with a header row and a row-number column, shown and ready for
// keys and clicks.
class GridFixture : public testing::Test
{
protected:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 4;

    void SetUp() override;
    void TearDown() override;

    // The cell's rectangle on screen (the grid is not scrolled).
    wxRect CellScreenRect(int row, int col) const;
    wxPoint CellCentre(int row, int col) const;
    // Clicks dx pixels right of the centre; two clicks far enough apart are not a double click.
    void ClickCell(int row, int col, int dx = 0);
    // The pixel at a screen point, read from a grab of the frame.
    wxColour ScreenPixel(const wxPoint& point);

    wxUIActionSimulator sim;
    wxFrame* frame = nullptr;
    CGridCtrl* grid = nullptr;
};
