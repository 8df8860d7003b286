/*
 * Computes the colour palette's geometry and key moves without a window: a table of 40 named
 * colours in 8 columns, an optional default box above the grid and an optional custom box below
 * it. The layout constructor fixes every rectangle from the margin and the text sizes, and the
 * queries only read them. Keys move through one cycle in which absent boxes are skipped.
 * PlacePalettePopup keeps the popup on the screen.
 */
#include "controls/ColourPalette.h"

#include <algorithm>

namespace
{
constexpr int kCellSize = 18;

// Right and bottom are exclusive, so a point on an edge shared by two cells hits only one of them.
bool Contains(const CRect& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
}  // namespace

const std::array<CPaletteColour, kPaletteColourCount>& GetPaletteColours()
{
    static const std::array<CPaletteColour, kPaletteColourCount> colours = {{
        {MakeColour(0, 0, 0), "黑色"},          {MakeColour(165, 42, 0), "棕色"},
        {MakeColour(0, 64, 64), "深橄榄绿"},    {MakeColour(0, 85, 0), "深绿"},
        {MakeColour(0, 0, 94), "深灰蓝"},       {MakeColour(0, 0, 139), "深蓝"},
        {MakeColour(75, 0, 130), "靛青"},       {MakeColour(40, 40, 40), "深灰"},
        {MakeColour(139, 0, 0), "深红"},        {MakeColour(255, 104, 32), "橙色"},
        {MakeColour(139, 139, 0), "深黄"},      {MakeColour(0, 147, 0), "绿"},
        {MakeColour(56, 142, 142), "青色"},     {MakeColour(0, 0, 255), "蓝"},
        {MakeColour(123, 123, 192), "蓝灰"},    {MakeColour(102, 102, 102), "40%灰"},
        {MakeColour(255, 0, 0), "红"},          {MakeColour(255, 173, 91), "浅橙"},
        {MakeColour(50, 205, 50), "酸橙"},      {MakeColour(60, 179, 113), "海绿"},
        {MakeColour(127, 255, 212), "宝石蓝"},  {MakeColour(125, 158, 192), "浅蓝"},
        {MakeColour(128, 0, 128), "紫"},        {MakeColour(127, 127, 127), "50%灰"},
        {MakeColour(255, 192, 203), "粉红"},    {MakeColour(255, 215, 0), "金色"},
        {MakeColour(255, 255, 0), "黄色"},      {MakeColour(0, 255, 0), "鲜绿"},
        {MakeColour(64, 224, 208), "青绿"},     {MakeColour(192, 255, 255), "天蓝"},
        {MakeColour(72, 0, 72), "梅红"},        {MakeColour(192, 192, 192), "浅灰"},
        {MakeColour(255, 228, 225), "玫瑰红"},  {MakeColour(210, 180, 140), "棕黄"},
        {MakeColour(255, 255, 224), "浅黄"},    {MakeColour(152, 251, 152), "浅绿"},
        {MakeColour(175, 238, 238), "浅青绿"},  {MakeColour(104, 131, 139), "淡蓝"},
        {MakeColour(230, 230, 250), "淡紫"},    {MakeColour(255, 255, 255), "白"},
    }};
    return colours;
}

// A cell is 18 pixels unless the margin needs more (margin 6 gives 2*6+7 = 19), and rows round up,
// so 40 colours in 8 columns make 5.
CColourPaletteLayout::CColourPaletteLayout(int margin, int textWidth, int textHeight, bool hasDefaultBox,
                                           bool hasCustomBox)
    : m_margin(margin),
      m_cell(std::max(kCellSize, 2 * margin + 7)),
      m_rows((kPaletteColourCount + kPaletteColumns - 1) / kPaletteColumns),
      m_hasDefault(hasDefaultBox),
      m_hasCustom(hasCustomBox)
{
    // Worked case with margin 2, text 60 x 15 and both boxes: width 8*18+4 = 148, box text height
    // 15+8+2 = 25, default box 2..29, height 94+27+4 = 125, custom box 125..152, final height 156.
    const int boxTextWidth = textWidth + 2 * margin;
    const int boxTextHeight = textHeight + 4 * margin + 2;
    m_width = kPaletteColumns * m_cell + 2 * margin;
    m_height = m_rows * m_cell + 2 * margin;
    if (m_hasDefault)
    {
        m_width = std::max(m_width, boxTextWidth);
        m_defaultBox = {margin, margin, m_width - margin, boxTextHeight + 2 * margin};
        m_height += m_defaultBox.Height() + 2 * margin;
    }
    if (m_hasCustom)
    {
        m_width = std::max(m_width, boxTextWidth);
        // The custom box starts at the current height, which already includes the grid's bottom
        // margin and the default box, if there is one.
        m_customBox = {margin, m_height, m_width - margin, m_height + margin + boxTextHeight};
        m_height += m_customBox.Height() + 2 * margin;
    }
}

CRect CColourPaletteLayout::GetRect(int index) const
{
    if (index == kPaletteDefaultBox)
        return m_hasDefault ? m_defaultBox : CRect{};
    if (index == kPaletteCustomBox)
        return m_hasCustom ? m_customBox : CRect{};
    if (index < 0 || index >= kPaletteColourCount)
        return {};
    const int left = (index % kPaletteColumns) * m_cell + m_margin;
    int top = (index / kPaletteColumns) * m_cell + m_margin;
    // Cells shift down by the default box's height plus a margin, 29 in the worked case, so cell 9
    // spans 20..38 across and 49..67 down.
    if (m_hasDefault)
        top += m_defaultBox.bottom + m_margin - m_defaultBox.top;
    return {left, top, left + m_cell, top + m_cell};
}

int CColourPaletteLayout::HitTest(int x, int y) const
{
    if (m_hasDefault && Contains(m_defaultBox, x, y))
        return kPaletteDefaultBox;
    if (m_hasCustom && Contains(m_customBox, x, y))
        return kPaletteCustomBox;
    for (int i = 0; i < kPaletteColourCount; ++i)
    {
        if (Contains(GetRect(i), x, y))
            return i;
    }
    return kPaletteNone;
}

int CColourPaletteLayout::FindColourCell(COLORREF colour) const
{
    // Without a default box, CLR_DEFAULT goes through the table scan like any other value.
    if (colour == CLR_DEFAULT && m_hasDefault)
        return kPaletteDefaultBox;
    const auto& colours = GetPaletteColours();
    for (int i = 0; i < kPaletteColourCount; ++i)
    {
        if (colours[i].colour == colour)
            return i;
    }
    // A colour outside the table is marked on the custom box when there is one.
    return m_hasCustom ? kPaletteCustomBox : kPaletteNone;
}

bool CColourPaletteLayout::CellExists(int row, int column) const
{
    // With 40 colours filling 5 whole rows, this means a row below 5; the row and column -1 of
    // "nothing highlighted" always fail.
    return row >= 0 && column >= 0 && column < kPaletteColumns && row * kPaletteColumns + column < kPaletteColourCount;
}

int CColourPaletteLayout::FirstOf(int first, int second, int cell) const
{
    for (int box : {first, second})
    {
        if ((box == kPaletteDefaultBox && m_hasDefault) || (box == kPaletteCustomBox && m_hasCustom))
            return box;
    }
    return cell;
}

int CColourPaletteLayout::Navigate(int from, PaletteKey key) const
{
    const int lastCell = kPaletteColourCount - 1;
    const bool forward = key == PaletteKey::down || key == PaletteKey::right;
    // The order is one cycle: default box, cells 0 to 39, custom box, then round again, with an
    // absent box skipped.
    if (from == kPaletteDefaultBox)
        return forward ? 0 : FirstOf(kPaletteCustomBox, kPaletteCustomBox, lastCell);
    if (from == kPaletteCustomBox)
        return forward ? FirstOf(kPaletteDefaultBox, kPaletteDefaultBox, 0) : lastCell;

    // A cell, or nothing highlighted yet (row -1, column -1).
    const int row = from >= 0 ? from / kPaletteColumns : -1;
    const int column = from >= 0 ? from % kPaletteColumns : -1;
    int nextRow = row;
    int nextColumn = column;
    switch (key)
    {
    case PaletteKey::down:
        nextRow = row + 1;
        break;
    case PaletteKey::right:
        if (column < kPaletteColumns - 1)
            nextColumn = column + 1;
        else
        {
            nextRow = row + 1;
            nextColumn = 0;
        }
        break;
    case PaletteKey::up:
        // Up from the top row, or from nothing, goes to the default box, else the custom box, else
        // cell 39.
        if (row <= 0)
            return FirstOf(kPaletteDefaultBox, kPaletteCustomBox, lastCell);
        nextRow = row - 1;
        break;
    case PaletteKey::left:
        if (column > 0)
            nextColumn = column - 1;
        else if (row > 0)
        {
            nextRow = row - 1;
            nextColumn = kPaletteColumns - 1;
        }
        else
            return FirstOf(kPaletteDefaultBox, kPaletteCustomBox, lastCell);
        break;
    }
    // From nothing, Down and Right reach here with row -1 and fail, so the first such key lands on
    // the custom box, else the default box, else cell 0.
    if (CellExists(nextRow, nextColumn))
        return nextRow * kPaletteColumns + nextColumn;
    // Leaving the grid forward (Down from 33, Right from 39) goes to the custom box, else the
    // default box, else back to cell 0.
    return forward ? FirstOf(kPaletteCustomBox, kPaletteDefaultBox, 0)
                   : FirstOf(kPaletteDefaultBox, kPaletteCustomBox, lastCell);
}

void PlacePalettePopup(int& x, int& y, int width, int height, int buttonHeight, const CRect& screen)
{
    // The screen's right edge is exclusive: a popup 148 wide at x 1900 on a screen ending at 1920
    // moves to 1772, and a popup wider than the screen ends pinned to its left.
    if (x + width > screen.right)
        x = screen.right - width;
    if (x < screen.left)
        x = screen.left;
    // Moving up by the popup's and the button's heights puts the popup's bottom on the button's
    // top: y 700, height 156 and button 24 give y 520.
    if (y + height > screen.bottom)
        y -= height + buttonHeight;
}
