#include "app/GoodsPage.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>

#include "Element/Helpers.h"
#include "app/PageSplitBar.h"
#include "app/TaskChangeEvents.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueHeld.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ui/CatalogueGridPages.h"
#include "catalogue/ui/GoodsDlg.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/WindowRects.h"
#include "controls/ColumnShare.h"
#include "controls/CommandId.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/LeastSize.h"
#include "controls/PageTabCtrl.h"
#include "controls/PopupMenu.h"
#include "controls/SplitBar.h"
#include "controls/TabOrder.h"
#include "platform/MessageHook.h"
#include "presentation/PrintText.h"
#include "tasks/LoadTaskDoc.h"

namespace
{
constexpr int kGoodsBitmap = 151;
constexpr int kSetBitmap = 152;
constexpr int kGoodsTabTitle = 63094;
constexpr int kSetTabTitle = 63095;
constexpr int kGoodsUpdateQuestion = 63239;
constexpr int kSetUpdateQuestion = 63243;
constexpr int kUpdated = 63240;
constexpr int kUpdateFailed = 63241;
constexpr int kImported = 63197;
constexpr int kImportFailed = 63198;
constexpr int kNameTaken = 63199;

constexpr int kButtonRow = 31;    // height of a button row above the bar, at the least
constexpr int kLowerRow = 30;     // height of the button row below the task grid, at the least
constexpr int kButtonWidth = 80;  // at the least
constexpr int kButtonGap = 20;
constexpr int kButtonInset = 2;
constexpr int kBarHeight = 8;
// A column sized to a long text stops at this share of the task grid, so the others stay in view.
constexpr double kColumnShare = 0.4;
constexpr int kLeastColumnWidth = 60;

void RegisterTaskGridMenu()
{
    RegisterMenu(CGoodsPage::kMenuId, [] {
        auto menu = std::make_unique<wxMenu>();
        menu->Append(CommandId(CGoodsPage::kUnselectCommand), wxString::FromUTF8("取消选择"));
        menu->AppendSeparator();
        menu->Append(CommandId(CGoodsPage::kModifyCommand), wxString::FromUTF8("修改"));
        menu->Append(CommandId(CGoodsPage::kImportCommand), wxString::FromUTF8("导入数据库"));
        return menu;
    });
}

// Shows a string-table text with the name in it, keeping the text's id.
void ShowNamedMessage(int stringId, const std::string& name, MessageIcon icon)
{
    MessageRequest request;
    request.text = FormatPrintText(LoadResString(stringId), {name});
    request.stringId = stringId;
    request.icon = icon;
    ShowMessage(request);
}

// The Yes/No question before a catalogue record is overwritten, then the update and its message.
template <typename Table, typename Record>
bool OfferUpdate(Table table, int index, const Record& record, const std::string& name, int questionId)
{
    if (index < 0)
        return false;
    if (ShowMessage(questionId, MessageButtons::yesNo, MessageIcon::none, IDYES) != IDYES)
        return false;
    if (!table.Modify(index, record))
    {
        ShowWriteFailure(table.GetDatabase(), table.GetFailure(), name, kUpdateFailed, MessageIcon::error);
        return false;
    }
    ShowMessage(kUpdated, MessageButtons::ok, MessageIcon::information);
    return true;
}

// The add of a record to the catalogue and its message; true when it was added.
template <typename Table, typename Record>
bool AddToCatalogue(Table table, const Record& record, const std::string& name)
{
    if (!table.Add(record))
    {
        // A catalogue another program holds is named as the cause.
        ShowWriteFailure(table.GetDatabase(), table.GetFailure(), name, kImportFailed, MessageIcon::error);
        return false;
    }
    ShowMessage(kImported, MessageButtons::ok, MessageIcon::information);
    return true;
}
}  // namespace

CGoodsPage::CGoodsPage()
{
    RegisterTaskGridMenu();
}

bool CGoodsPage::CreatePage(wxWindow* parent, CLoadTaskDoc& task, bool withSetTab)
{
    m_task = &task;
    if (!Create(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize()))
        return false;
    m_taskGrid = new CGridCtrl(this, kTaskGridId, wxDefaultPosition, wxDefaultSize,
                               wxWANTS_CHARS | wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    m_splitBar = new CSplitBar;
    if (!m_splitBar->Create(this, CSplitBar::kBarId, CSplitBar::kHorizontal))
    {
        delete m_splitBar;
        m_splitBar = nullptr;
        return false;
    }
    m_gridImages.AddBitmap(kGoodsBitmap);
    m_gridImages.AddBitmap(kSetBitmap);
    m_taskGrid->SetImageList(&m_gridImages);

    m_tabs = new CPageTabCtrl(this, kTabsId);
    // Ctrl+Tab stays the task windows' key.
    m_tabs->TakeSwitchKeysFrom(*this, false);
    auto goodsPage = new CGoodsGridPage(m_tabs);
    auto setPage = new CGoodsSetGridPage(m_tabs);
    m_goodsGrid = goodsPage->GetGrid();
    m_setGrid = setPage->GetGrid();
    m_tabImages.AddBitmap(kGoodsBitmap);
    m_tabImages.AddBitmap(kSetBitmap);
    m_tabs->SetImageList(&m_tabImages);
    m_tabs->AddPage(wxString::FromUTF8(LoadResString(kGoodsTabTitle)), kGoodsTab, goodsPage);
    SetTabImage(*m_tabs, 0, 0);
    if (withSetTab)
    {
        m_tabs->AddPage(wxString::FromUTF8(LoadResString(kSetTabTitle)), kSetTab, setPage);
        SetTabImage(*m_tabs, 1, 1);
    }
    else
    {
        // Made, so the set lines a task holds can be written back, but never shown.
        setPage->Hide();
    }
    m_tabs->SelectPage(0);

    const struct
    {
        int id;
        const char* text;
    } buttons[] = {{kSelectId, "选择"},   {kUnselectId, "取消选择"}, {kModifyId, "修改"},
                   {kImportId, "导入数据库"}, {kMoveUpId, "上升"},     {kMoveDownId, "下移"},
                   {kNewId, "新建"},      {kDeleteId, "删除"},     {kPropertiesId, "属性"}};
    for (const auto& button : buttons)
        new wxButton(this, button.id, wxString::FromUTF8(button.text));
    // Made in another order than they are seen: Tab goes down the page and left to right. The bar
    // is moved with the mouse and is no stop on the way.
    SetTabOrder({m_tabs, FindWindow(kPropertiesId), FindWindow(kNewId), FindWindow(kDeleteId), FindWindow(kSelectId),
                 m_taskGrid, FindWindow(kMoveUpId), FindWindow(kMoveDownId), FindWindow(kImportId),
                 FindWindow(kModifyId), FindWindow(kUnselectId)});
    m_splitBar->DisableFocusFromKeyboard();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Select(); }, kSelectId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Unselect(); }, kUnselectId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Modify(); }, kModifyId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ImportToDatabase(); }, kImportId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kMoveUpId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kMoveDownId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        PostToCatalogueGrid(CGoodsGrid::kNewCommand, CGoodsSetGrid::kNewCommand);
    }, kNewId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        PostToCatalogueGrid(CGoodsGrid::kDeleteCommand, CGoodsSetGrid::kDeleteCommand);
    }, kDeleteId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        PostToCatalogueGrid(CGoodsGrid::kPropertiesCommand, CGoodsSetGrid::kPropertiesCommand);
    }, kPropertiesId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Unselect(); }, CommandId(kUnselectCommand));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Modify(); }, CommandId(kModifyCommand));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ImportToDatabase(); }, CommandId(kImportCommand));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(HasChosenLine()); },
         CommandId(kUnselectCommand));
    for (const int command : {kModifyCommand, kImportCommand})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(HasRecordToChange()); },
             CommandId(command));

    // A double click on a catalogue record chooses it.
    const auto chooseRecord = [this](wxGridEvent& event) {
        event.Skip();
        CallAfter(&CGoodsPage::Select);
    };
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, chooseRecord, kGoodsGridId);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, chooseRecord, kSetGridId);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CGoodsPage::OnTaskGridRightClick, this, kTaskGridId);
    Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
        event.Skip();
        OnEndEdit(event.GetRow(), event.GetCol());
    }, kTaskGridId);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
    });

    RefreshTaskGrid();
    // Laid out at once: the toolkit may draw the page before its first size event, and the tab
    // control at the size it was made with is too narrow for its tabs.
    LayOut();
    return true;
}

void CGoodsPage::PlaceSplitBar()
{
    if (m_splitBar == nullptr)
        return;
    const int top = static_cast<int>(0.5 * wxGetDisplaySize().y) - 4;
    m_laidOutHeight = std::max(0, GetClientSize().y);
    m_splitBar->SetSize(wxRect(0, top, GetClientSize().x, kBarHeight));
}

CGoodsPage::CButtonRows CGoodsPage::MeasureButtons()
{
    // Every button as wide and tall as the largest label needs under the present font, and no
    // smaller than the rows were made for.
    CButtonRows rows{kButtonWidth, kButtonRow, kLowerRow};
    int contentHeight = 0;
    for (const int id : {kSelectId, kUnselectId, kModifyId, kImportId, kMoveUpId, kMoveDownId, kNewId, kDeleteId,
                         kPropertiesId})
    {
        wxWindow* button = FindWindow(id);
        const wxSize content = TextLeastSize(*button, button->GetLabel());
        rows.buttonWidth = std::max(rows.buttonWidth, content.x);
        contentHeight = std::max(contentHeight, content.y);
    }
    // A row holds its buttons inset at top and bottom, and a line to spare.
    rows.upper = std::max(rows.upper, contentHeight + 2 * kButtonInset + 1);
    rows.lower = std::max(rows.lower, contentHeight + 2 * kButtonInset + 1);
    return rows;
}

void CGoodsPage::LayOut()
{
    if (m_splitBar == nullptr)
        return;
    // The bar's limits keep the tabs with a row of their grid, the task grid's header and a row,
    // and both button rows whole. A page smaller than that is laid out at that size and cut off:
    // a control squeezed below its least size is drawn broken.
    const CButtonRows rows = MeasureButtons();
    const int w = rows.buttonWidth;
    const int step = w + kButtonGap;  // from one button's left edge to the next one's
    const int leastAbove = LeastTabsHeight() + rows.upper + 1;
    const int leastBelow = GridLeastHeight(*m_taskGrid) + rows.lower + 1;
    // The lower row: two buttons on the left, three on the right.
    const wxSize least(5 * w + 3 * kButtonGap + 1, leastAbove + kBarHeight + leastBelow);
    SetMinSize(least);
    const wxSize client = GetClientSize();
    const int width = std::max(client.x, least.x);
    const int height = std::max(client.y, least.y);
    const wxRect bar = FitSplitBar(*m_splitBar, {width, height}, leastAbove, leastBelow, kBarHeight, m_laidOutHeight);
    const int barBottom = bar.y + bar.height;  // the first row below the bar

    // The upper buttons sit just above the bar, under the tabs.
    const int upperTop = std::max(0, bar.y - rows.upper);
    const int upperBottom = bar.y - 1;
    const auto upper = [&](int left) {
        return FromEdges(left, upperTop + kButtonInset, left + w, upperBottom - kButtonInset);
    };
    FindWindow(kSelectId)->SetSize(upper(width - w));
    FindWindow(kPropertiesId)->SetSize(upper(0));
    FindWindow(kNewId)->SetSize(upper(step));
    FindWindow(kDeleteId)->SetSize(upper(2 * step));
    m_tabs->SetSize(FromEdges(0, 0, width, upperTop - 1));

    const int gridBottom = std::max(barBottom + 1, height - rows.lower);
    m_taskGrid->SetSize(FromEdges(0, barBottom + 1, width, gridBottom));
    const auto lower = [&](int left) {
        return FromEdges(left, gridBottom + 1 + kButtonInset, left + w, height - kButtonInset);
    };
    FindWindow(kUnselectId)->SetSize(lower(width - w));
    FindWindow(kModifyId)->SetSize(lower(width - w - step));
    FindWindow(kImportId)->SetSize(lower(width - w - 2 * step));
    FindWindow(kMoveUpId)->SetSize(lower(0));
    FindWindow(kMoveDownId)->SetSize(lower(step));
    if (bar != m_splitBar->GetRect())
        m_splitBar->SetSize(bar);
    Refresh(false);
}

int CGoodsPage::LeastTabsHeight()
{
    // The strip as its labels ask to be drawn, not the tab control's present size, which follows
    // the layout this decides.
    return TabStripHeight(*m_tabs) + GridLeastHeight(*m_goodsGrid);
}

void CGoodsPage::PostToCatalogueGrid(int goodsCommand, int setCommand)
{
    const bool goodsTab = m_tabs->GetPageData(m_tabs->GetCurrentPage()) != kSetTab;
    wxWindow* grid = goodsTab ? static_cast<wxWindow*>(m_goodsGrid) : static_cast<wxWindow*>(m_setGrid);
    wxQueueEvent(grid, new wxCommandEvent(wxEVT_MENU, CommandId(goodsTab ? goodsCommand : setCommand)));
}

void CGoodsPage::OnTaskGridRightClick(wxGridEvent& event)
{
    event.Skip();
    TrackPopupMenuAtCursor(kMenuId, this);
}

void CGoodsPage::NotifyGoodsChanged()
{
    m_task->SetModifiedFlag();
    QueueGoodsChanged(*m_task);
}

void CGoodsPage::MarkModified()
{
    m_task->SetModifiedFlag();
}

bool CGoodsPage::UpdateGoodsInDatabase(CBoxList& list, const CBoxData& goods)
{
    return OfferUpdate(CSharedTable<CBoxTable>(SharedGoods()), list.FindById(goods.ID), goods, goods.NAME,
                       kGoodsUpdateQuestion);
}

bool CGoodsPage::UpdateSetInDatabase(CGoodsSetList& list, const CGoodsSet& set)
{
    return OfferUpdate(CSharedTable<CGoodsSetTable>(SharedGoodsSets()), list.FindById(set.SET_ID), set,
                       set.SET_NAME, kSetUpdateQuestion);
}

void CGoodsPage::ImportGoods(const CBoxData& goods, bool newIdentifiers)
{
    CBoxList& list = m_goodsGrid->GetList();
    CBoxTable table(list);
    if (table.FindByName(goods.NAME) >= 0)
    {
        ShowNamedMessage(kNameTaken, goods.NAME, MessageIcon::warning);
        return;
    }
    CBoxData copy = goods;
    // A record under another name may hold the identifier: the catalogue copy gets its own.
    if (newIdentifiers || list.FindById(copy.ID) >= 0)
        copy.ID = CGuid::New();
    if (AddToCatalogue(CSharedTable<CBoxTable>(SharedGoods()), copy, copy.NAME))
        ReloadGoodsGrid();
}

void CGoodsPage::ImportSet(const CGoodsSet& set, bool newIdentifiers)
{
    CGoodsSetList& list = m_setGrid->GetList();
    CGoodsSetTable table(list);
    if (table.FindByName(set.SET_NAME) >= 0)
    {
        ShowNamedMessage(kNameTaken, set.SET_NAME, MessageIcon::warning);
        return;
    }
    CGoodsSet copy = set;
    if (newIdentifiers)
    {
        const int base = copy.GetBaseIndex();
        for (int i = 0; i < copy.GetBoxCount(); ++i)
            copy.GetBoxAt(i).ID = CGuid::New();
        copy.BASE_ID.Clear();
        if (base >= 0)
            copy.SetBaseIndex(base);
    }
    if (newIdentifiers || list.FindById(copy.SET_ID) >= 0)
        copy.SET_ID = CGuid::New();
    if (AddToCatalogue(CSharedTable<CGoodsSetTable>(SharedGoodsSets()), copy, copy.SET_NAME))
        ReloadSetGrid();
}

void CGoodsPage::ReloadGoodsGrid()
{
    // A change made through the shared list has moved its row in every grid already.
    if (!SharedGoods().NeedsRead())
        return;
    wxQueueEvent(m_goodsGrid, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsGrid::kReloadCommand)));
}

void CGoodsPage::ReloadSetGrid()
{
    if (!SharedGoodsSets().NeedsRead())
        return;
    wxQueueEvent(m_setGrid, new wxCommandEvent(wxEVT_MENU, CommandId(CGoodsSetGrid::kReloadCommand)));
}

int CGoodsPage::SelectedTaskRow() const
{
    const int row = GetSelectedRow(*m_taskGrid);
    return row >= 1 && row < m_taskGrid->GetRowCount() ? row : -1;
}

int CGoodsPage::SelectedCatalogueRecord(Tab& tab) const
{
    tab = m_tabs->GetPageData(m_tabs->GetCurrentPage()) == kSetTab ? kSetTab : kGoodsTab;
    const CGridCtrl& grid = tab == kSetTab ? static_cast<const CGridCtrl&>(*m_setGrid)
                                           : static_cast<const CGridCtrl&>(*m_goodsGrid);
    const int listSize = tab == kSetTab ? m_setGrid->GetList().GetSize() : m_goodsGrid->GetList().GetSize();
    const int row = GetSelectedRow(grid);
    return row >= 1 && row < grid.GetRowCount() && row - 1 < listSize ? row - 1 : -1;
}

void CGoodsPage::ShapeTaskGrid(int rows, const std::vector<int>& headerIds)
{
    const int columns = 1 + static_cast<int>(headerIds.size());
    // No line stays chosen, nor the focus on a row about to go.
    m_taskGrid->ChooseNothing();
    m_taskGrid->SetRowCount(rows);
    m_taskGrid->SetColumnCount(columns);
    m_taskGrid->SetFixedRowCount(1);
    m_taskGrid->SetFixedColumnCount(1);
    // The grid shows the task afresh: no line is chosen until a command or the user chooses one.
    m_taskGrid->ChooseNothing();
    for (int col = 1; col < columns; ++col)
        m_taskGrid->SetItemText(0, col, LoadResString(headerIds[col - 1]));
}

void CGoodsPage::FinishTaskGrid(bool listMode)
{
    m_taskGrid->AutoSizeColumns(false);
    HoldColumnsToShare(*m_taskGrid, kColumnShare, kLeastColumnWidth);
    m_taskGrid->ExpandLastColumn();
    m_taskGrid->SetListMode(listMode);
    m_taskGrid->SetSingleRowSelection(true);
    m_taskGrid->SetRowResize(false);
    m_taskGrid->ForceRefresh();
}

void CGoodsPage::SetReadOnlyText(int row, int col, const std::string& text)
{
    m_taskGrid->SetItemText(row, col, text);
    SetCellReadOnly(*m_taskGrid, row, col, true, ReadOnlyCellBackground(), ReadOnlyCellText());
}

void CGoodsPage::SetColourCell(int row, int col, const CBoxData* goods)
{
    const wxColour background = goods != nullptr ? wxColour(goods->COLOR & 0xFF, (goods->COLOR >> 8) & 0xFF,
                                                            (goods->COLOR >> 16) & 0xFF)
                                                 : ReadOnlyCellBackground();
    m_taskGrid->SetItemText(row, col, "");
    SetCellReadOnly(*m_taskGrid, row, col, true, background, *wxWHITE);
}

void CGoodsPage::ModifyGoods(CBoxData& goods, const std::function<void()>& show)
{
    CBoxData copy = goods;
    CGoodsDlg dialog(wxGetTopLevelParent(this));
    dialog.SetRecord(&copy);
    if (dialog.ShowModal() != wxID_OK)
        return;
    goods = copy;
    show();
    NotifyGoodsChanged();
    if (UpdateGoodsInDatabase(m_goodsGrid->GetList(), copy))
        ReloadGoodsGrid();
}

void CGoodsPage::ModifySet(CGoodsSet& set, const std::function<void()>& show)
{
    CGoodsSet copy = set;
    CGoodsSetDlg dialog(copy, wxGetTopLevelParent(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    set = copy;
    show();
    NotifyGoodsChanged();
    if (UpdateSetInDatabase(m_setGrid->GetList(), copy))
        ReloadSetGrid();
}
