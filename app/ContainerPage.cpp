#include "app/ContainerPage.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/Helpers.h"
#include "app/PageSplitBar.h"
#include "app/TaskChangeEvents.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/ContainerGrid.h"
#include "controls/WindowRects.h"
#include "controls/ColumnShare.h"
#include "controls/CommandId.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/PopupMenu.h"
#include "controls/LeastSize.h"
#include "controls/SplitBar.h"
#include "controls/TabOrder.h"
#include "presentation/PrintText.h"
#include "tasks/LoadTaskDoc.h"

namespace
{
constexpr int kContainerBitmapId = 153;
constexpr int kNameHeaderId = 63060;
constexpr int kDescriptionHeaderId = 63067;
constexpr int kUpdateQuestionId = 63242;
constexpr int kUpdatedId = 63240;
constexpr int kUpdateFailedId = 63241;
constexpr int kNameTakenId = 63196;
constexpr int kImportedId = 63194;
constexpr int kImportFailedId = 63195;

constexpr int kBarHeight = 8;
constexpr int kButtonRowHeight = 31;  // the upper row ends one pixel above the bar
constexpr int kLowerRowHeight = 30;
constexpr int kButtonInset = 2;
constexpr int kButtonWidth = 80;
// A column sized to a long text stops at this share of the task grid, so the others stay in view.
constexpr double kColumnShare = 0.4;
constexpr int kLeastColumnWidth = 60;

// A button of a row that runs from top to bottom, a little inside the row.
wxRect ButtonRect(int left, int right, int top, int bottom)
{
    return FromEdges(left, top + kButtonInset, right, bottom - kButtonInset);
}
}  // namespace

CContainerPage::CContainerPage(AlreadyChosen alreadyChosen, int initialLimit)
    : m_alreadyChosen(alreadyChosen), m_initialLimit(initialLimit)
{
}

bool CContainerPage::CreatePage(wxWindow* parent, CLoadTaskDoc& task, CContainerArray& containers,
                                CTaskDocView* view)
{
    m_document = &task;
    m_entries = &containers;
    m_view = view;
    return CreateWindows(parent);
}

bool CContainerPage::CreatePage(wxWindow* parent, CLoadTaskDoc& task, CContainerLimitArray& types,
                                CTaskDocView* view)
{
    m_document = &task;
    m_entries = &types;
    m_view = view;
    return CreateWindows(parent);
}

bool CContainerPage::CreateWindows(wxWindow* parent)
{
    if (!CTaskPage::Create(parent))
        return false;
    m_catalogueGrid = new CContainerGrid(this, kCatalogueGridId);
    m_taskGrid = new CGridCtrl(this, kTaskGridId, wxDefaultPosition, wxDefaultSize,
                               wxWANTS_CHARS | wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    m_splitBar = new CSplitBar;
    if (!m_splitBar->Create(this, CSplitBar::kBarId, CSplitBar::kHorizontal))
    {
        Destroy();
        return false;
    }
    m_images.AddBitmap(kContainerBitmapId);
    m_taskGrid->SetImageList(&m_images);
    CreateButtons();
    RegisterContextMenu();
    BindEvents();
    RefreshTaskGrid();
    PlaceSplitBar();
    return true;
}

void CContainerPage::CreateButtons()
{
    const struct
    {
        int id;
        const char* label;
    } buttons[] = {
        {kSelectId, "选择"},     {kUnselectId, "取消选择"}, {kModifyId, "修改"}, {kImportId, "导入到数据库"},
        {kNewId, "新建"},        {kDeleteId, "删除"},       {kPropertiesId, "属性"},
    };
    for (const auto& button : buttons)
        new wxButton(this, button.id, wxString::FromUTF8(button.label));
    // Made in another order than they are seen: Tab goes down the page and left to right. The bar
    // is moved with the mouse and is no stop on the way.
    SetTabOrder({m_catalogueGrid, FindWindow(kPropertiesId), FindWindow(kNewId), FindWindow(kDeleteId),
                 FindWindow(kSelectId), m_taskGrid, FindWindow(kImportId), FindWindow(kModifyId),
                 FindWindow(kUnselectId)});
    m_splitBar->DisableFocusFromKeyboard();
}

void CContainerPage::RegisterContextMenu()
{
    RegisterMenu(kMenuId, [] {
        auto menu = std::make_unique<wxMenu>();
        menu->Append(CommandId(kUnselectCommand), wxString::FromUTF8("取消选择"));
        menu->AppendSeparator();
        menu->Append(CommandId(kModifyCommand), wxString::FromUTF8("修改"));
        menu->Append(CommandId(kImportCommand), wxString::FromUTF8("导入数据库"));
        return menu;
    });
}

void CContainerPage::BindEvents()
{
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Select(); }, kSelectId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Unselect(); }, kUnselectId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Modify(); }, kModifyId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ImportToDatabase(); }, kImportId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PostToCatalogue(CContainerGrid::kNewCommand); }, kNewId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PostToCatalogue(CContainerGrid::kDeleteCommand); }, kDeleteId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PostToCatalogue(CContainerGrid::kPropertiesCommand); },
         kPropertiesId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Unselect(); }, CommandId(kUnselectCommand));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Modify(); }, CommandId(kModifyCommand));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ImportToDatabase(); }, CommandId(kImportCommand));
    // The menu offers the commands on a task container only while one is chosen.
    for (const int command : {kUnselectCommand, kModifyCommand, kImportCommand})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(SelectedEntry() >= 0); },
             CommandId(command));
    // Handled here, so the grids start no edit of their own on these.
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent&) { Select(); }, kCatalogueGridId);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { TrackPopupMenuAtCursor(kMenuId, this); }, kTaskGridId);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
    });
}

void CContainerPage::PlaceSplitBar()
{
    // Half way down the screen, whatever the page's own height: the user moves it from there.
    const int top = wxGetDisplaySize().y / 2 - kBarHeight / 2;
    m_laidOutHeight = std::max(0, GetClientSize().y);
    m_splitBar->SetSize(wxRect(0, top, GetClientSize().x, kBarHeight));
    m_splitBar->Refresh();
}

void CContainerPage::LayOut()
{
    if (m_splitBar == nullptr)
        return;
    // The bar's limits keep each grid's header and a row, and both button rows whole. A page
    // smaller than that is laid out at that size and cut off: a control squeezed below its least
    // size is drawn broken. The upper row holds three buttons on the left and one on the right,
    // the lower row the import button and two more on the right.
    const int leastAbove = GridLeastHeight(*m_catalogueGrid) + kButtonRowHeight + 1;
    const int leastBelow = GridLeastHeight(*m_taskGrid) + kLowerRowHeight + 1;
    const int importWidth = std::max(kButtonWidth, FindWindow(kImportId)->GetBestSize().x);
    const wxSize least(std::max(280 + kButtonWidth, 200 + importWidth) + 1, leastAbove + kBarHeight + leastBelow);
    SetMinSize(least);
    const wxSize client = GetClientSize();
    const int width = std::max(client.x, least.x);
    const int height = std::max(client.y, least.y);
    const wxRect bar = FitSplitBar(*m_splitBar, {width, height}, leastAbove, leastBelow, kBarHeight, m_laidOutHeight);
    if (bar != m_splitBar->GetRect())
        m_splitBar->SetSize(bar);

    const int upperTop = std::max(0, bar.y - kButtonRowHeight);
    const int upperBottom = bar.y - 1;
    FindWindow(kSelectId)->SetSize(ButtonRect(width - kButtonWidth, width, upperTop, upperBottom));
    FindWindow(kPropertiesId)->SetSize(ButtonRect(0, 80, upperTop, upperBottom));
    FindWindow(kNewId)->SetSize(ButtonRect(100, 180, upperTop, upperBottom));
    FindWindow(kDeleteId)->SetSize(ButtonRect(200, 280, upperTop, upperBottom));
    m_catalogueGrid->SetSize(FromEdges(0, 0, width, upperTop - 1));

    const int barBottom = bar.GetBottom() + 1;
    const int gridBottom = std::max(barBottom + 1, height - kLowerRowHeight);
    m_taskGrid->SetSize(FromEdges(0, barBottom + 1, width, gridBottom));
    FindWindow(kUnselectId)->SetSize(ButtonRect(width - 80, width, gridBottom + 1, height));
    FindWindow(kModifyId)->SetSize(ButtonRect(width - 180, width - 100, gridBottom + 1, height));
    // The import button's text is longer than the others': it widens to the left, where the
    // row is free, so its text keeps the toolkit's padding.
    wxWindow* importButton = FindWindow(kImportId);
    importButton->SetSize(ButtonRect(width - 200 - importWidth, width - 200, gridBottom + 1, height));
    m_catalogueGrid->FitColumns();
}

void CContainerPage::RefreshTaskGrid()
{
    FillContainerColumns(3);
    FitTaskGrid();
}

void CContainerPage::FillContainerColumns(int columnCount)
{
    CGridCtrl& grid = *m_taskGrid;
    // A refill must not leave an edit open on a row that changes under it.
    if (grid.IsCellEditControlEnabled())
        grid.DisableCellEditControl();
    const int entries = EntryCount();
    // No entry stays chosen, nor the focus on a row about to go.
    grid.ChooseNothing();
    grid.SetRowCount(entries + 1);
    grid.SetColumnCount(columnCount);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    // The grid shows the task afresh: no entry is chosen until a command or the user chooses one.
    grid.ChooseNothing();
    grid.SetItemText(0, 1, LoadResString(kNameHeaderId));
    grid.SetItemText(0, 2, LoadResString(kDescriptionHeaderId));
    for (int i = 0; i < entries; ++i)
    {
        const int row = i + 1;
        const CContainerData& container = EntryContainer(i);
        grid.SetItemText(row, 0, FormatInt(row));
        grid.SetItemImage(row, 0, 0);
        grid.SetItemText(row, 1, container.NAME);
        grid.SetItemText(row, 2, container.DESCRIPTION);
        SetCellReadOnly(grid, row, 1, true, ReadOnlyCellBackground(), *wxBLACK);
        SetCellReadOnly(grid, row, 2, true, ReadOnlyCellBackground(), *wxBLACK);
    }
}

void CContainerPage::FitTaskGrid()
{
    CGridCtrl& grid = *m_taskGrid;
    grid.AutoSizeColumns(false);
    HoldColumnsToShare(grid, kColumnShare, kLeastColumnWidth);
    grid.ExpandLastColumn();
    grid.SetListMode(true);
    grid.SetSingleRowSelection(true);
    grid.SetRowResize(false);
    grid.ForceRefresh();
}

void CContainerPage::Select()
{
    const int record = SelectedCatalogueRecord();
    if (record < 0)
        return;
    const CContainerData& container = m_catalogueGrid->GetList()[record];
    if (HoldsContainer(container.ID))
    {
        ShowMessage(m_alreadyChosen.messageId, MessageButtons::ok, m_alreadyChosen.icon);
        return;
    }
    AppendEntry(container);
    RefreshTaskGrid();
    m_taskGrid->ChooseRow(m_taskGrid->GetRowCount() - 1);
    ContainersChanged();
}

void CContainerPage::Unselect()
{
    const int index = SelectedEntry();
    if (index < 0)
        return;
    RemoveEntry(index);
    RefreshTaskGrid();
    ContainersChanged();
}

void CContainerPage::Modify()
{
    const int index = SelectedEntry();
    if (index < 0)
        return;
    CContainerData copy = EntryContainer(index);
    CContainerDlg dialog(wxGetTopLevelParent(this));
    dialog.SetRecord(&copy);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A count limit is the task's own and stays as it was.
    EntryContainer(index) = copy;
    RefreshTaskGrid();
    m_taskGrid->ChooseRow(index + 1);
    ContainersChanged();
    // A change made through the shared list has moved its row in every grid already.
    if (UpdateContainerInDatabase(m_catalogueGrid->GetList(), copy) && SharedContainers().NeedsRead())
        PostToCatalogue(CContainerGrid::kReloadCommand);
}

void CContainerPage::ImportToDatabase()
{
    const int index = SelectedEntry();
    if (index < 0)
        return;
    CContainerList& list = m_catalogueGrid->GetList();
    CContainerTable table(list);
    CContainerData record = EntryContainer(index);
    if (table.FindByName(record.NAME) >= 0)
    {
        MessageRequest request;
        request.text = FormatPrintText(LoadResString(kNameTakenId), {record.NAME});
        request.stringId = kNameTakenId;
        request.icon = MessageIcon::warning;
        ShowMessage(request);
        return;
    }
    // The catalogue holds this ID under another name (the task's copy was renamed): the new
    // record gets an ID of its own, so no two records share one; the task keeps its container.
    if (list.FindById(record.ID) >= 0)
        record.ID = CGuid::New();
    CSharedTable<CContainerTable> shared(SharedContainers());
    if (!shared.Add(record))
    {
        // A catalogue another program holds is named as the cause.
        ShowWriteFailure(shared.GetDatabase(), shared.GetFailure(), record.NAME, kImportFailedId, MessageIcon::error);
        return;
    }
    ShowMessage(kImportedId, MessageButtons::ok, MessageIcon::information);
    if (SharedContainers().NeedsRead())
        PostToCatalogue(CContainerGrid::kReloadCommand);
}

bool CContainerPage::UpdateContainerInDatabase(CContainerList& list, const CContainerData& container)
{
    const int index = list.FindById(container.ID);
    if (index < 0)
        return false;
    if (ShowMessage(kUpdateQuestionId, MessageButtons::yesNo, MessageIcon::none, IDYES) != IDYES)
        return false;
    CSharedTable<CContainerTable> shared(SharedContainers());
    if (!shared.Modify(index, container))
    {
        ShowWriteFailure(shared.GetDatabase(), shared.GetFailure(), container.NAME, kUpdateFailedId,
                         MessageIcon::error);
        return false;
    }
    ShowMessage(kUpdatedId, MessageButtons::ok, MessageIcon::information);
    return true;
}

void CContainerPage::NotifyContainersChanged()
{
    QueueContainersChanged(m_view);
}

void CContainerPage::MarkModified()
{
    m_document->SetModifiedFlag();
}

void CContainerPage::ContainersChanged()
{
    MarkModified();
    NotifyContainersChanged();
}

void CContainerPage::PostToCatalogue(int command)
{
    wxQueueEvent(m_catalogueGrid, new wxCommandEvent(wxEVT_MENU, CommandId(command)));
}

int CContainerPage::SelectedCatalogueRecord() const
{
    const int row = GetSelectedRow(*m_catalogueGrid);
    // The grid may still show rows of a list that a catalogue change has just shortened.
    if (row < 1 || row >= m_catalogueGrid->GetRowCount() || row - 1 >= m_catalogueGrid->GetList().GetSize())
        return -1;
    return row - 1;
}

int CContainerPage::SelectedEntry() const
{
    const int index = GetSelectedRow(*m_taskGrid) - 1;
    return index >= 0 && index < EntryCount() ? index : -1;
}

int CContainerPage::EntryCount() const
{
    return std::visit([](const auto* entries) { return entries->GetSize(); }, m_entries);
}

CContainerData& CContainerPage::EntryContainer(int index) const
{
    if (auto* containers = std::get_if<CContainerArray*>(&m_entries))
        return (**containers)[index];
    return (*std::get<CContainerLimitArray*>(m_entries))[index].container;
}

bool CContainerPage::HoldsContainer(const CGuid& id) const
{
    for (int i = 0; i < EntryCount(); ++i)
        if (EntryContainer(i).ID == id)
            return true;
    return false;
}

void CContainerPage::AppendEntry(const CContainerData& container)
{
    if (auto* containers = std::get_if<CContainerArray*>(&m_entries))
    {
        (*containers)->Add(container);
        return;
    }
    CContainerLimit type;
    type.container = container;
    type.countLimit = m_initialLimit;
    std::get<CContainerLimitArray*>(m_entries)->Add(type);
}

void CContainerPage::RemoveEntry(int index)
{
    std::visit([index](auto* entries) { entries->RemoveAt(index); }, m_entries);
}
