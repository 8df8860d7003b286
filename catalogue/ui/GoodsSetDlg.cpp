/*
 * Edits one goods set in place. Under the name and description fields, a grid has a header row and
 * one row per member. Buttons, a context menu and double clicks all lead to the same add, edit and
 * delete routines; each refills the grid through FillMembers and may then choose a row again. Base
 * clicks and amount edits go into the set as they happen, while name and description go in only on
 * 确定, whose checks run before the optional commit callback.
 */
#include "catalogue/ui/GoodsSetDlg.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Element/GoodsSet.h"
#include "Element/Helpers.h"
#include "catalogue/ui/DeleteQuestion.h"
#include "catalogue/ui/DetailsDlgParts.h"
#include "catalogue/ui/GoodsDlg.h"
#include "controls/CommandId.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/OwnerWindow.h"
#include "controls/PopupMenu.h"
#include "platform/MessageHook.h"

namespace
{
constexpr int kGoodsBitmapId = 151;
constexpr int kFixedRows = 1;
// The range the amount cells' editor is given.
constexpr unsigned kMinAmount = 1;
constexpr unsigned kMaxAmount = 1000;
// Index 0 is the number column, whose header is never set, because FillMembers writes headers from
// kBaseColumn on.
constexpr int kHeaderIds[CGoodsSetDlg::kColumnCount] = {0, 63218, 63109, 63110, 63220, 63219};

constexpr int kDuplicateNameId = 63223;  // "一套里面不能有货物重名"
constexpr int kAddedId = 63148;
constexpr int kDeleteQuestionId = 63149;
constexpr int kRemovedId = 63151;
constexpr int kRemoveFailedId = 63150;
constexpr int kNoNameId = 63177;
constexpr int kNoMemberId = 63222;

// Builds the members' context menu when it is asked for, with the three commands this dialog
// binds; it runs from each dialog's constructor.
void RegisterMemberMenu()
{
    RegisterMenu(CGoodsSetDlg::kMenuId, [] {
        auto menu = std::make_unique<wxMenu>();
        menu->Append(CommandId(CGoodsSetDlg::kPropertiesCommand), wxString::FromUTF8("属性"));
        menu->AppendSeparator();
        menu->Append(CommandId(CGoodsSetDlg::kNewCommand), wxString::FromUTF8("新建"));
        menu->Append(CommandId(CGoodsSetDlg::kDeleteCommand), wxString::FromUTF8("删除"));
        return menu;
    });
}
}  // namespace

CGoodsSetDlg::CGoodsSetDlg(CGoodsSet& set, wxWindow* parent)
    : wxDialog(GetOwnerWindow(parent), kDialogId, wxString::FromUTF8("套装货物详细信息"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_set(set)
{
    RegisterMemberMenu();
    CreateControls();
    m_name->SetValue(wxString::FromUTF8(m_set.SET_NAME));
    m_description->SetValue(wxString::FromUTF8(m_set.SET_DESCRIPTION));
    FillMembers();
    // The dialog opens on member 1, chosen: the keyboard enters the grid on it, and 属性 opens it.
    m_grid->ChooseRow(kFixedRows);

    Bind(wxEVT_BUTTON, &CGoodsSetDlg::OnOk, this, kOkId);
    // Each button and its menu command do the same.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditMember(); }, kPropertiesId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { EditMember(); }, CommandId(kPropertiesCommand));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NewMember(); }, kNewId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { NewMember(); }, CommandId(kNewCommand));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteMember(); }, kDeleteId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteMember(); }, CommandId(kDeleteCommand));
    // Clicks reach OnLeftClick, which acts only on the base column.
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CGoodsSetDlg::OnLeftClick, this, kGridId);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent&) { EditMember(); }, kGridId);
    // The grid has chosen the member clicked by the time the menu opens.
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { TrackPopupMenuAtCursor(kMenuId, this); }, kGridId);
    // Amount edits go into the set as soon as a cell's edit ends.
    Bind(wxEVT_GRID_CELL_CHANGED, &CGoodsSetDlg::OnCellChanged, this, kGridId);
    // 属性 and 删除 act on the chosen member: the menu offers them only when there is one.
    for (const int command : {kPropertiesCommand, kDeleteCommand})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(FocusMember() >= 0); },
             CommandId(command));
    // Enter does not end the dialog: only 确定 does, after its checks.
    SetAffirmativeId(wxID_NONE);
}

void CGoodsSetDlg::CreateControls()
{
    m_name = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, FromDIP(wxSize(240, -1)));
    m_description = new wxTextCtrl(this, kDescriptionId, wxString(), wxDefaultPosition, FromDIP(wxSize(240, -1)));
    auto* fields = new wxFlexGridSizer(2, wxSize(8, 6));
    fields->AddGrowableCol(1);
    fields->Add(Label(this, "名称"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_name, 1, wxEXPAND);
    fields->Add(Label(this, "描述"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_description, 1, wxEXPAND);

    auto* membersTitle = new wxBoxSizer(wxHORIZONTAL);
    membersTitle->Add(Label(this, "包括下列货物"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    membersTitle->Add(new wxStaticLine(this), 1, wxALIGN_CENTER_VERTICAL);

    m_grid = new CGridCtrl(this, kGridId, wxDefaultPosition, FromDIP(wxSize(600, 220)));
    // This is the only bitmap, so every member row uses image 0.
    m_images.AddBitmap(kGoodsBitmapId);
    m_grid->SetImageList(&m_images);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kPropertiesId, wxString::FromUTF8("属性")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, kNewId, wxString::FromUTF8("新建")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, kDeleteId, wxString::FromUTF8("删除")), 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(ButtonRow(this, kOkId));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxEXPAND | wxALL, 10);
    column->Add(membersTitle, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(m_grid, 1, wxEXPAND | wxALL, 10);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);
    CentreOnParent();
    // Skip lets the grid take its new size first; the last column is widened afterwards, from the
    // event loop, to fill the room that is left.
    m_grid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] { m_grid->ExpandLastColumn(); });
    });
}

void CGoodsSetDlg::FillMembers()
{
    const int members = m_set.GetBoxCount();
    m_grid->ChooseNothing();
    // One header row plus the members: with 3 members the grid has rows 0 to 3, and member i sits
    // on row i + 1.
    m_grid->SetRowCount(kFixedRows + members);
    m_grid->SetColumnCount(kColumnCount);
    m_grid->SetFixedRowCount(kFixedRows);
    m_grid->SetFixedColumnCount(1);
    for (int col = kBaseColumn; col < kColumnCount; ++col)
        m_grid->SetItemText(0, col, LoadResString(kHeaderIds[col]));

    const wxColour background = ReadOnlyCellBackground();
    const wxColour text = ReadOnlyCellText();
    for (int i = 0; i < members; ++i)
    {
        const int row = kFixedRows + i;
        const CBoxData& goods = m_set.GetBox(i);
        m_grid->SetItemImage(row, kNumberColumn, 0);
        m_grid->SetItemText(row, kNumberColumn, FormatInt(i + 1));
        // Every check starts clear; ShowBaseChecks sets the base afterwards.
        SetCheckCell(*m_grid, row, kBaseColumn, 0);
        m_grid->SetItemText(row, kNameColumn, goods.NAME);
        m_grid->SetItemText(row, kDescriptionColumn, goods.DESCRIPTION);
        // The amount is the one member value edited in the grid, between 1 and 1000.
        SetUIntEditCell(*m_grid, row, kAmountColumn, m_set.GetAmount(i), kMinAmount, kMaxAmount);
        m_grid->SetItemText(row, kPiecesColumn, FormatUInt(static_cast<std::uint32_t>(goods.PCS_COUNT)));
        // Name, description and pieces belong to the goods and change only through its dialog.
        for (int col : {kNameColumn, kDescriptionColumn, kPiecesColumn})
            SetCellReadOnly(*m_grid, row, col, true, background, text);
    }
    // A base that matches no member counts as member 0 when the set is loaded: show it so.
    const int base = m_set.GetBaseIndex();
    // With no members, no row gets a check.
    if (members > 0)
        ShowBaseChecks(kFixedRows + (base >= 0 ? base : 0));

    // Only the columns and rows: the grid's own AutoSize would shrink the window to its cells and
    // leave the dialog's room beside it empty.
    m_grid->AutoSizeColumns(false);
    m_grid->AutoSizeRows(false);
    m_grid->ExpandLastColumn();
    m_grid->SetListMode(true);
    m_grid->SetSingleRowSelection(true);
    m_grid->SetColumnResize(false);
    // No member is chosen until the user or a command chooses one (after a delete, none is).
    m_grid->ChooseNothing();
}

void CGoodsSetDlg::ShowBaseChecks(int baseRow)
{
    // At most one row is checked: with baseRow 2 only the second member's row is, and a baseRow
    // outside the members leaves every row clear.
    for (int row = kFixedRows; row < m_grid->GetRowCount(); ++row)
        SetCheckCell(*m_grid, row, kBaseColumn, row == baseRow ? 1 : 0);
}

int CGoodsSetDlg::FocusMember() const
{
    // Rows map to members one down: chosen row 1 gives member 0, while the header row or a row
    // past the members gives -1.
    const int index = m_grid->GetChosenRow() - kFixedRows;
    return index >= 0 && index < m_set.GetBoxCount() ? index : -1;
}

void CGoodsSetDlg::OnLeftClick(wxGridEvent& event)
{
    // Skip lets the grid still handle the click itself.
    event.Skip();
    const int row = event.GetRow();
    const int index = row - kFixedRows;
    // Clicks outside the base column, on the header or past the members change nothing.
    if (event.GetCol() != kBaseColumn || index < 0 || index >= m_set.GetBoxCount())
        return;
    if (m_set.GetBaseIndex() != index)
        m_set.SetBaseIndex(index);
    // The click toggled the check; the base row stays the one checked row.
    ShowBaseChecks(kFixedRows + m_set.GetBaseIndex());
    m_grid->ForceRefresh();
}

void CGoodsSetDlg::OnCellChanged(wxGridEvent& event)
{
    const int index = event.GetRow() - kFixedRows;
    if (event.GetCol() != kAmountColumn || index < 0 || index >= m_set.GetBoxCount())
        return;
    const std::string text = m_grid->GetItemText(event.GetRow(), kAmountColumn);
    // Text that is not an integer counts as 0.
    const std::int32_t amount = IsIntText(text) ? TextToInt(text) : 0;
    // Only a positive amount is kept; "0" or "abc" puts the stored amount back into the cell.
    if (amount > 0)
        m_set.GetAmountAt(index) = amount;
    else
        m_grid->SetItemText(event.GetRow(), kAmountColumn, FormatUInt(m_set.GetAmount(index)));
}

void CGoodsSetDlg::NewMember()
{
    // A goods with new-record defaults; it reaches the set only if the dialog ends with OK and no
    // member already has its name.
    CBoxData goods;
    CBoxData::InitNew(goods);
    CGoodsDlg dialog(this);
    dialog.SetRecord(&goods);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The name check runs after the dialog, so a name already used by a member shows a message and
    // adds nothing.
    for (const CBoxData& member : m_set.members)
    {
        if (member.NAME == goods.NAME)
        {
            ShowMessage(kDuplicateNameId);
            return;
        }
    }
    // New members start at one per set.
    m_set.AddBox(goods, 1);
    ShowMessage(kAddedId);
    FillMembers();
    // FillMembers leaves no row chosen; the new goods is on the last row.
    m_grid->ChooseRow(m_grid->GetRowCount() - 1);
}

void CGoodsSetDlg::EditMember()
{
    const int index = FocusMember();
    if (index < 0)
        return;
    // The dialog edits a copy, so on cancel the member stays as it was.
    CBoxData copy = m_set.GetBox(index);
    CGoodsDlg dialog(this);
    dialog.SetRecord(&copy);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_set.GetBox(index) = copy;
    FillMembers();
    // Chooses the edited member again, since FillMembers cleared the choice.
    m_grid->ChooseRow(kFixedRows + index);
}

void CGoodsSetDlg::DeleteMember()
{
    const int index = FocusMember();
    if (index < 0)
        return;
    // The question names both the set and the member.
    if (!AskDeleteQuestion(kDeleteQuestionId, m_set.SET_NAME, m_set.GetBox(index).NAME))
        return;
    ShowMessage(m_set.RemoveBox(index) ? kRemovedId : kRemoveFailedId);
    // The grid is refilled whether or not the removal worked, and no member is chosen afterwards.
    FillMembers();
}

void CGoodsSetDlg::OnOk(wxCommandEvent&)
{
    // An amount being typed counts as entered.
    CommitCellEdit(*m_grid);
    // Name and description go into the set before the checks, so they stay there even when a check
    // fails.
    m_set.SET_NAME = m_name->GetValue().utf8_string();
    m_set.SET_DESCRIPTION = m_description->GetValue().utf8_string();
    if (m_set.SET_NAME.empty())
    {
        ShowMessage(kNoNameId);
        m_name->SetFocus();
        return;
    }
    // The grid's changes are already in the set, so its count is the one to check.
    if (m_set.GetBoxCount() == 0)
    {
        ShowMessage(kNoMemberId);
        return;
    }
    // Store the base that was shown, so the set says what the user saw.
    if (m_set.GetBaseIndex() < 0)
        m_set.SetBaseIndex(0);
    // Without a commit callback, OK ends the dialog at once; a commit that gives false keeps it
    // open.
    if (!m_commit || m_commit())
        EndModal(wxID_OK);
}
