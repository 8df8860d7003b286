#include "catalogue/ui/RestrictGrid.h"

#include <utility>

#include "Element/BoxData.h"
#include "Element/Helpers.h"
#include "controls/GridHelpers.h"

namespace
{
constexpr int kHeaderIds[CRestrictGrid::kColumnCount] = {63019, 63021, 63221, 63022, 63023};
constexpr int kFirstOrientationNameId = 63013;  // "立放,正向"; the others follow in code order
constexpr int kFixedRows = 1;
// A face with this support class carries nothing: no stack class reaches it.
constexpr std::uint8_t kCarriesNothing = 100;
constexpr unsigned kMinNumber = 1;
constexpr unsigned kMaxNumber = 99;

void DisableCell(CGridCtrl& grid, int row, int col)
{
    SetCellReadOnly(grid, row, col, true, ReadOnlyCellBackground(), ReadOnlyCellText());
}

void EnableCell(CGridCtrl& grid, int row, int col)
{
    SetCellReadOnly(grid, row, col, false, wxNullColour, wxNullColour);
}

// A number cell that applies while its check cell is checked: enabled and never empty, or
// read-only, grey and empty.
void UpdateNumberCell(CGridCtrl& grid, int row, int checkCol, int numberCol)
{
    if (GetCheckCell(grid, row, checkCol))
    {
        EnableCell(grid, row, numberCol);
        if (grid.GetItemText(row, numberCol).empty())
            grid.SetItemText(row, numberCol, "1");
    }
    else
    {
        DisableCell(grid, row, numberCol);
        grid.SetItemText(row, numberCol, "");
    }
}

std::int32_t CellNumber(const CGridCtrl& grid, int row, int col, std::int32_t otherwise)
{
    const std::string text = grid.GetItemText(row, col);
    return IsIntText(text) ? TextToInt(text) : otherwise;
}
}  // namespace

CRestrictGrid::CRestrictGrid(wxWindow* parent, wxWindowID id, CBoxData* record)
    : CGridCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SIMPLE | wxTAB_TRAVERSAL),
      m_record(record)
{
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CRestrictGrid::OnLeftClick, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // The last column fills what the page gives the grid.
        CallAfter(&CRestrictGrid::ExpandLastColumn);
    });
}

void CRestrictGrid::Fill()
{
    SetRowCount(kFixedRows + kOrientationCount);
    SetColumnCount(kColumnCount);
    SetFixedColumnCount(0);
    SetFixedRowCount(kFixedRows);
    for (int col = 0; col < kColumnCount; ++col)
        SetItemText(0, col, LoadResString(kHeaderIds[col]));

    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        const int row = kFixedRows + o;
        SetCheckCell(*this, row, kAllowColumn, m_record->GetAllow(o) != 0);
        SetItemText(row, kAllowColumn, LoadResString(kFirstOrientationNameId + o));

        const std::uint8_t supportClass = m_record->GetSupportStackClass(o);
        SetCheckCell(*this, row, kLoadBearingColumn, supportClass != kCarriesNothing);
        SetUIntEditCell(*this, row, kSupportClassColumn, supportClass, kMinNumber, kMaxNumber);

        SetCheckCell(*this, row, kLayerLimitColumn, m_record->HasMaxPlaceVert(o));
        SetUIntEditCell(*this, row, kMaxLayersColumn, static_cast<unsigned>(m_record->GetMaxPlaceVert(o)),
                        kMinNumber, kMaxNumber);
        // A number that does not apply is not shown.
        for (const auto& [checkCol, numberCol] : {std::pair{kLoadBearingColumn, kSupportClassColumn},
                                                 std::pair{kLayerLimitColumn, kMaxLayersColumn}})
        {
            if (!GetCheckCell(*this, row, checkCol))
                SetItemText(row, numberCol, "");
        }
    }
    UpdateCells();  // also sizes the rows and columns
    SetRowResize(false);
    SetSingleRowSelection(true);
}

void CRestrictGrid::UpdateCells()
{
    for (int row = kFixedRows; row < GetRowCount(); ++row)
    {
        if (GetCheckCell(*this, row, kAllowColumn))
        {
            for (int col = kAllowColumn; col < kColumnCount; ++col)
                EnableCell(*this, row, col);
            UpdateNumberCell(*this, row, kLoadBearingColumn, kSupportClassColumn);
            UpdateNumberCell(*this, row, kLayerLimitColumn, kMaxLayersColumn);
        }
        else
        {
            // The texts stay; the orientation itself can still be allowed again.
            for (int col = kLoadBearingColumn; col < kColumnCount; ++col)
                DisableCell(*this, row, col);
            SetItemBkColour(row, kAllowColumn, ReadOnlyCellBackground());
            SetItemFgColour(row, kAllowColumn, ReadOnlyCellText());
        }
    }
    // Rows and columns only: the toolkit's AutoSize also shrinks the window to its cells, and
    // the page would not widen it again.
    AutoSizeRows();
    AutoSizeColumns(false);
    ExpandLastColumn();
    ForceRefresh();
}

bool CRestrictGrid::Save()
{
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        const int row = kFixedRows + o;
        CBoxOrient& rule = m_record->GetOrient(o);
        rule.ALLOW = GetCheckCell(*this, row, kAllowColumn) ? 1 : 0;
        rule.SUPPORT_STACK_CLASS = GetCheckCell(*this, row, kLoadBearingColumn)
                                       ? static_cast<std::uint8_t>(CellNumber(*this, row, kSupportClassColumn, 0))
                                       : kCarriesNothing;
        if (GetCheckCell(*this, row, kLayerLimitColumn))
            rule.MAX_PLACE_VERT = CellNumber(*this, row, kMaxLayersColumn, 1);
        else
            m_record->ClearMaxPlaceVert(o);
    }
    return true;
}

void CRestrictGrid::OnLeftClick(wxGridEvent& event)
{
    event.Skip();
    // The grid toggles a check cell on this click; the states follow once it has.
    CallAfter(&CRestrictGrid::UpdateCells);
}
