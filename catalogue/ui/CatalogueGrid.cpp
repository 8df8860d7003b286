#include "catalogue/ui/CatalogueGrid.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include "Element/Helpers.h"
#include "catalogue/Database.h"
#include "controls/CommandId.h"
#include "controls/GridHelpers.h"
#include "controls/PopupMenu.h"

namespace
{
constexpr int kFixedRows = 1;
constexpr int kFixedColumns = 1;
// Each column is fitted to the texts of this many records: those that look widest.
constexpr std::size_t kWidthCandidates = 32;
// The room the grid leaves beside the widest text of a column it sizes itself.
constexpr int kColumnExtraWidth = 10;

// A guess at the width of a text in characters, wide (CJK) characters counting two.
int EstimatedWidth(const std::string& text)
{
    int width = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || byte >= 0xC0)  // the first byte of a character
            width += byte >= 0xE0 ? 2 : 1;
    }
    return width;
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The texts of one record's row, the row number first.
std::vector<std::string> RowCells(int index, std::vector<std::string> texts)
{
    texts.insert(texts.begin(), FormatInt(index + 1));
    return texts;
}

void RegisterGridMenu(const CCatalogueGrid::Commands& commands)
{
    RegisterMenu(commands.menu, [commands] {
        auto menu = std::make_unique<wxMenu>();
        menu->Append(CommandId(commands.properties), wxString::FromUTF8("属性"));
        menu->AppendSeparator();
        menu->Append(CommandId(commands.create), wxString::FromUTF8("新建"));
        menu->Append(CommandId(commands.remove), wxString::FromUTF8("删除"));
        menu->AppendSeparator();
        menu->Append(CommandId(commands.reload), wxString::FromUTF8("刷新"));
        return menu;
    });
}
}  // namespace

// The grid's cells: the header texts, the row numbers and the texts of the list's records,
// made when asked for. Rows and columns are only counted.
class CCatalogueGrid::CRowsTable : public wxGridTableBase
{
public:
    explicit CRowsTable(CCatalogueGrid& grid) : m_grid(grid) {}

    // New header texts; texts made before are forgotten (the list may have changed).
    void Reset(const std::vector<int>& headerIds)
    {
        m_headers.clear();
        for (int id : headerIds)
            m_headers.push_back(wxString::FromUTF8(LoadResString(id)));
        m_cachedIndex = -1;
    }

    int GetNumberRows() override { return m_rowCount; }
    int GetNumberCols() override { return m_columnCount; }

    wxString GetValue(int row, int col) override
    {
        if (row < 0 || col < 0 || row >= m_rowCount || col >= m_columnCount)
            return wxString();
        if (row < kFixedRows)
        {
            const std::size_t header = static_cast<std::size_t>(col - kFixedColumns);
            return col >= kFixedColumns && header < m_headers.size() ? m_headers[header] : wxString();
        }
        const int index = row - kFixedRows;
        if (index >= m_grid.RecordCount())
            return wxString();
        // The grid asks for a row's cells one after the other.
        if (index != m_cachedIndex)
        {
            m_cachedTexts.clear();
            for (const std::string& text : RowCells(index, m_grid.RowTexts(index)))
                m_cachedTexts.push_back(wxString::FromUTF8(text));
            m_cachedIndex = index;
        }
        return static_cast<std::size_t>(col) < m_cachedTexts.size() ? m_cachedTexts[col] : wxString();
    }

    // The texts are the list's; there is nothing to store.
    void SetValue(int, int, const wxString&) override {}

    bool InsertRows(size_t pos, size_t count) override
    {
        return Resize(m_rowCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos));
    }
    bool AppendRows(size_t count) override
    {
        return Resize(m_rowCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_ROWS_APPENDED, -1);
    }
    bool DeleteRows(size_t pos, size_t count) override
    {
        return Resize(m_rowCount, -static_cast<int>(count), wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos));
    }
    bool InsertCols(size_t pos, size_t count) override
    {
        return Resize(m_columnCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_COLS_INSERTED,
                      static_cast<int>(pos));
    }
    bool AppendCols(size_t count) override
    {
        return Resize(m_columnCount, static_cast<int>(count), wxGRIDTABLE_NOTIFY_COLS_APPENDED, -1);
    }
    bool DeleteCols(size_t pos, size_t count) override
    {
        return Resize(m_columnCount, -static_cast<int>(count), wxGRIDTABLE_NOTIFY_COLS_DELETED,
                      static_cast<int>(pos));
    }

private:
    // Changes a count by change and tells the grid; pos -1 for an append.
    bool Resize(int& count, int change, wxGridTableRequest request, int pos)
    {
        if (change < 0)
            change = std::max(change, pos - count);
        count += change;
        m_cachedIndex = -1;
        if (wxGrid* view = GetView())
        {
            const int amount = change < 0 ? -change : change;
            wxGridTableMessage message(this, request, pos < 0 ? amount : pos, pos < 0 ? 0 : amount);
            view->ProcessTableMessage(message);
        }
        return true;
    }

    CCatalogueGrid& m_grid;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<wxString> m_headers;
    int m_cachedIndex = -1;
    std::vector<wxString> m_cachedTexts;
};

// What fitting the rows and columns needs to know of the records' texts.
struct CCatalogueGrid::CRowSurvey
{
    std::vector<std::vector<int>> widest;  // per column, the records whose texts look widest
    int firstNonAscii = -1;                // the first one-line record with a text in another script
    std::vector<int> multiLine;            // the records with a text of several lines
};

CCatalogueGrid::CCatalogueGrid(wxWindow* parent, wxWindowID id, int bitmapId, const Commands& commands)
    : CGridCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SIMPLE | wxTAB_TRAVERSAL),
      m_commands(commands), m_rows(new CRowsTable(*this))
{
    SetTable(m_rows, true);
    RegisterGridMenu(commands);
    m_images.AddBitmap(bitmapId);
    SetImageList(&m_images);

    Bind(wxEVT_CONTEXT_MENU, &CCatalogueGrid::OnContextMenu, this);
    // The record the user puts the focus on is kept, to be selected again when the list changes.
    Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
        event.Skip();
        if (m_movingRows)
            return;
        const int index = event.GetRow() - kFixedRows;
        m_keptId = index >= 0 && index < RecordCount() ? RecordId(index) : CGuid();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // The last column fills whatever width the owner gives the grid.
        CallAfter(&CCatalogueGrid::ExpandLastColumn);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowProperties(); }, CommandId(commands.properties));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CreateRecord(); }, CommandId(commands.create));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteRecord(); }, CommandId(commands.remove));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Reload(); }, CommandId(commands.reload));
    // 属性 and 删除 act on the focus row's record: the menu offers them only when there is one.
    for (const int command : {commands.properties, commands.remove})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(FocusRecord() >= 0); },
             CommandId(command));
}

void CCatalogueGrid::Fill()
{
    const std::vector<int> headers = HeaderIds();
    const int records = RecordCount();
    const int columns = kFixedColumns + static_cast<int>(headers.size());
    m_refillPending = false;
    m_movingRows = true;
    ChooseNothing();
    m_rows->Reset(headers);
    SetRowCount(kFixedRows + records);
    SetColumnCount(columns);
    SetFixedRowCount(kFixedRows);
    SetFixedColumnCount(kFixedColumns);
    // Every data column is read-only in the read-only colours: one attribute a column.
    for (int col = kFixedColumns; col < columns; ++col)
    {
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly();
        attr->SetBackgroundColour(ReadOnlyCellBackground());
        attr->SetTextColour(ReadOnlyCellText());
        SetColAttr(col, attr);
    }

    const CRowSurvey survey = SurveyRows();
    FitRows(survey);
    MeasureColumns(survey);
    FitColumns();
    SetListMode(true);
    SetSingleRowSelection(true);
    SetColumnResize(false);
    SelectKept();
    m_movingRows = false;
    ForceRefresh();
}

CCatalogueGrid::CRowSurvey CCatalogueGrid::SurveyRows() const
{
    CRowSurvey survey;
    const int records = RecordCount();
    const int columns = GetNumberCols();
    // Per column the candidates found so far, the narrowest-looking on top.
    using CCandidate = std::pair<int, int>;  // estimated width, record
    std::vector<std::priority_queue<CCandidate, std::vector<CCandidate>, std::greater<>>> widest(
        static_cast<std::size_t>(columns));
    for (int index = 0; index < records; ++index)
    {
        const std::vector<std::string> cells = RowCells(index, RowTexts(index));
        bool ascii = true;
        bool multiLine = false;
        for (int col = 0; col < columns && col < static_cast<int>(cells.size()); ++col)
        {
            const std::string& text = cells[static_cast<std::size_t>(col)];
            ascii = ascii && IsAscii(text);
            multiLine = multiLine || text.find('\n') != std::string::npos;
            auto& candidates = widest[static_cast<std::size_t>(col)];
            const int estimate = EstimatedWidth(text);
            if (candidates.size() < kWidthCandidates)
                candidates.emplace(estimate, index);
            else if (estimate > candidates.top().first)
            {
                candidates.pop();
                candidates.emplace(estimate, index);
            }
        }
        if (multiLine)
            survey.multiLine.push_back(index);
        else if (!ascii && survey.firstNonAscii < 0)
            survey.firstNonAscii = index;
    }
    for (auto& candidates : widest)
    {
        std::vector<int>& records = survey.widest.emplace_back();
        for (; !candidates.empty(); candidates.pop())
            records.push_back(candidates.top().second);
    }
    return survey;
}

void CCatalogueGrid::FitRows(const CRowSurvey& survey)
{
    // Rows of one line are all as high as the first such row and the first in another script
    // (whose font may be taller); only rows of several lines are sized one by one.
    int height = 0;
    const auto oneLine = [&survey](int index) {
        return !std::binary_search(survey.multiLine.begin(), survey.multiLine.end(), index);
    };
    int firstOneLine = 0;
    while (firstOneLine < RecordCount() && !oneLine(firstOneLine))
        ++firstOneLine;
    for (int index : {firstOneLine, survey.firstNonAscii})
        if (index >= 0 && index < RecordCount())
        {
            AutoSizeRow(kFixedRows + index, false);
            height = std::max(height, GetRowSize(kFixedRows + index));
        }
    if (height > 0)
        SetDefaultRowSize(height, true);
    for (int row = 0; row < kFixedRows; ++row)
        AutoSizeRow(row, false);
    for (int index : survey.multiLine)
        AutoSizeRow(kFixedRows + index, false);
}

void CCatalogueGrid::MeasureColumns(const CRowSurvey& survey)
{
    // As the grid sizes a column itself, but over the header and the candidates alone.
    wxClientDC dc(GetGridWindow());
    const int columns = GetNumberCols();
    m_fittedWidths.assign(static_cast<std::size_t>(columns), 0);
    for (int col = 0; col < columns; ++col)
    {
        std::vector<int> rows;
        for (int row = 0; row < kFixedRows; ++row)
            rows.push_back(row);
        for (int index : survey.widest[static_cast<std::size_t>(col)])
            rows.push_back(kFixedRows + index);
        int extent = 0;
        for (int row : rows)
        {
            const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
            const wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
            if (renderer)
                extent = std::max(extent, renderer->GetBestWidth(*this, *attr, dc, row, col, GetRowSize(row)));
        }
        dc.SetFont(GetLabelFont());
        wxCoord labelWidth = 0;
        wxCoord labelHeight = 0;
        dc.GetMultiLineTextExtent(GetColLabelValue(col), &labelWidth, &labelHeight);
        extent = std::max(extent, static_cast<int>(labelWidth));
        const int width = extent > 0 ? extent + kColumnExtraWidth : GetDefaultColSize();
        m_fittedWidths[static_cast<std::size_t>(col)] = std::max(width, GetColMinimalWidth(col));
    }
}

bool CCatalogueGrid::WidenColumnsFor(int row)
{
    wxClientDC dc(GetGridWindow());
    bool widened = false;
    for (int col = 0; col < GetNumberCols() && static_cast<std::size_t>(col) < m_fittedWidths.size(); ++col)
    {
        const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
        const wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
        if (!renderer)
            continue;
        const int width = renderer->GetBestWidth(*this, *attr, dc, row, col, GetRowSize(row)) + kColumnExtraWidth;
        int& fitted = m_fittedWidths[static_cast<std::size_t>(col)];
        if (width > fitted)
        {
            fitted = width;
            widened = true;
        }
    }
    return widened;
}

void CCatalogueGrid::MoveRows(const CListChange& change)
{
    m_movingRows = true;
    ChooseNothing();
    BeginBatch();
    for (int index : change.removed)
        DeleteRows(kFixedRows + index, 1);
    bool widened = false;
    for (int index : change.inserted)
    {
        const int row = kFixedRows + index;
        InsertRows(row, 1);
        // Rows of one line keep the height they share; a text of several lines or in another
        // script is sized on its own.
        const std::vector<std::string> cells = RowCells(index, RowTexts(index));
        const bool own = std::any_of(cells.begin(), cells.end(), [](const std::string& text) {
            return !IsAscii(text) || text.find('\n') != std::string::npos;
        });
        if (own)
            AutoSizeRow(row, false);
        widened = WidenColumnsFor(row) || widened;
    }
    // The row numbers may have grown a digit.
    if (GetNumberRows() > kFixedRows)
        widened = WidenColumnsFor(GetNumberRows() - 1) || widened;
    if (widened)
        FitColumns();
    EndBatch();
    SelectKept();
    m_movingRows = false;
    ForceRefresh();
}

void CCatalogueGrid::FitColumns()
{
    for (std::size_t col = 0; col < m_fittedWidths.size() && static_cast<int>(col) < GetNumberCols(); ++col)
        SetColSize(static_cast<int>(col), m_fittedWidths[col]);
    ExpandLastColumn();
}

int CCatalogueGrid::FocusRecord() const
{
    const int index = GetChosenRow() - kFixedRows;
    return index >= 0 && index < RecordCount() ? index : -1;
}

void CCatalogueGrid::SelectRecord(int index, bool show)
{
    if (index < 0 || index >= RecordCount())
        return;
    const int row = kFixedRows + index;
    SetGridCursor(row, kFixedColumns);
    if (show)
        ::SelectRow(*this, row);
    else
        SetSelectedRange(row, 0, row, GetNumberCols() - 1);
}

void CCatalogueGrid::SelectKept()
{
    const int index = m_keptId.IsNull() ? -1 : IndexOfRecord(m_keptId);
    if (index >= 0)
    {
        SelectRecord(index, false);
        return;
    }
    // The focus frame does not stay on a row that is no longer the chosen record's.
    m_keptId.Clear();
    ChooseNothing();
}

int CCatalogueGrid::IndexOfRecord(const CGuid& id) const
{
    const int records = RecordCount();
    for (int i = 0; i < records; ++i)
        if (RecordId(i) == id)
            return i;
    return -1;
}

void CCatalogueGrid::ShowProperties()
{
    const int index = FocusRecord();
    if (index < 0)
        return;
    // A catalogue another program holds costs one wait for each try of the user's, not another
    // for reading the list afterwards.
    const CHeldOnce once(theDatabase);
    // The record stays chosen, whether the dialog was confirmed or cancelled, unless it is gone.
    const CGuid shown = RecordId(index);
    const CGuid edited = EditRecord(index);
    FinishCommand(edited.IsNull() ? shown : edited);
}

void CCatalogueGrid::CreateRecord()
{
    const CHeldOnce once(theDatabase);
    // A new record is chosen; with none made (cancelled, or the add failed) the choice stays.
    const int chosen = FocusRecord();
    const CGuid kept = chosen >= 0 ? RecordId(chosen) : CGuid();
    const CGuid made = NewRecord();
    FinishCommand(made.IsNull() ? kept : made);
}

void CCatalogueGrid::DeleteRecord()
{
    const int index = FocusRecord();
    if (index < 0)
        return;
    {
        // A catalogue another program holds costs one wait, not one for the delete and one for
        // reading the list again.
        const CHeldOnce once(theDatabase);
        // A record deleted leaves nothing chosen; one kept (the question answered No, or the
        // delete failed) stays chosen.
        const CGuid id = RecordId(index);
        RemoveRecord(index);
        FinishCommand(id);
    }
}

void CCatalogueGrid::FinishCommand(const CGuid& selected)
{
    m_keptId = selected;
    if (ReadListIfNeeded())
        Fill();
    else
        RefillNow();
    // The command's own record is scrolled into view.
    const int index = selected.IsNull() ? -1 : IndexOfRecord(selected);
    if (index >= 0)
        SelectRecord(index);
    else
    {
        m_keptId.Clear();
        ChooseNothing();
    }
}

void CCatalogueGrid::Reload()
{
    LoadList();
    Fill();
}

int CCatalogueGrid::GetItemImage(int row, int col) const
{
    const bool record = row >= kFixedRows && row < GetNumberRows() && row - kFixedRows < RecordCount();
    return col == 0 && record ? 0 : CGridCtrl::GetItemImage(row, col);
}

wxWindow* CCatalogueGrid::DialogParent()
{
    return wxGetTopLevelParent(this);
}

void CCatalogueGrid::ListChanged(const CListChange& change)
{
    if (change.whole)
        RefillLater();
    else if (!m_refillPending)  // else the fill to come shows the change
        MoveRows(change);
}

void CCatalogueGrid::RefillLater()
{
    if (m_refillPending)
        return;
    m_refillPending = true;
    CallAfter([this] { RefillNow(); });
}

void CCatalogueGrid::RefillNow()
{
    if (m_refillPending)
        Fill();
}

void CCatalogueGrid::OnContextMenu(wxContextMenuEvent&)
{
    TrackPopupMenuAtCursor(m_commands.menu, this);
}
