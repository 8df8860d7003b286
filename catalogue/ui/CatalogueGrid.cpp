#include "catalogue/ui/CatalogueGrid.h"

#include <wx/menu.h>
#include <wx/toplevel.h>

#include "Element/Helpers.h"
#include "controls/CommandId.h"
#include "controls/GridHelpers.h"
#include "controls/PopupMenu.h"

namespace
{
constexpr int kFixedRows = 1;
constexpr int kFixedColumns = 1;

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

CCatalogueGrid::CCatalogueGrid(wxWindow* parent, wxWindowID id, int bitmapId, const Commands& commands)
    : CGridCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SIMPLE | wxTAB_TRAVERSAL),
      m_commands(commands)
{
    RegisterGridMenu(commands);
    m_images.AddBitmap(bitmapId);
    SetImageList(&m_images);

    Bind(wxEVT_CONTEXT_MENU, &CCatalogueGrid::OnContextMenu, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // The last column fills whatever width the owner gives the grid.
        CallAfter(&CCatalogueGrid::ExpandLastColumn);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowProperties(); }, CommandId(commands.properties));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CreateRecord(); }, CommandId(commands.create));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteRecord(); }, CommandId(commands.remove));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Reload(); }, CommandId(commands.reload));
}

void CCatalogueGrid::Fill()
{
    const std::vector<int> headers = HeaderIds();
    const int records = RecordCount();
    const int columns = kFixedColumns + static_cast<int>(headers.size());
    ClearSelection();
    SetRowCount(kFixedRows + records);
    SetColumnCount(columns);
    SetFixedRowCount(kFixedRows);
    SetFixedColumnCount(kFixedColumns);
    for (int col = kFixedColumns; col < columns; ++col)
        SetItemText(0, col, LoadResString(headers[col - kFixedColumns]));

    const wxColour background = ReadOnlyCellBackground();
    const wxColour text = ReadOnlyCellText();
    for (int i = 0; i < records; ++i)
    {
        const int row = kFixedRows + i;
        SetItemImage(row, 0, 0);
        SetItemText(row, 0, FormatInt(i + 1));
        const std::vector<std::string> texts = RowTexts(i);
        for (int col = kFixedColumns; col < columns; ++col)
        {
            SetItemText(row, col, texts[col - kFixedColumns]);
            SetCellReadOnly(*this, row, col, true, background, text);
        }
    }
    AutoSizeRows(false);
    FitColumns();
    SetListMode(true);
    SetSingleRowSelection(true);
    SetColumnResize(false);
    ForceRefresh();
}

void CCatalogueGrid::FitColumns()
{
    AutoSizeColumns(false);
    ExpandLastColumn();
}

int CCatalogueGrid::FocusRecord() const
{
    const int index = GetGridCursorRow() - kFixedRows;
    return index >= 0 && index < RecordCount() ? index : -1;
}

void CCatalogueGrid::SelectRecord(int index)
{
    if (index < 0 || index >= RecordCount())
        return;
    const int row = kFixedRows + index;
    SetGridCursor(row, kFixedColumns);
    ::SelectRow(*this, row);
}

void CCatalogueGrid::ShowProperties()
{
    const int index = FocusRecord();
    if (index < 0)
        return;
    const int selected = EditRecord(index);
    Fill();
    SelectRecord(selected);
}

void CCatalogueGrid::CreateRecord()
{
    const int selected = NewRecord();
    Fill();
    SelectRecord(selected);
}

void CCatalogueGrid::DeleteRecord()
{
    const int index = FocusRecord();
    if (index < 0)
        return;
    RemoveRecord(index);
    Fill();
}

void CCatalogueGrid::Reload()
{
    LoadList();
    Fill();
}

wxWindow* CCatalogueGrid::DialogParent()
{
    return wxGetTopLevelParent(this);
}

void CCatalogueGrid::OnContextMenu(wxContextMenuEvent&)
{
    TrackPopupMenuAtCursor(m_commands.menu, this);
}
