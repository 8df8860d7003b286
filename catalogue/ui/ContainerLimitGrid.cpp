/*
 * Shows a task's container limit lines in a grid. It has one fixed header row, a fixed number
 * column with the container icon, read-only name and description cells, and an editable count
 * cell. The grid keeps a reference to the caller's array rather than its own copy. Fill rebuilds
 * every row from the array. Save reads the count cells back and stores only whole numbers from 1
 * to 1000, so any other text leaves that line's limit as it was.
 */
#include "catalogue/ui/ContainerLimitGrid.h"

#include <algorithm>

#include "Element/ContainerLimit.h"
#include "Element/Helpers.h"
#include "controls/GridHelpers.h"

namespace
{
constexpr int kContainerBitmapId = 153;
// Only the header row is fixed; line i sits on row i + 1.
constexpr int kFixedRows = 1;
constexpr unsigned kMinCount = 1;
// The bounds handed to the count cells' editor and checked again in Save.
constexpr unsigned kMaxCount = 1000;
// Indexed by column; entry 0 is never used, because headers are only set from kNameColumn on.
constexpr int kHeaderIds[CContainerLimitGrid::kColumnCount] = {0, 63113, 63114, 63115};
}  // namespace

CContainerLimitGrid::CContainerLimitGrid(wxWindow* parent, wxWindowID id, CContainerLimitArray& lines)
    : CGridCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SIMPLE | wxTAB_TRAVERSAL),
      m_lines(lines)
{
    // The single bitmap is image 0, which every row's number cell shows.
    m_images.AddBitmap(kContainerBitmapId);
    SetImageList(&m_images);
    Fill();
}

void CContainerLimitGrid::Fill()
{
    const int lines = m_lines.GetSize();
    // For example, three lines give four rows: the header and one row per line.
    SetRowCount(kFixedRows + lines);
    SetColumnCount(kColumnCount);
    SetFixedRowCount(kFixedRows);
    SetFixedColumnCount(1);
    for (int col = kNameColumn; col < kColumnCount; ++col)
        SetItemText(0, col, LoadResString(kHeaderIds[col]));
    for (int i = 0; i < lines; ++i)
    {
        const int row = kFixedRows + i;
        const CContainerLimit& line = m_lines[i];
        SetItemImage(row, kNumberColumn, 0);
        SetItemText(row, kNumberColumn, FormatInt(i + 1));
        SetItemText(row, kNameColumn, line.container.NAME);
        SetItemText(row, kDescriptionColumn, line.container.DESCRIPTION);
        for (int col : {kNameColumn, kDescriptionColumn})
            SetCellReadOnly(*this, row, col, true, ReadOnlyCellBackground(), ReadOnlyCellText());
        // The editor gets a starting value of at least 1, so a count below 1, such as 0, starts at
        // 1.
        SetUIntEditCell(*this, row, kCountColumn, static_cast<unsigned>(std::max(line.countLimit, 1)), kMinCount,
                        kMaxCount);
        // A line without a limit then shows an empty cell. Save skips empty text, so the line
        // keeps having no limit unless a number is typed.
        if (line.countLimit == CContainerLimit::kNoLimit)
            SetItemText(row, kCountColumn, "");
    }
    // Only the columns and rows: AutoSize would shrink the window to its cells.
    AutoSizeColumns(false);
    AutoSizeRows(false);
    // The last column widens to fill the rest of the grid.
    ExpandLastColumn();
    SetListMode(true);
    SetSingleRowSelection(true);
    SetColumnResize(false);
    ForceRefresh();
}

void CContainerLimitGrid::Save()
{
    // The loop stops at whichever runs out first, the lines or the grid rows.
    for (int i = 0; i < m_lines.GetSize() && kFixedRows + i < GetRowCount(); ++i)
    {
        const std::string text = GetItemText(kFixedRows + i, kCountColumn);
        // Text that is not a whole number leaves the line's count unchanged.
        if (!IsIntText(text))
            continue;
        const std::int32_t count = TextToInt(text);
        // A number outside 1 to 1000, such as 0 or 1001, is ignored, and the line keeps its old
        // count.
        if (count >= static_cast<std::int32_t>(kMinCount) && count <= static_cast<std::int32_t>(kMaxCount))
            m_lines[i].countLimit = count;
    }
}
