/*
 * Drives the export and import column-format dialogs directly on a test frame shared by the suite.
 * Each dialog is given a layout, which it edits in place, and either preview goods (export) or a
 * sheet table (import). Helpers answer the pick lists and the rename question and build the
 * preview goods and sheet tables. Tests press buttons through ClickButton or with real mouse and
 * key input from wxUIActionSimulator. They then compare the layout's column kinds, the grid's
 * texts, colours and selection, the scripted messages and file questions, and any template
 * written. Each test first deletes the Template/EntryDefaultPath setting, so the default-template
 * button starts with no path.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "CatalogueUiAnswers.h"
#include "DialogDriver.h"
#include "UiHarness.h"
#include "Element/Helpers.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/InputDlg.h"
#include "controls/NumberEdit.h"
#include "presentation/ui/ColumnPickDlgs.h"
#include "presentation/ui/ExportFormatDlg.h"
#include "presentation/ui/ImportFormatDlg.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TempFolder.h"
#include "tasks/IniFile.h"
#include "tasks/ui/ExcelFormatDialogs.h"

namespace
{
// Answers a pick list: notes its title and items, picks the entry (or none) and ends with the button.
template <typename Dialog>
class CPickFromList : public wxExpectModalBase<Dialog, CPickFromList<Dialog>>
{
public:
    // entry is the index written into the dialog's selection. button is the result the dialog ends
    // with. shown, when given, receives a copy of the offered items.
    CPickFromList(int entry, int button = wxID_OK, std::vector<CListSelectItem>* shown = nullptr)
        : m_entry(entry), m_button(button), m_shown(shown)
    {
    }

protected:
    // wxExpectModalBase calls this in place of the modal loop, and its return value becomes the
    // dialog's result.
    int OnInvoked(Dialog* dialog) const override
    {
        if (m_shown)
            *m_shown = dialog->items;
        // The entry is written even when the button is Cancel, so a test can check that a
        // cancelled pick changes nothing.
        dialog->selected = m_entry;
        return m_button;
    }

private:
    int m_entry;
    int m_button;
    std::vector<CListSelectItem>* m_shown;
};

// Types a text into the rename question and ends it with OK.
class CTypeTitle : public wxExpectModalBase<CInputDlg, CTypeTitle>
{
public:
    explicit CTypeTitle(std::string text) : m_text(std::move(text)) {}

protected:
    int OnInvoked(CInputDlg* dialog) const override
    {
        // ChangeValue sets the text without a text-changed event. The edit is assumed to be a
        // wxTextCtrl.
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CInputDlg::kEditId))->ChangeValue(wxString::FromUTF8(m_text));
        return wxID_OK;
    }

private:
    std::string m_text;
};

// Two goods, 纸箱 and 木箱, each with count 12 and the description 说明 followed by its name. Every
// other field keeps the values InitNew gives it.
CGoodsQtyArray PreviewGoods()
{
    CGoodsQtyArray goods;
    for (const char* name : {"纸箱", "木箱"})
    {
        CGoodsQty item;
        CBoxData::InitNew(item.goods);
        item.goods.NAME = name;
        item.goods.DESCRIPTION = std::string("说明") + name;
        item.count = 12;
        goods.Add(item);
    }
    return goods;
}

// The kind of each layout column in order, for comparing whole layouts at once.
std::vector<int> Kinds(const CXlsLayout& layout)
{
    std::vector<int> kinds;
    for (const CXlsColumn& column : layout)
        kinds.push_back(column.kind);
    return kinds;
}

// The index of a kind in the kind pick list.
int KindEntry(int kind)
{
    const std::vector<int>& kinds = GetXlsColumnKinds();
    // A kind that is not in the list gives the list's size, an entry past the last one.
    return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

class ExcelFormatDlgTest : public ::testing::Test
{
protected:
    // One frame for the whole suite; every dialog here is its child.
    static void SetUpTestSuite() { frame = ShowTestFrame("导出", wxPoint(40, 40), wxSize(400, 300)); }
    static void TearDownTestSuite() { CloseTestFrame(frame); }

    void SetUp() override { theConfig.DeleteKey("Template", "EntryDefaultPath"); }

    static inline wxFrame* frame = nullptr;
    // A fresh scripted message hook, file question hook and temporary folder for each test.
    CScriptedMessageHook messages;
    CScriptedFileQuestion files;
    CTempFolder folder;
};
}  // namespace

TEST_F(ExcelFormatDlgTest, ExportButtons)
{
    // The kinds SetBuiltIn gives, in order. Grid column 0 holds row numbers, so grid column g
    // shows layout[g - 1]; grid column 6, for example, is layout[5].
    const std::vector<int> builtIn = {1, 2, 10, 11, 12, 5, 6, 7, 8, 16};
    struct Case
    {
        const char* name;
        int selectedGridColumn;  // 0 for none
        std::function<void(CExportFormatDlg&)> press;  // presses the button, answering its dialogs
        std::vector<int> kinds;
        // The selection GetSelectedCol is expected to report after the press.
        int selectedAfter;  // grid column; 0 for none
        std::function<void(const CXlsLayout&)> check;
    };
    const std::vector<Case> cases = {
        {"增加 appends the picked kind", 0,
         [](CExportFormatDlg& d) {
             // The picked kind is appended as layout[10], and its new grid column 11 becomes the
             // selection.
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kAddId),
                           CPickFromList<CColumnKindDlg>(KindEntry(XlsKind::kSizeLWH)));
         },
         {1, 2, 10, 11, 12, 5, 6, 7, 8, 16, 18}, 11, nullptr},
        {"增加 cancelled", 3,
         [](CExportFormatDlg& d) {
             // Entry 3 is picked but the list is cancelled, so the layout and the selection on
             // column 3 stay as they were.
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kAddId), CPickFromList<CColumnKindDlg>(3, wxID_CANCEL));
         },
         builtIn, 3, nullptr},
        {"删除 without a selection", 0,
         [](CExportFormatDlg& d) { ClickButton(d, CExportFormatDlg::kDeleteId); }, builtIn, 0, nullptr},
        {"删除 the second column", 2,
         [](CExportFormatDlg& d) { ClickButton(d, CExportFormatDlg::kDeleteId); }, {1, 10, 11, 12, 5, 6, 7, 8, 16},
         0, nullptr},
        {"修改 restores title and unit", 6,
         [](CExportFormatDlg& d) {
             (*d.GetLayout())[5].title = "重";
             (*d.GetLayout())[5].unit = 3;
             // Re-picking the same kind on layout[5] brings back its own title 净重 and unit 2 over
             // the edited ones.
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kModifyId),
                           CPickFromList<CColumnKindDlg>(KindEntry(XlsKind::kNetWeight)));
         },
         builtIn, 6,
         [](const CXlsLayout& layout) {
             EXPECT_EQ(layout[5].title, "净重");
             EXPECT_EQ(layout[5].unit, 2);
         }},
        {"修改 without a selection asks nothing", 0,
         [](CExportFormatDlg& d) { CCountDialogs shown;
             ClickButton(d, CExportFormatDlg::kModifyId);
             EXPECT_EQ(shown.count, 0); }, builtIn, 0,
         nullptr},
        {"更名 makes blanks underscores", 1,
         [](CExportFormatDlg& d) {
             // The blank typed in the title comes back as an underscore: 货物 名称 becomes 货物_名称.
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kRenameId), CTypeTitle("货物 名称"));
         },
         builtIn, 1, [](const CXlsLayout& layout) { EXPECT_EQ(layout[0].title, "货物_名称"); }},
        {"更名 to nothing keeps the kind's title", 2,
         [](CExportFormatDlg& d) {
             (*d.GetLayout())[1].title = "备注";
             // An empty title falls back to the kind's own title, 说明, not to the edited 备注.
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kRenameId), CTypeTitle(""));
         },
         builtIn, 2, [](const CXlsLayout& layout) { EXPECT_EQ(layout[1].title, "说明"); }},
        {"单位 on a weight column", 6,
         [](CExportFormatDlg& d) {
             // Entry 2 of the weight units gives the suffix (t).
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kUnitId), CPickFromList<CWeightUnitDlg>(2));
         },
         builtIn, 6, [](const CXlsLayout& layout) { EXPECT_EQ(layout[5].GetTitle(), "净重(t)"); }},
        {"单位 on a length column", 4,
         [](CExportFormatDlg& d) {
             // Entry 5 of the length units gives the suffix (ft).
             wxTEST_DIALOG(ClickButton(d, CExportFormatDlg::kUnitId), CPickFromList<CLengthUnitDlg>(5));
         },
         builtIn, 4, [](const CXlsLayout& layout) { EXPECT_EQ(layout[3].GetTitle(), "宽度(ft)"); }},
        {"单位 on a name column asks nothing", 1,
         [](CExportFormatDlg& d) { CCountDialogs shown;
             // A name column has no unit, so no unit list is shown.
             ClickButton(d, CExportFormatDlg::kUnitId);
             EXPECT_EQ(shown.count, 0); }, builtIn, 1,
         [](const CXlsLayout& layout) { EXPECT_EQ(layout[0].unit, 0); }},
        {"左移 on the first column", 1,
         [](CExportFormatDlg& d) { ClickButton(d, CExportFormatDlg::kMoveLeftId); }, builtIn, 1, nullptr},
        {"左移 on the third column", 3,
         [](CExportFormatDlg& d) { ClickButton(d, CExportFormatDlg::kMoveLeftId); }, {1, 10, 2, 11, 12, 5, 6, 7, 8, 16},
         2, nullptr},
        {"右移 on the last column", 10,
         [](CExportFormatDlg& d) { ClickButton(d, CExportFormatDlg::kMoveRightId); }, builtIn, 10, nullptr},
        {"右移 on the first column", 1,
         [](CExportFormatDlg& d) { ClickButton(d, CExportFormatDlg::kMoveRightId); }, {2, 1, 10, 11, 12, 5, 6, 7, 8, 16},
         2, nullptr},
    };
    const CGoodsQtyArray goods = PreviewGoods();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXlsLayout layout;
        // A fresh built-in layout and dialog for each case, so the cases do not carry edits into
        // one another.
        layout.SetBuiltIn();
        CExportFormatDlg dialog(frame);
        dialog.SetLayout(&layout);
        dialog.SetPreviewGoods(&goods);
        // InitDialog fills the grid without showing the dialog, so buttons can be pressed with no
        // modal loop running.
        dialog.InitDialog();
        CGridCtrl& grid = *dialog.GetGrid();
        if (c.selectedGridColumn > 0)
            SelectCol(grid, c.selectedGridColumn);
        c.press(dialog);
        EXPECT_EQ(Kinds(layout), c.kinds);
        // An expected 0 means no column chosen, which GetSelectedCol reports as the grid's column
        // count, one past the last column.
        EXPECT_EQ(GetSelectedCol(grid), c.selectedAfter > 0 ? c.selectedAfter : grid.GetColumnCount());
        if (c.check)
            c.check(layout);
        // The grid always shows the layout as it now is.
        ASSERT_EQ(grid.GetColumnCount(), layout.GetSize() + 1);
        for (int i = 0; i < layout.GetSize(); ++i)
            EXPECT_EQ(grid.GetItemText(0, i + 1), layout[i].GetTitle());
    }
}

TEST_F(ExcelFormatDlgTest, ExportPreviewShowsReadOnlyExportTexts)
{
    CXlsLayout layout;
    layout.SetBuiltIn();
    const CGoodsQtyArray goods = PreviewGoods();
    std::optional<int> result;
    CExportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetPreviewGoods(&goods);
    // RunModal runs the lambda while the dialog is modal and returns the result it ended with.
    const int answer = RunModal(dialog, [&] {
        CGridCtrl& grid = *dialog.GetGrid();
        // The title row plus one row per preview goods, and the ten built-in columns plus the row
        // numbers.
        ASSERT_EQ(grid.GetRowCount(), 3);
        ASSERT_EQ(grid.GetColumnCount(), 11);
        EXPECT_EQ(grid.GetItemText(0, 3), "长度(mm)");
        EXPECT_EQ(grid.GetItemText(0, 6), "净重(kg)");
        EXPECT_EQ(grid.GetItemText(1, 0), "1");
        EXPECT_EQ(grid.GetItemText(2, 1), "木箱");
        EXPECT_EQ(grid.GetItemText(1, 3), "300");
        EXPECT_EQ(grid.GetItemText(1, 6), "1");
        // Grid column 10 shows layout[9], whose value is each goods' count of 12.
        EXPECT_EQ(grid.GetItemText(1, 10), "12");
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= 10; ++col)
            {
                // Every preview cell is read-only and drawn with the same background and text
                // colours.
                EXPECT_EQ(IsCellReadOnly(grid, row, col), GVIS_READONLY);
                EXPECT_EQ(grid.GetCellBackgroundColour(row, col), wxColour(248, 248, 248));
                EXPECT_EQ(grid.GetCellTextColour(row, col), wxColour(16, 16, 16));
            }
        ShotPath();
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "export-format-dlg.png"));
        // Edits before a Cancel stay with the caller.
        SelectCol(grid, 1);
        ClickButton(dialog, CExportFormatDlg::kDeleteId);
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // The deletion made before Cancel stays in the caller's layout: ten columns become nine,
    // because the dialog edits the layout in place.
    EXPECT_EQ(layout.GetSize(), 9);
}

TEST_F(ExcelFormatDlgTest, PickListsOfferTheKindsAndUnits)
{
    std::vector<CListSelectItem> kinds, lengths, weights;
    CXlsColumn weight = MakeXlsColumn(XlsKind::kGrossWeight);
    CXlsColumn length = MakeXlsColumn(XlsKind::kSizeHWL);
    // wxTEST_DIALOG expects the lists in this order: the kind list, the weight units for the
    // gross-weight column, and then the length units twice for the size column.
    wxTEST_DIALOG(
        {
            CColumnKindDlg dialog(frame);
            EXPECT_EQ(RunListPick(dialog), std::optional<int>(XlsKind::kSpaceOrder));
            EXPECT_EQ(dialog.title, "选择项目");
            EXPECT_TRUE(ChooseColumnUnit(weight, frame));
            EXPECT_TRUE(ChooseColumnUnit(length, frame));
            EXPECT_FALSE(ChooseColumnUnit(length, frame)) << "no valid pick";
        },
        CPickFromList<CColumnKindDlg>(14, wxID_OK, &kinds), CPickFromList<CWeightUnitDlg>(3, wxID_OK, &weights),
        CPickFromList<CLengthUnitDlg>(1, wxID_OK, &lengths), CPickFromList<CLengthUnitDlg>(6));
    // The list holds 21 entries, and the last one has value 23, so entry indices and kind values
    // differ.
    ASSERT_EQ(kinds.size(), 21u);
    EXPECT_EQ(kinds[0].text, "忽略");
    EXPECT_EQ(kinds[20].text, "高x宽x长");
    EXPECT_EQ(kinds[20].value, 23);
    ASSERT_EQ(weights.size(), 4u);
    EXPECT_EQ(weights[3].text, "lbs");
    // Here the stored unit is one more than the picked entry: weight entry 3 gives 4, and length
    // entry 1 gives 2.
    EXPECT_EQ(weight.unit, 4);
    ASSERT_EQ(lengths.size(), 6u);
    EXPECT_EQ(lengths[5].text, "ft");
    EXPECT_EQ(length.unit, 2);
}

namespace
{
// A title row 标题1 to 标题12, then three rows in which cell c of row r holds r * 100 + c. For
// example, row 1, column 11 holds 111.
CSheetTable TwelveColumnSheet()
{
    CSheetTable table;
    for (int r = 0; r < 4; ++r)
    {
        std::vector<CSharedText>& row = table.rows.emplace_back();
        for (int c = 0; c < 12; ++c)
            row.push_back(r == 0 ? "标题" + std::to_string(c + 1) : std::to_string(r * 100 + c));
    }
    return table;
}
}  // namespace

TEST_F(ExcelFormatDlgTest, ImportDialogFillsTheLayoutAndShadesSkippedRows)
{
    CXlsLayout layout;
    layout.SetBuiltIn();
    const CSheetTable table = TwelveColumnSheet();
    CImportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetSheetTable(&table);
    const int answer = RunModal(dialog, [&] {
        CGridCtrl& grid = *dialog.GetGrid();
        // The dialog pads the ten built-in columns with 忽略 to match the sheet's twelve columns.
        ASSERT_EQ(layout.GetSize(), 12);
        EXPECT_EQ(grid.GetItemText(0, 11), "忽略");
        EXPECT_EQ(grid.GetItemText(0, 12), "忽略");
        // The title row plus the sheet's four rows. Grid row 2, column 12 shows sheet row 1,
        // column 11: 1 * 100 + 11 = 111.
        ASSERT_EQ(grid.GetRowCount(), 5);
        EXPECT_EQ(grid.GetItemText(2, 12), "111");

        TypeInto(dialog, CImportFormatDlg::kSkipEditId, "2");
        // The typed count is taken only when the edit loses the keyboard.
        SendKillFocus(*dialog.GetSkipEdit());
        DrainEvents();
        EXPECT_EQ(dialog.GetSkipRows(), 2);
        const wxColour shaded = SkippedRowColour();
        EXPECT_NE(shaded, wxColour(248, 248, 248));
        // With a count of 2, grid rows 1 and 2 are shaded across all columns, and row 3 keeps the
        // plain background.
        EXPECT_EQ(grid.GetCellBackgroundColour(1, 1), shaded);
        EXPECT_EQ(grid.GetCellBackgroundColour(2, 12), shaded);
        EXPECT_EQ(grid.GetCellBackgroundColour(3, 1), wxColour(248, 248, 248));
        EXPECT_EQ(IsCellReadOnly(grid, 1, 1), GVIS_READONLY);
        ShotPath();
        EXPECT_TRUE(SaveWindowPng(dialog, ShotPath() + "import-format-dlg.png"));

        // The arrows set the edit and the preview at once.
        wxWindow* arrows = dialog.FindWindow(CImportFormatDlg::kSkipSpinId);
        wxSpinEvent spin(wxEVT_SPIN, CImportFormatDlg::kSkipSpinId);
        spin.SetPosition(1);
        spin.SetEventObject(arrows);
        // The spin event sets the count to 1 and writes it into the edit, and the preview loses
        // the shading on row 2.
        arrows->ProcessWindowEvent(spin);
        EXPECT_EQ(dialog.GetSkipRows(), 1);
        EXPECT_EQ(TextOf(dialog, CImportFormatDlg::kSkipEditId), "1");
        EXPECT_EQ(grid.GetCellBackgroundColour(2, 1), wxColour(248, 248, 248));

        // 101 is refused with the range message; the count stays.
        TypeInto(dialog, CImportFormatDlg::kSkipEditId, "101");
        SendKillFocus(*dialog.GetSkipEdit());
        DrainEvents();
        EXPECT_EQ(dialog.GetSkipRows(), 1);
        ASSERT_EQ(messages.GetRequests().size(), 1u);
        EXPECT_EQ(messages.GetRequests()[0].stringId, 61714);
        // The range message includes the upper limit, 100.
        EXPECT_NE(messages.GetRequests()[0].text.find("100"), std::string::npos);

        // OK reads the count first: 101 does not end the dialog.
        ClickButton(dialog, wxID_OK);
        // OK reads the edit first, so the refused 101 keeps the dialog open and a valid count is
        // needed to close it.
        EXPECT_TRUE(dialog.IsModal());
        TypeInto(dialog, CImportFormatDlg::kSkipEditId, "3");
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetSkipRows(), 3);
}

TEST_F(ExcelFormatDlgTest, TemplateButtons)
{
    CXlsLayout layout;
    layout.SetBuiltIn();
    const CSheetTable table = TwelveColumnSheet();
    CImportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetSheetTable(&table);
    dialog.InitDialog();
    const std::vector<int> shown = Kinds(layout);

    // Open: a file that cannot be read, then a good one.
    files.QueueAnswer(folder.File("missing.etp"));
    // The file that cannot be read gives a message and leaves the layout as it was.
    ClickButton(dialog, CImportFormatDlg::kOpenTemplateId);
    ASSERT_EQ(messages.GetRequests().size(), 1u);
    EXPECT_EQ(messages.GetRequests()[0].stringId, 63251);
    EXPECT_EQ(Kinds(layout), shown);
    const std::string good = folder.File("two.etp");
    CXlsLayout two;
    two.Add(MakeXlsColumn(XlsKind::kQuantity));
    two.Add(MakeXlsColumn(XlsKind::kName));
    ASSERT_TRUE(two.Save(good));
    files.QueueAnswer(good);
    ClickButton(dialog, CImportFormatDlg::kOpenTemplateId);
    // A template of two columns replaces the whole layout, kinds 16 and 1.
    EXPECT_EQ(Kinds(layout), (std::vector<int>{16, 1}));
    EXPECT_EQ(dialog.GetGrid()->GetItemText(0, 1), "数量");
    // The grid still shows all twelve sheet columns, but those past the layout have empty titles.
    EXPECT_EQ(dialog.GetGrid()->GetItemText(0, 3), "") << "sheet columns past the layout";

    // Save: where it cannot be written, then a bare name gets the filter's extension.
    files.QueueAnswer(folder.File("no/folder.etp"));
    // A path in a folder that does not exist gives the write-failure message.
    ClickButton(dialog, CImportFormatDlg::kSaveTemplateId);
    ASSERT_EQ(messages.GetRequests().size(), 2u);
    EXPECT_EQ(messages.GetRequests()[1].stringId, 63252);
    files.QueueAnswer(folder.File("saved"));
    ClickButton(dialog, CImportFormatDlg::kSaveTemplateId);
    // The bare name saved is given the .etp extension.
    EXPECT_TRUE(std::filesystem::exists(folder.File("saved.etp")));
    const FileQuestion& question = files.GetQuestions().back();
    EXPECT_EQ(question.kind, FileQuestionKind::save);
    EXPECT_EQ(question.filter, "装柜方案模板文件 (*.etp)|*.etp");
    EXPECT_EQ(question.defaultExtension, "etp");
    EXPECT_TRUE(question.overwritePrompt);

    // The default template: without EntryDefaultPath it fails, with it the file is written.
    ClickButton(dialog, CImportFormatDlg::kDefaultTemplateId);
    ASSERT_EQ(messages.GetRequests().size(), 3u);
    EXPECT_EQ(messages.GetRequests()[2].stringId, 63252);
    const std::string defaultPath = folder.File("default.etp");
    theConfig.SetValue("Template", "EntryDefaultPath",
                       std::filesystem::relative(defaultPath, GetModuleDir()).string(), true);
    ClickButton(dialog, CImportFormatDlg::kDefaultTemplateId);
    theConfig.DeleteKey("Template", "EntryDefaultPath");
    // No new message appears, so the second default save went through.
    EXPECT_EQ(messages.GetRequests().size(), 3u);
    CXlsLayout read;
    ASSERT_TRUE(read.Load(defaultPath));
    EXPECT_EQ(Kinds(read), (std::vector<int>{16, 1}));
}

TEST_F(ExcelFormatDlgTest, ImportButtonsActOnTheSelectedColumn)
{
    CXlsLayout layout;
    layout.SetBuiltIn();
    const CSheetTable table = TwelveColumnSheet();
    CImportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetSheetTable(&table);
    dialog.InitDialog();
    CGridCtrl& grid = *dialog.GetGrid();
    // Grid column 12 is the last one, layout[11].
    SelectCol(grid, 12);
    // Moving the last column right changes nothing; it stays 忽略.
    ClickButton(dialog, CImportFormatDlg::kMoveRightId);
    EXPECT_EQ(layout[11].kind, XlsKind::kIgnore) << "右移 on the last column";
    wxTEST_DIALOG(ClickButton(dialog, CImportFormatDlg::kModifyId),
                  CPickFromList<CColumnKindDlg>(KindEntry(XlsKind::kSpaceOrder)));
    EXPECT_EQ(layout[11].kind, XlsKind::kSpaceOrder);
    ClickButton(dialog, CImportFormatDlg::kMoveLeftId);
    EXPECT_EQ(layout[10].kind, XlsKind::kSpaceOrder);
    // Moving layout[11] left makes it layout[10], and the selection follows to grid column 11.
    EXPECT_EQ(GetSelectedCol(grid), 11);
    EXPECT_EQ(grid.GetItemText(0, 11), "空间顺序");
}

// A real click on a cell or on a column title chooses that column for the buttons; a click on
// the row numbers chooses none.
TEST_F(ExcelFormatDlgTest, AClickOnACellOrATitleChoosesItsColumn)
{
    struct Case
    {
        const char* what;
        bool import;
        int row;
        int col;
        int chosen;  // the grid column chosen afterwards, 0 for none
    } cases[] = {
        {"import, a cell", true, 2, 3, 3},
        {"import, a title", true, 0, 5, 5},
        {"import, a row number", true, 2, 0, 0},
        {"export, a cell", false, 1, 2, 2},
        {"export, a title", false, 0, 4, 4},
    };
    const CSheetTable table = TwelveColumnSheet();
    const CGoodsQtyArray goods = PreviewGoods();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CXlsLayout layout;
        layout.SetBuiltIn();
        // Either dialog is held through the shared base class, so the same steps drive both.
        std::unique_ptr<CLayoutFormatDlg> dialog;
        if (c.import)
        {
            auto importDialog = std::make_unique<CImportFormatDlg>(frame);
            importDialog->SetLayout(&layout);
            importDialog->SetSheetTable(&table);
            dialog = std::move(importDialog);
        }
        else
        {
            auto exportDialog = std::make_unique<CExportFormatDlg>(frame);
            exportDialog->SetLayout(&layout);
            exportDialog->SetPreviewGoods(&goods);
            dialog = std::move(exportDialog);
        }
        int kindAfter = -1;
        RunModal(*dialog, [&] {
            CGridCtrl& grid = *dialog->GetGrid();
            // The column must exist in this grid; export has fewer columns than import.
            ASSERT_GT(grid.GetColumnCount(), c.col);
            grid.MakeCellVisible(c.row, c.col);
            // Frozen rows and columns (the titles and the row numbers) do not scroll.
            const auto cellCentre = [&] {
                const wxRect cell = grid.CellToRect(c.row, c.col);
                // CalcScrolledPosition of the origin gives the scroll offset, which is negative
                // once the grid has scrolled.
                const wxPoint scrolled = grid.CalcScrolledPosition(wxPoint(0, 0));
                return wxPoint(cell.x + cell.width / 2 + (c.col >= grid.GetNumberFrozenCols() ? scrolled.x : 0),
                               cell.y + cell.height / 2 + (c.row >= grid.GetNumberFrozenRows() ? scrolled.y : 0));
            };
            // The grid has scrolled once the cell's place holds over two reads, inside the grid.
            wxPoint centre(-1, -1);
            // MakeCellVisible may scroll later, so the centre is read until two reads agree and it
            // lies inside the grid.
            ASSERT_TRUE(WaitFor([&] {
                const wxPoint before = centre;
                centre = cellCentre();
                return centre == before && grid.GetClientRect().Contains(centre);
            }));
            wxUIActionSimulator sim;
            const wxPoint target = grid.ClientToScreen(centre);
            sim.MouseMove(target);
            // The simulated move can take effect late, so the click waits until the pointer is on
            // the target.
            ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == target; }));
            sim.MouseClick();
            if (c.chosen == 0)
            {
                // A click on the row numbers gives nothing to wait for, so the test lets events
                // settle for a fixed time and then expects no column chosen.
                Settle(150);
                EXPECT_EQ(GetSelectedCol(grid), grid.GetColumnCount());
                return;
            }
            ASSERT_TRUE(WaitFor([&] { return GetSelectedCol(grid) == c.chosen; }));
            wxTEST_DIALOG(ClickButton(*dialog, c.import ? static_cast<int>(CImportFormatDlg::kModifyId)
                                                    : static_cast<int>(CExportFormatDlg::kModifyId)),
                          CPickFromList<CColumnKindDlg>(KindEntry(XlsKind::kSpaceOrder)));
            // Read while the dialog is still running; grid column c.chosen shows layout[c.chosen -
            // 1].
            kindAfter = layout[c.chosen - 1].kind;
        });
        if (c.chosen != 0)
        {
            EXPECT_EQ(kindAfter, XlsKind::kSpaceOrder);
        }
    }
}

// The keyboard chooses a column by moving the focus cell with the arrows (real key presses); the
// buttons that act on a column are greyed while none is chosen.
TEST_F(ExcelFormatDlgTest, ArrowsChooseTheFocusCellsColumnAndColumnButtonsWaitForOne)
{
    const CSheetTable table = TwelveColumnSheet();
    const CGoodsQtyArray goods = PreviewGoods();
    for (const bool import : {true, false})
    {
        SCOPED_TRACE(import ? "import" : "export");
        CXlsLayout layout;
        layout.SetBuiltIn();
        std::unique_ptr<CLayoutFormatDlg> dialog;
        // The buttons that need a chosen column. Export also has 删除 and 更名, which import does not.
        std::vector<int> columnButtons;
        if (import)
        {
            auto importDialog = std::make_unique<CImportFormatDlg>(frame);
            importDialog->SetLayout(&layout);
            importDialog->SetSheetTable(&table);
            dialog = std::move(importDialog);
            using D = CImportFormatDlg;
            columnButtons = {D::kModifyId, D::kUnitId, D::kMoveLeftId, D::kMoveRightId};
        }
        else
        {
            auto exportDialog = std::make_unique<CExportFormatDlg>(frame);
            exportDialog->SetLayout(&layout);
            exportDialog->SetPreviewGoods(&goods);
            dialog = std::move(exportDialog);
            using D = CExportFormatDlg;
            columnButtons = {D::kDeleteId, D::kModifyId, D::kRenameId, D::kUnitId, D::kMoveLeftId, D::kMoveRightId};
        }
        const auto buttonsEnabled = [&](bool enabled) {
            return std::all_of(columnButtons.begin(), columnButtons.end(),
                               [&](int id) { return dialog->FindWindow(id)->IsEnabled() == enabled; });
        };
        RunModal(*dialog, [&] {
            CGridCtrl& grid = *dialog->GetGrid();
            // Each dialog starts with no column chosen.
            ASSERT_EQ(GetSelectedCol(grid), grid.GetColumnCount());
            EXPECT_TRUE(WaitFor([&] { return buttonsEnabled(false); })) << "buttons live without a column";
            grid.SetFocus();
            // The keyboard may sit on the grid itself or on its inner grid window.
            ASSERT_TRUE(WaitFor([&] { return grid.HasFocus() || grid.GetGridWindow()->HasFocus(); }));
            wxUIActionSimulator keys;
            keys.Char(WXK_RIGHT);
            // Right moves the focus cell to a real column (not the row numbers), and that column
            // becomes the selection.
            ASSERT_TRUE(WaitFor([&] { return grid.GetGridCursorCol() >= 1 && GetSelectedCol(grid) == grid.GetGridCursorCol(); }));
            EXPECT_TRUE(WaitFor([&] { return buttonsEnabled(true); })) << "buttons greyed with a column chosen";
            const int first = grid.GetGridCursorCol();
            keys.Char(WXK_RIGHT);
            EXPECT_TRUE(WaitFor([&] { return GetSelectedCol(grid) == first + 1; }));
            // Down keeps the column; the selection is the whole column.
            keys.Char(WXK_DOWN);
            // After Down the focus cell is below the title row, but the selection still spans the
            // whole column, from row 0 to the last row.
            EXPECT_TRUE(WaitFor([&] {
                const CCellRange chosen = grid.GetSelectedCellRange();
                return grid.GetGridCursorRow() >= 2 && chosen.minCol == first + 1 && chosen.maxCol == first + 1 &&
                       chosen.minRow == 0 && chosen.maxRow == grid.GetRowCount() - 1;
            }));
            // The button acts on the column the keys chose.
            const int id = import ? static_cast<int>(CImportFormatDlg::kModifyId)
                                  : static_cast<int>(CExportFormatDlg::kModifyId);
            wxTEST_DIALOG(ClickButton(*dialog, id), CPickFromList<CColumnKindDlg>(KindEntry(XlsKind::kSpaceOrder)));
            // The selection is grid column first + 1, so the edited kind is layout[first].
            EXPECT_EQ(layout[first].kind, XlsKind::kSpaceOrder);
            // A column moved right takes the focus cell with it: Right then chooses the one after.
            ClickButton(*dialog, import ? static_cast<int>(CImportFormatDlg::kMoveRightId)
                                        : static_cast<int>(CExportFormatDlg::kMoveRightId));
            EXPECT_EQ(layout[first + 1].kind, XlsKind::kSpaceOrder);
            // The moved column becomes layout[first + 1], grid column first + 2, and both the
            // selection and the focus cell follow it there.
            EXPECT_EQ(GetSelectedCol(grid), first + 2);
            EXPECT_EQ(grid.GetGridCursorCol(), first + 2);
            keys.Char(WXK_RIGHT);
            EXPECT_TRUE(WaitFor([&] { return GetSelectedCol(grid) == first + 3; }));
        });
    }
}

TEST_F(ExcelFormatDlgTest, FormatHookRunsTheDialogsAndReturnsTheSkipCount)
{
    // Sets a skip count of 4 and accepts, so the hook's skip output can be checked.
    class CAcceptImport : public wxExpectModalBase<CImportFormatDlg, CAcceptImport>
    {
    protected:
        int OnInvoked(CImportFormatDlg* dialog) const override
        {
            dialog->SetSkipRows(4);
            return wxID_OK;
        }
    };
    CExcelFormatDialogs hook;
    CXlsLayout layout;
    layout.SetBuiltIn();
    const CSheetTable table = TwelveColumnSheet();
    int skip = 0;
    bool accepted = false;
    // EditImportFormat reports the accept and passes the dialog's skip count out through skip.
    wxTEST_DIALOG(accepted = hook.EditImportFormat(layout, table, skip), CAcceptImport());
    EXPECT_TRUE(accepted);
    EXPECT_EQ(skip, 4);
    const CGoodsQtyArray goods = PreviewGoods();
    class CCancelExport : public wxExpectModalBase<CExportFormatDlg, CCancelExport>
    {
    protected:
        int OnInvoked(CExportFormatDlg*) const override { return wxID_CANCEL; }
    };
    // A cancelled export dialog makes EditExportFormat return false.
    wxTEST_DIALOG(accepted = hook.EditExportFormat(layout, goods), CCancelExport());
    EXPECT_FALSE(accepted);
}

TEST_F(ExcelFormatDlgTest, ALayoutWiderThanASheetIsNotSavedAsATemplate)
{
    CXlsLayout layout;
    // kMaxColumns + 1 columns, alternating 名称 and 忽略.
    for (int i = 0; i <= CXlsLayout::kMaxColumns; ++i)
        layout.Add(MakeXlsColumn(i % 2 == 0 ? XlsKind::kName : XlsKind::kIgnore));
    const CGoodsQtyArray goods = PreviewGoods();
    CExportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetPreviewGoods(&goods);
    dialog.InitDialog();
    const std::string defaultPath = folder.File("default.etp");
    // A default path is set so the default button has somewhere to write; it must still write
    // nothing.
    theConfig.SetValue("Template", "EntryDefaultPath",
                       std::filesystem::relative(defaultPath, GetModuleDir()).string(), true);
    for (const int button : {CExportFormatDlg::kSaveTemplateId, CExportFormatDlg::kDefaultTemplateId})
    {
        SCOPED_TRACE(button);
        CScriptedMessageHook shown;
        // A save answer is queued for each button, and the check after the loop shows neither is
        // consumed.
        files.QueueAnswer(folder.File("wide.etp"));
        ClickButton(dialog, button);
        ASSERT_EQ(shown.GetRequests().size(), 1u);
        EXPECT_EQ(shown.GetRequests()[0].stringId, 63392);
        // The message text must include 16385.
        EXPECT_NE(shown.GetRequests()[0].text.find("16385"), std::string::npos) << shown.GetRequests()[0].text;
    }
    theConfig.DeleteKey("Template", "EntryDefaultPath");
    EXPECT_TRUE(files.GetQuestions().empty()) << "no file is asked for";
    // The folder holds no file at all, neither wide.etp nor default.etp.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(layout.GetSize(), CXlsLayout::kMaxColumns + 1) << "the layout itself stays for the export";
}

namespace
{
// 100,000 rows of short texts, with the widest text of the second column far down.
CSheetTable LongSheet()
{
    // 100,000 rows of three columns: a name, a short text, and a number that runs from 0 to 499
    // and then repeats.
    CSheetTable table;
    for (int r = 0; r < 100000; ++r)
    {
        std::vector<CSharedText>& row = table.rows.emplace_back();
        row.push_back("货物" + std::to_string(r));
        // The one long text sits in sheet row 98765, which the grid shows as row 98766 below the
        // title row.
        row.push_back(r == 98765 ? "一个很长很长很长很长的货物说明" : "箱");
        row.push_back(std::to_string(r % 500));
    }
    return table;
}
}  // namespace

// A long sheet is shown whole, as the grid asks for its cells: its last row, the shading of the
// rows passed over, and each column as wide as fitting it to every row makes it, its widest text
// far down included.
TEST_F(ExcelFormatDlgTest, ImportDialogShowsALongSheetWholeAndSizesItsColumnsByTheirWidestTexts)
{
    CXlsLayout layout;
    layout.SetBuiltIn();
    const CSheetTable table = LongSheet();
    CImportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetSheetTable(&table);
    // With a skip count of 2, grid row 2 is shaded and row 3 is not.
    dialog.SetSkipRows(2);
    const int answer = RunModal(dialog, [&] {
        CGridCtrl& grid = *dialog.GetGrid();
        // The title row plus every sheet row. The last grid row, 100000, shows sheet row 99999 and
        // the row number 100000.
        ASSERT_EQ(grid.GetRowCount(), 100001);
        EXPECT_EQ(grid.GetItemText(100000, 0), "100000");
        EXPECT_EQ(grid.GetItemText(100000, 1), "货物99999");
        EXPECT_EQ(grid.GetItemText(98766, 2), "一个很长很长很长很长的货物说明");
        EXPECT_EQ(grid.GetCellBackgroundColour(2, 2), SkippedRowColour());
        EXPECT_EQ(grid.GetCellBackgroundColour(3, 2), wxColour(248, 248, 248));
        EXPECT_EQ(IsCellReadOnly(grid, 100000, 3), GVIS_READONLY);
        const int wideColumn = grid.GetColSize(2);
        const int numbers = grid.GetColSize(0);
        // What wx makes of the columns measured row by row.
        grid.AutoSizeColumn(2, false);
        grid.AutoSizeColumn(0, false);
        EXPECT_EQ(wideColumn, grid.GetColSize(2));
        EXPECT_EQ(numbers, grid.GetColSize(0));
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
}

namespace
{
// The dialog, export or import, over the built-in layout.
std::unique_ptr<CLayoutFormatDlg> MakeFormatDialog(bool import, CXlsLayout& layout, const CSheetTable& table,
                                                   const CGoodsQtyArray& goods, wxWindow* parent)
{
    // The caller's layout is reset to the built-in one. The dialog keeps the layout and the table
    // by address, so both must outlive it.
    layout.SetBuiltIn();
    if (import)
    {
        auto dialog = std::make_unique<CImportFormatDlg>(parent);
        dialog->SetLayout(&layout);
        dialog->SetSheetTable(&table);
        return dialog;
    }
    auto dialog = std::make_unique<CExportFormatDlg>(parent);
    dialog->SetLayout(&layout);
    dialog->SetPreviewGoods(&goods);
    return dialog;
}

bool GridHasKeyboard(CGridCtrl& grid)
{
    // The keyboard may sit on the grid itself or on its inner grid window.
    return grid.HasFocus() || grid.GetGridWindow()->HasFocus();
}
}  // namespace

// Enter (a real key) while the column grid has the keyboard, where both dialogs start, presses
// the default button 导出 / 导入, with or without a column chosen, and leaves the chosen column
// as it was.
TEST_F(ExcelFormatDlgTest, FormatDialogEnterInTheGridPressesTheDefaultButton)
{
    const CSheetTable table = TwelveColumnSheet();
    const CGoodsQtyArray goods = PreviewGoods();
    for (const bool import : {true, false})
        for (const bool columnChosen : {false, true})
        {
            SCOPED_TRACE(std::string(import ? "import" : "export") + (columnChosen ? ", a column chosen" : ""));
            CXlsLayout layout;
            const std::unique_ptr<CLayoutFormatDlg> dialog = MakeFormatDialog(import, layout, table, goods, frame);
            // The default button must be OK, so Enter is expected to close the dialog with
            // wxID_OK.
            const int okId = dialog->GetDefaultItem() != nullptr ? dialog->GetDefaultItem()->GetId() : 0;
            EXPECT_EQ(okId, wxID_OK);
            int chosen = 0;
            int cursorRow = 0;
            const int answer = RunModal(*dialog, [&] {
                CGridCtrl& grid = *dialog->GetGrid();
                ASSERT_TRUE(WaitFor([&] { return GridHasKeyboard(grid); })) << "the dialog does not start in the grid";
                wxUIActionSimulator keys;
                if (columnChosen)
                {
                    keys.Char(WXK_RIGHT);
                    // The selection must be a layout column, from 1 up to one before the column
                    // count.
                    ASSERT_TRUE(WaitFor([&] { return GetSelectedCol(grid) >= 1 && GetSelectedCol(grid) < grid.GetColumnCount(); }));
                    chosen = GetSelectedCol(grid);
                    cursorRow = grid.GetGridCursorRow();
                }
                keys.Char(WXK_RETURN);
                // The dialog stops being modal only when a button has ended it.
                EXPECT_TRUE(WaitFor([&] { return !dialog->IsModal(); })) << "Enter did not press the default button";
                if (columnChosen)
                {
                    // Enter must not clear the chosen column or move the focus cell down a row.
                    EXPECT_EQ(GetSelectedCol(grid), chosen) << "Enter un-chose the column";
                    EXPECT_EQ(grid.GetGridCursorRow(), cursorRow) << "Enter moved the focus cell";
                }
            });
            EXPECT_EQ(answer, wxID_OK);
        }
}

// In 指定导入格式 Up and Down (real keys) count in the 忽略前 edit as its spin does: the edit keeps
// the keyboard, the preview follows, and the count stops at 0 and 100. Enter then imports with it.
TEST_F(ExcelFormatDlgTest, FormatDialogEnterAfterUpAndDownCountInTheSkipEdit)
{
    const CSheetTable table = TwelveColumnSheet();
    CXlsLayout layout;
    layout.SetBuiltIn();
    CImportFormatDlg dialog(frame);
    dialog.SetLayout(&layout);
    dialog.SetSheetTable(&table);
    const int answer = RunModal(dialog, [&] {
        CNumberEdit& edit = *dialog.GetSkipEdit();
        CGridCtrl& grid = *dialog.GetGrid();
        ASSERT_TRUE(WaitFor([&] { return GridHasKeyboard(grid); }));
        edit.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return edit.HasFocus(); }));
        wxUIActionSimulator keys;
        // Waits until both the skip count and the edit's text show the expected number.
        const auto countIs = [&](int rows) {
            return WaitFor([&] {
                return dialog.GetSkipRows() == rows && TextOf(dialog, CImportFormatDlg::kSkipEditId) == std::to_string(rows);
            });
        };
        keys.Char(WXK_UP);
        EXPECT_TRUE(countIs(1));
        keys.Char(WXK_UP);
        EXPECT_TRUE(countIs(2));
        // A count of 2 shades grid row 2, and row 3 keeps the plain background.
        EXPECT_TRUE(WaitFor([&] { return grid.GetCellBackgroundColour(2, 1) == SkippedRowColour(); }));
        EXPECT_EQ(grid.GetCellBackgroundColour(3, 1), wxColour(248, 248, 248));
        keys.Char(WXK_DOWN);
        EXPECT_TRUE(countIs(1));
        EXPECT_TRUE(edit.HasFocus()) << "Down left the edit";
        keys.Char(WXK_DOWN);
        keys.Char(WXK_DOWN);
        // Down from 1 gives 0, and the next Down keeps it at 0.
        EXPECT_TRUE(countIs(0)) << "the count went below 0";
        const auto spin = dynamic_cast<wxSpinButton*>(dialog.FindWindow(CImportFormatDlg::kSkipSpinId));
        ASSERT_NE(spin, nullptr);
        // The spin follows the edit, ending at 0 too.
        EXPECT_EQ(spin->GetValue(), 0);
        // From a count typed in, up to the top of the range and no further.
        TypeInto(dialog, CImportFormatDlg::kSkipEditId, "99");
        keys.Char(WXK_UP);
        // Up from a typed 99 takes the count to 100, the top of the range.
        EXPECT_TRUE(countIs(100));
        keys.Char(WXK_UP);
        EXPECT_TRUE(countIs(100)) << "the count went past 100";
        EXPECT_EQ(spin->GetValue(), 100);
        // Stopping at 100 by key shows no range message, unlike typing 101.
        EXPECT_TRUE(messages.GetRequests().empty());
        keys.Char(WXK_DOWN);
        keys.Char(WXK_DOWN);
        EXPECT_TRUE(countIs(98));
        grid.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return GridHasKeyboard(grid); }));
        // Enter is pressed from the grid, so it reaches the default button and not the edit.
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetSkipRows(), 98);
}
