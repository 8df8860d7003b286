#pragma once

#include <array>
#include <cstdint>

#include "presentation/Colour.h"
#include "presentation/Rect.h"

// The colour button's palette without a window: its colour table, where its cells and boxes lie,
// which of them a point hits and where the keys move the highlight. The window draws and
// reports what this model decides.

// The colour that stands for "automatic"; it is no RGB colour, so nothing confuses it with one.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct CPaletteColour
{
    COLORREF colour;
    const char* name;
};

inline constexpr int kPaletteColourCount = 40;
inline constexpr int kPaletteColumns = 8;

// The table, row by row.
const std::array<CPaletteColour, kPaletteColourCount>& GetPaletteColours();

// Cell indices: 0 .. 39 the colour cells; these for the boxes and for none.
enum PaletteIndex
{
    kPaletteNone = -1,
    kPaletteCustomBox = -2,
    kPaletteDefaultBox = -3
};

enum class PaletteKey
{
    up,
    down,
    left,
    right
};

class CColourPaletteLayout
{
public:
    // margin: the system's edge width; textWidth and textHeight: the widest and tallest of the
    // two box texts; a box is there only when it has a text.
    CColourPaletteLayout(int margin, int textWidth, int textHeight, bool hasDefaultBox, bool hasCustomBox);

    int GetMargin() const { return m_margin; }
    int GetCellSize() const { return m_cell; }
    int GetRows() const { return m_rows; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasDefaultBox() const { return m_hasDefault; }
    bool HasCustomBox() const { return m_hasCustom; }

    // The rectangle of a cell or a box in the popup's client coordinates; empty for an index
    // that is not there.
    CRect GetRect(int index) const;
    // The cell or box under the point, or kPaletteNone.
    int HitTest(int x, int y) const;
    // The cell of the colour: the default box for CLR_DEFAULT when there is one, the first cell
    // of that colour, else the custom box when there is one, else kPaletteNone.
    int FindColourCell(COLORREF colour) const;
    // Where a key moves the highlight from the index (kPaletteNone: nothing highlighted yet).
    int Navigate(int from, PaletteKey key) const;

private:
    bool CellExists(int row, int column) const;
    // The first box that is there, else the cell.
    int FirstOf(int first, int second, int cell) const;

    int m_margin;
    int m_cell;
    int m_rows;
    int m_width = 0;
    int m_height = 0;
    bool m_hasDefault;
    bool m_hasCustom;
    CRect m_defaultBox;
    CRect m_customBox;
};

// The popup's top-left corner: at the point (the button's lower-left corner), moved inside the
// screen's width, and above the button when its bottom would leave the screen.
void PlacePalettePopup(int& x, int& y, int width, int height, int buttonHeight, const CRect& screen);
